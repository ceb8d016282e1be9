/*
 * Sets an object's own active flag through three registered operations; a reference that holds
 * nothing is ignored.
 */
#include "platform/ui/panel_switch.h"

namespace hr {

void PanelSwitch::describe(TypeBuilder<PanelSwitch>& type) {
    type.HR_OPERATION(Show).HR_OPERATION(Hide).HR_OPERATION(Toggle);
}

void PanelSwitch::Show(Ref<GameObject> target) {
    if (target) target->setActive(true);
}

void PanelSwitch::Hide(Ref<GameObject> target) {
    if (target) target->setActive(false);
}

void PanelSwitch::Toggle(Ref<GameObject> target) {
    // Reads the object's own flag, whatever its parents' state.
    if (target) target->setActive(!target->activeSelf());
}

}  // namespace hr
