/*
 * Tells the UserInterface subsystem when an enabled navigation object appears and when it goes;
 * where the engine has no such subsystem, both steps do nothing.
 */
#include "platform/ui/keyboard_navigation.h"

#include "platform/engine/engine.h"
#include "platform/ui/user_interface.h"

namespace hr {

void KeyboardNavigation::describe(TypeBuilder<KeyboardNavigation>& type) {
    type.HR_FIELD(firstSelected).HR_FIELD(onBack).HR_FIELD(onLeft).HR_FIELD(onRight);
}

void KeyboardNavigation::onEnable() {
    if (auto* ui = engine().subsystem<UserInterface>()) ui->panelShown(*this);
}

void KeyboardNavigation::onDisable() {
    if (auto* ui = engine().subsystem<UserInterface>()) ui->panelHidden(*this);
}

}  // namespace hr
