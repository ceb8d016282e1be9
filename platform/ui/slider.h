#pragma once
// A horizontal slider from minValue to maxValue: a finger pressing or dragging on it sets the value
// from its position along the slider's rectangle. Every change of value (dragging, the console, code)
// makes the calls of onValueChanged; they receive nothing and read the slider's value themselves. The
// fill rectangle stretches to the value and the handle stands at it.

#include "platform/ui/event_list.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace hr {

class Slider final : public Component, public PointerHandler {
    HR_COMPONENT(Slider)
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    EventList onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); calls onValueChanged when it changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void pointerDown(const PointerEvent& event) override { setFromPointer(event); }
    void pointerDrag(const PointerEvent& event) override { setFromPointer(event); }
    void refreshVisuals(const LocalRect& rect) override;

    static void describe(TypeBuilder<Slider>& type);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    float constrain(float value) const;
    void setFromPointer(const PointerEvent& event);

    float value_ = 0.0f;
};

}  // namespace hr
