/*
 * Fills the help labels with the current keys and gamepad controls whenever the component is
 * enabled. Show, Hide and Toggle just switch the game object, so a change of binding made while
 * the overlay is open appears the next time it is shown.
 */
#include "game/menus/controls_overlay.h"

#include "game/data/saved_data.h"
#include "game/menus/key_bindings.h"
#include "platform/engine/engine.h"

namespace hillrace {

void ControlsOverlay::describe(hr::TypeBuilder<ControlsOverlay>& type) {
    type.HR_FIELD(gasKeys)
        .HR_FIELD(brakeKeys)
        .HR_FIELD(pauseKeys)
        .HR_FIELD(hornKeys)
        .HR_FIELD(gasPad)
        .HR_FIELD(brakePad)
        .HR_FIELD(pausePad)
        .HR_FIELD(hornPad)
        .HR_OPERATION(Show)
        .HR_OPERATION(Hide)
        .HR_OPERATION(Toggle);
}

void ControlsOverlay::onEnable() {
    SavedData saved(engine().preferences());
    // Both arrays must follow the order of KeyBindings::actions(), with an entry for each action;
    // a label that is not set is skipped.
    hr::Ref<hr::Text> keyLabels[] = {gasKeys, brakeKeys, pauseKeys, hornKeys};
    hr::Ref<hr::Text> padLabels[] = {gasPad, brakePad, pausePad, hornPad};
    for (size_t i = 0; i < KeyBindings::actions().size(); ++i) {
        const KeyBindings::Action& action = KeyBindings::actions()[i];
        if (keyLabels[i]) keyLabels[i]->text = KeyBindings::describe(KeyBindings::keys(saved, action));
        if (padLabels[i]) padLabels[i]->text = std::string(action.gamepad);
    }
}

void ControlsOverlay::Show() {
    gameObject().setActive(true);
}

void ControlsOverlay::Hide() {
    gameObject().setActive(false);
}

void ControlsOverlay::Toggle() {
    gameObject().setActive(!gameObject().activeSelf());
}

}  // namespace hillrace
