/*
 * Keeps the driving keys in the preferences as comma-separated names and turns them into live
 * input. bind and reset write the names and call apply, which has the running subsystem reload:
 * load caches each action's keys in applied_ and sets the keyboard axis, and pressed reads that
 * cache. The help overlay works in two steps: the key filter only raises a flag, and beginFrame
 * acts on it.
 */
#include "game/menus/key_bindings.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/data/saved_keys.h"

namespace hillrace {

namespace {

// Splits at commas, trims spaces, normalises each name, and drops empty results and repeats while
// keeping first-seen order: "Right, D,,Right" gives two keys, Right and D.
std::vector<std::string> parseKeys(std::string_view text) {
    std::vector<std::string> keys;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view word = text.substr(0, comma);
        while (!word.empty() && word.front() == ' ')
            word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ')
            word.remove_suffix(1);
        std::string key = hr::InputState::normalizeKeyName(word);
        if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return keys;
}

std::string joinKeys(const std::vector<std::string>& keys, std::string_view separator) {
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty()) text += separator;
        text += key;
    }
    return text;
}

}  // namespace

KeyBindings::KeyBindings(hr::Engine& engine) : engine_(engine) {
    load();
    // The filter captures this, which is why the destructor has to remove it. Returning true keeps
    // the key from other readers; Escape is taken only while the help is open, so at other times
    // it can still pause.
    keyFilter_ = engine_.input().addKeyFilter([this](const std::string& key) {
        if (key == "F1") {
            toggleHelp_ = true;
            return true;
        }
        if (key == "Escape" && helpShown()) {
            closeHelp_ = true;
            return true;
        }
        return false;
    });
}

KeyBindings::~KeyBindings() {
    engine_.input().removeKeyFilter(keyFilter_);
}

bool KeyBindings::helpShown() const {
    return help_ && help_->activeSelf();
}

// Both flags are cleared before any early return, so a request never carries into a later frame.
// The overlay is created on the first F1; if its template cannot be loaded, help_ stays empty and
// the next F1 tries again.
void KeyBindings::beginFrame() {
    bool toggle = std::exchange(toggleHelp_, false);
    bool close = std::exchange(closeHelp_, false);
    if (!toggle && !close) return;
    if (!help_) {
        if (close) return;
        try {
            hr::TemplateRef source{"Controls_Overlay", engine_.resources().loadTemplate("Controls_Overlay")};
            hr::GameObject& created = engine_.instantiate(source);
            // Starts inactive so that the toggle at the end opens it.
            created.setActive(false);
            engine_.keepAcrossLoads(created);
            help_ = hr::Ref<hr::GameObject>(created);
        } catch (const std::exception& e) {
            engine_.log().error("the controls help cannot open: {}", e.what());
            return;
        }
    }
    help_->setActive(toggle ? !help_->activeSelf() : false);
}

void KeyBindings::load() {
    SavedData saved(engine_.preferences());
    for (size_t i = 0; i < actions().size(); ++i)
        applied_[i] = keys(saved, actions()[i]);
    engine_.input().setAxisKeys("Horizontal", {keys(saved, action("Brake")), keys(saved, action("Gas"))});
}

// The order matters: applied_ holds each action's keys at the same index, and its size of four
// must match this table.
const std::array<KeyBindings::Action, 4>& KeyBindings::actions() {
    static const std::array<Action, 4> kActions{{
        {"Gas", keys::kKeyGas, "Right,D", "Right trigger", ""},
        {"Brake", keys::kKeyBrake, "Left,A", "Left trigger", ""},
        {"Pause", keys::kKeyPause, "Escape", "Start", "PadStart"},
        {"Horn", keys::kKeyHorn, "H", "Y", "PadY"},
    }};
    return kActions;
}

const KeyBindings::Action& KeyBindings::action(std::string_view name) {
    for (const Action& action : actions()) {
        if (action.name == name) return action;
    }
    throw std::out_of_range("no driving action is called '" + std::string(name) + "'");
}

// The defaults also apply when the stored text yields no usable name, not just when it is absent.
std::vector<std::string> KeyBindings::keys(const SavedData& saved, const Action& action) {
    std::vector<std::string> bound = parseKeys(saved.getString(action.key));
    return bound.empty() ? parseKeys(action.defaults) : bound;
}

std::string KeyBindings::describe(const std::vector<std::string>& keys) {
    return joinKeys(keys, " / ");
}

// The action ends with the one new key, and its old keys go to the former holder. From the
// defaults, binding Gas to Left stores "Left" for Gas and "Right,D,A" for Brake. A name that
// normalises to nothing changes nothing.
void KeyBindings::bind(hr::Engine& engine, const Action& action, std::string_view key) {
    SavedData saved(engine.preferences());
    std::string chosen = hr::InputState::normalizeKeyName(key);
    if (chosen.empty()) return;
    std::vector<std::string> previous = keys(saved, action);
    for (const Action& other : actions()) {
        if (other.name == action.name) continue;
        std::vector<std::string> theirs = keys(saved, other);
        auto held = std::find(theirs.begin(), theirs.end(), chosen);
        if (held == theirs.end()) continue;
        // The swap: the other action takes this one's keys in place of the key it gives up.
        held = theirs.erase(held);
        // held is renewed from each insert, because an insertion may invalidate it; moving one
        // past the new key keeps the keys in order.
        for (const std::string& mine : previous) {
            if (std::find(theirs.begin(), theirs.end(), mine) == theirs.end())
                held = theirs.insert(held, mine) + 1;
        }
        saved.setString(other.key, joinKeys(theirs, ","));
    }
    saved.setString(action.key, chosen);
    apply(engine);
}

void KeyBindings::reset(hr::Engine& engine) {
    SavedData saved(engine.preferences());
    for (const Action& action : actions())
        saved.setString(action.key, action.defaults);
    apply(engine);
}

void KeyBindings::apply(hr::Engine& engine) {
    if (auto* bindings = engine.subsystem<KeyBindings>()) bindings->load();
}

// The controller button is tested first and needs no subsystem. The keys come from applied_, found
// by the action's name, so an unlisted name matches no keys.
bool KeyBindings::pressed(hr::Engine& engine, const Action& action) {
    const hr::InputState& input = engine.input();
    if (!action.padKey.empty() && input.keyDown(action.padKey)) return true;
    auto* bindings = engine.subsystem<KeyBindings>();
    if (!bindings) return false;
    size_t index = 0;
    while (index < actions().size() && actions()[index].name != action.name)
        ++index;
    if (index == actions().size()) return false;
    const std::vector<std::string>& bound = bindings->applied_[index];
    return std::any_of(bound.begin(), bound.end(),
                       [&](const std::string& key) { return input.keyDown(key); });
}

}  // namespace hillrace
