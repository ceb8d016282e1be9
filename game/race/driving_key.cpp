/*
 * Matches the action by name against the key bindings in each unpaused frame and fires the event
 * on a press.
 */
#include "game/race/driving_key.h"

#include <stdexcept>

#include "game/menus/key_bindings.h"
#include "platform/engine/engine.h"

namespace hillrace {

void DrivingKey::describe(hr::TypeBuilder<DrivingKey>& type) {
    type.HR_FIELD(action).HR_FIELD(onPressed);
}

void DrivingKey::onStart() {
    try {
        // The result is dropped: the call is made for its exception, which turns an unknown action
        // name into a logged error naming the object.
        KeyBindings::action(action);
    } catch (const std::out_of_range& e) {
        engine().log().error("DrivingKey on {}: {}", gameObject().path(), e.what());
    }
}

void DrivingKey::onFrame() {
    if (time().timeScale() == 0.0f) return;
    for (const KeyBindings::Action& bound : KeyBindings::actions()) {
        if (bound.name == action && KeyBindings::pressed(engine(), bound)) onPressed.invoke(engine());
    }
}

}  // namespace hillrace
