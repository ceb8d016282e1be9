/*
 * Keeps an on/off state that clicks, code and the registered "isOn" property change through
 * setIsOn, while refreshVisuals copies it to the graphic's enabled flag.
 */
#include "platform/ui/toggle.h"

#include "platform/engine/engine.h"
#include "platform/ui/user_interface.h"

namespace hr {

void Toggle::describe(TypeBuilder<Toggle>& type) {
    type.HR_FIELD(interactable);
    type.HR_FIELD(graphic);
    type.HR_FIELD(onValueChanged);
    type.property(
        "isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool on) { t.setIsOn(on); });
    type.operation("SetIsOnWithoutNotify", &Toggle::setIsOnWithoutNotify);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // The state is already stored, so the calls read the new one; outside a live scene it changes
    // silently.
    if (gameObject().scene() && gameObject().scene()->live()) onValueChanged.invoke(engine());
}

void Toggle::pointerUp(const PointerEvent&, bool over) {
    // Checks again at the lift, since the toggle may have been disabled after the press.
    if (over && acceptsPointer()) setIsOn(!isOn_);
}

void Toggle::onEnable() {
    UserInterface::controlEnabled(*this);
}

void Toggle::onDisable() {
    UserInterface::controlDisabled(*this);
}

void Toggle::refreshVisuals(const LocalRect&) {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) g->setEnabled(isOn_);
}

}  // namespace hr
