/*
 * Steps and tests a progress bar, describes a load for the console, and calls back when a load has
 * failed.
 */
#include "game/menus/loading_bar.h"

namespace hillrace {

bool barFull(const hr::Image* bar) {
    return !bar || bar->fillAmount() >= 1.0f;
}

void stepBar(hr::Image* bar, const hr::AsyncOperation& load) {
    if (bar) bar->setFillAmount(bar->fillAmount() + load.progress / 90.0f);
}

hr::Value describeLoad(const std::shared_ptr<hr::AsyncOperation>& load) {
    if (!load) return nullptr;
    hr::Value state = hr::Value::object();
    state["progress"] = hr::floatValue(load->progress);
    state["allowActivation"] = load->allowActivation;
    state["done"] = load->done;
    return state;
}

// load is held by value, so the operation stays alive through the wait and failed can be read
// afterwards.
hr::Routine whenRefused(std::shared_ptr<hr::AsyncOperation> load, std::function<void()> refused) {
    co_await hr::waitFor(load);
    if (load && load->failed) refused();
}

}  // namespace hillrace
