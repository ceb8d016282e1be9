#pragma once
// What a control (button, slider, toggle, input field, scroll view) does with a finger. The user
// interface gives a finger to the nearest control above the topmost raycast target under it, and that
// control keeps the finger until it lifts.

#include "platform/ui/rect_transform.h"

namespace hr {

struct PointerEvent {
    int finger = 0;
    Vec2 canvas;     // canvas units, y down
    Vec2 local;      // in the control's own space (y up, relative to its pivot)
    LocalRect rect;  // the control's rectangle in that space
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // Interactable, enabled and on an active object.
    virtual bool acceptsPointer() const = 0;
    virtual void pointerDown(const PointerEvent& event) { (void)event; }
    virtual void pointerDrag(const PointerEvent& event) { (void)event; }
    // `over`: the finger lifted over this same control (a click).
    virtual void pointerUp(const PointerEvent& event, bool over) {
        (void)event;
        (void)over;
    }
    // The finger was taken over by a scroll view the control sits in; no click follows.
    virtual void pointerCancel(int finger) { (void)finger; }
    // The resting mouse came over the control (true) or left it (false).
    virtual void pointerHover(bool over) { (void)over; }
    // Every frame before the control's children are laid out and drawn: keeps tints, fills, handles
    // and panels in step with the values. `rect` is the control's rectangle.
    virtual void refreshVisuals(const LocalRect& rect) { (void)rect; }
};

}  // namespace hr
