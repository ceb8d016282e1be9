/*
 * Shows the keys of the driving actions and lets the player rebind them. Capture installs a key
 * filter that merely notes what was pressed; the next onFrame stores the key or cancels, and both
 * ways end in CancelCapture. The name in capturing marks a running capture and selects the row
 * that shows the prompt.
 */
#include "game/menus/controls_menu.h"

#include <stdexcept>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/key_bindings.h"
#include "platform/engine/engine.h"

namespace hillrace {

namespace {
constexpr const char* kPrompt = "Press a key…";
}

void ControlsMenu::describe(hr::TypeBuilder<ControlsMenu>& type) {
    type.HR_FIELD(gasKeys)
        .HR_FIELD(brakeKeys)
        .HR_FIELD(pauseKeys)
        .HR_FIELD(hornKeys)
        .HR_FIELD(pauseOnFocusLoss)
        .HR_FIELD(capturing)
        .HR_OPERATION(Capture)
        .HR_OPERATION(CancelCapture)
        .HR_OPERATION(ResetKeys)
        .HR_OPERATION(SetPauseOnFocusLoss);
}

void ControlsMenu::onStart() {
    if (pauseOnFocusLoss) {
        // Set without notice, so showing the stored choice does not count as the player changing
        // it.
        pauseOnFocusLoss->setIsOnWithoutNotify(
            SavedData(engine().preferences()).getInt(keys::kPauseOnFocusLoss, 1) != 0);
    }
    showKeys();
}

void ControlsMenu::showKeys() {
    SavedData saved(engine().preferences());
    // Must keep the order of KeyBindings::actions(), and have an entry for each action, since the
    // loop uses one index for both.
    hr::Ref<hr::Text> labels[] = {gasKeys, brakeKeys, pauseKeys, hornKeys};
    for (size_t i = 0; i < KeyBindings::actions().size(); ++i) {
        const KeyBindings::Action& action = KeyBindings::actions()[i];
        if (!labels[i]) continue;
        labels[i]->text =
            action.name == capturing ? kPrompt : KeyBindings::describe(KeyBindings::keys(saved, action));
    }
}

void ControlsMenu::Capture(std::string action) {
    // Only a panel on screen takes a key: a hidden one would hold every key and never give them back.
    if (!isActiveAndEnabled()) {
        engine().log().warning("ControlsMenu: the controls panel is not shown; no key is captured");
        return;
    }
    try {
        // Called just to check the name. An unknown one leaves a capture already running
        // untouched.
        KeyBindings::action(action);
    } catch (const std::out_of_range& e) {
        engine().log().warning("ControlsMenu: {}", e.what());
        return;
    }
    // Removes the filter of an earlier capture, so at most one is installed.
    stopListening();
    capturing = std::move(action);
    captured_.clear();
    cancelled_ = false;
    // Every key goes to the capture until it ends, so the keys that press buttons and move the focus
    // press nothing meanwhile.
    keyFilter_ = engine().input().addKeyFilter([this](const std::string& key) {
        // False lets the key through to its usual work; true keeps it from the game.
        if (key == "F1" || key == "F11") return false;
        if (key == "Escape") {
            cancelled_ = true;
        } else if (captured_.empty() && !key.starts_with("Pad")) {
            // The first key wins until the next frame. Gamepad keys are held back too, but not
            // bound.
            captured_ = key;
        }
        return true;
    });
    showKeys();
}

void ControlsMenu::onFrame() {
    if (capturing.empty()) return;
    // Escape wins if another key arrived before the same frame.
    if (cancelled_) {
        CancelCapture();
    } else if (!captured_.empty()) {
        const KeyBindings::Action& action = KeyBindings::action(capturing);
        KeyBindings::bind(engine(), action, captured_);
        engine().log().info("controls: {} is now {}", action.name, captured_);
        // Also ends a successful capture. It clears captured_, so it must come after the binding
        // and the log line.
        CancelCapture();
    }
}

void ControlsMenu::CancelCapture() {
    stopListening();
    // Cleared before showKeys, so the row shows its keys again instead of the prompt.
    capturing.clear();
    showKeys();
}

void ControlsMenu::stopListening() {
    if (keyFilter_) engine().input().removeKeyFilter(keyFilter_);
    keyFilter_ = 0;
    captured_.clear();
    cancelled_ = false;
}

void ControlsMenu::onDisable() {
    // A panel closed mid-capture leaves the keys to the game again.
    if (!capturing.empty()) CancelCapture();
}

void ControlsMenu::ResetKeys() {
    CancelCapture();
    KeyBindings::reset(engine());
    // Needed again, as CancelCapture drew the labels before the reset.
    showKeys();
}

void ControlsMenu::SetPauseOnFocusLoss() {
    if (!pauseOnFocusLoss) return;
    SavedData(engine().preferences()).setInt(keys::kPauseOnFocusLoss, pauseOnFocusLoss->isOn() ? 1 : 0);
}

}  // namespace hillrace
