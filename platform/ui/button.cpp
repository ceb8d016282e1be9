#include "platform/ui/button.h"

#include "platform/engine/engine.h"

namespace hr {

void Button::describe(TypeBuilder<Button>& type) {
    type.field("interactable", &Button::interactable);
    type.field("targetGraphic", &Button::targetGraphic);
    type.field("normalColor", &Button::normalColor);
    type.field("pressedColor", &Button::pressedColor);
    type.field("disabledColor", &Button::disabledColor);
    type.field("onClick", &Button::onClick);
    type.field("onPointerDown", &Button::onPointerDown);
    type.field("onPointerUp", &Button::onPointerUp);
    type.readOnly("isPressed", [](const Button& b) { return b.isPressed(); });
    type.operation("Click", &Button::click);
}

void Button::click() {
    if (acceptsPointer()) onClick.invoke(engine());
}

void Button::pointerDown(const PointerEvent& event) {
    fingers_.insert(event.finger);
    onPointerDown.invoke(engine());
}

void Button::pointerUp(const PointerEvent& event, bool over) {
    // Lifting always ends what the finger's down started (a pedal lets go even if the button was
    // switched off meanwhile); only a lift over a live button clicks.
    if (fingers_.erase(event.finger) == 0) return;
    onPointerUp.invoke(engine());
    if (over && acceptsPointer()) onClick.invoke(engine());
}

void Button::pointerCancel(int finger) {
    if (fingers_.erase(finger) > 0) onPointerUp.invoke(engine());
}

void Button::refreshVisuals(const LocalRect&) {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) graphic = gameObject().getComponent<Graphic>();
    if (!graphic) return;
    graphic->tint = !interactable ? disabledColor : (isPressed() ? pressedColor : normalColor);
}

}  // namespace hr
