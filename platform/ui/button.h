#pragma once
// A button: tints its graphic for normal, hovered by the resting mouse, pressed and disabled, and makes
// the calls of onPointerDown
// when a finger goes down on it, onPointerUp when that finger lifts, and onClick when it lifts over the
// button. A button that is not interactable does nothing (and still blocks what lies under it).

#include <set>

#include "platform/ui/event_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace hr {

class Button final : public Component, public PointerHandler {
    HR_COMPONENT(Button)
  public:
    bool interactable = true;
    // The graphic to tint; the object's own graphic when empty.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    EventList onClick;
    EventList onPointerDown;
    EventList onPointerUp;

    bool isPressed() const { return !fingers_.empty(); }
    bool isHovered() const { return hovered_; }
    // The click's calls, as a finger lifting over the button would make them.
    void click();

    bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event, bool over) override;
    void pointerCancel(int finger) override;
    void pointerHover(bool over) override { hovered_ = over; }
    void refreshVisuals(const LocalRect& rect) override;

    static void describe(TypeBuilder<Button>& type);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    std::set<int> fingers_;
    bool hovered_ = false;
};

}  // namespace hr
