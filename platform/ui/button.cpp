/*
 * Turns pointer events into the button's three call lists and its state into a tint. Held fingers
 * are kept as a set, so with two fingers down the button stays pressed until both have ended. Each
 * finger's down is paired with one up or cancel by removing it from that set, and refreshVisuals
 * reads the result.
 */
#include "platform/ui/button.h"

#include "platform/engine/engine.h"
#include "platform/ui/user_interface.h"

namespace hr {

void Button::describe(TypeBuilder<Button>& type) {
    type.HR_FIELD(interactable);
    type.HR_FIELD(targetGraphic);
    type.HR_FIELD(normalColor);
    type.HR_FIELD(highlightedColor);
    type.HR_FIELD(pressedColor);
    type.HR_FIELD(disabledColor);
    type.HR_FIELD(onClick);
    type.HR_FIELD(onPointerDown);
    type.HR_FIELD(onPointerUp);
    type.readOnly("isPressed", [](const Button& b) { return b.isPressed(); });
    type.readOnly("isHovered", [](const Button& b) { return b.isHovered(); });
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
    // Lifting always ends what the finger's down started (a held button lets go even if the button was
    // switched off meanwhile); only a lift over a live button clicks.
    if (fingers_.erase(event.finger) == 0) return;
    // The finger is already out of the set, so these calls see isPressed() as it is after the
    // lift.
    onPointerUp.invoke(engine());
    // Asked after onPointerUp, whose calls may have switched the button off.
    if (over && acceptsPointer()) onClick.invoke(engine());
}

void Button::pointerCancel(int finger) {
    if (fingers_.erase(finger) > 0) onPointerUp.invoke(engine());
}

void Button::onEnable() {
    UserInterface::controlEnabled(*this);
}

void Button::onDisable() {
    UserInterface::controlDisabled(*this);
    // A lift that arrives later finds no finger here and makes no calls.
    fingers_.clear();
    hovered_ = false;
}

void Button::refreshVisuals(const LocalRect&) {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) graphic = gameObject().getComponent<Graphic>();
    if (!graphic) return;
    // The first match wins: disabled hides pressed, and pressed hides hovered.
    graphic->tint = !interactable ? disabledColor
                    : isPressed() ? pressedColor
                    : hovered_    ? highlightedColor
                                  : normalColor;
}

}  // namespace hr
