/*
 * Holds one value and derives the fill and handle anchors from it. Pointer positions become values
 * in setFromPointer and go through setValue, as the registered "value" property does;
 * setValueWithoutNotify applies the same limits but makes no calls.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/user_interface.h"

namespace hr {

void Slider::describe(TypeBuilder<Slider>& type) {
    type.HR_FIELD(minValue);
    type.HR_FIELD(maxValue);
    type.HR_FIELD(wholeNumbers);
    type.HR_FIELD(interactable);
    type.HR_FIELD(fillRect);
    type.HR_FIELD(handleRect);
    type.HR_FIELD(onValueChanged);
    type.property(
        "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.setValue(v); });
    type.operation("SetValueWithoutNotify", &Slider::setValueWithoutNotify);
    type.readOnly("normalizedValue", [](const Slider& s) { return s.normalizedValue(); });
}

float Slider::constrain(float v) const {
    // Ordering the ends lets minValue exceed maxValue, since std::clamp needs low no greater than
    // high. NaN becomes the low end; kept, it would never equal itself and would count as a change
    // on each set.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    if (std::isnan(v)) v = low;
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
}

void Slider::setValue(float v) {
    float next = constrain(v);
    // Compared after constraining, so a finger dragged on past the end makes no repeated calls.
    if (next == value_) return;
    value_ = next;
    // Calls made while the scene is still being built would reach objects that do not run yet.
    if (gameObject().scene() && gameObject().scene()->live()) onValueChanged.invoke(engine());
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, value 7.5 gives
    // 0.25.
    if (maxValue == minValue) return 0.0f;
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setFromPointer(const PointerEvent& event) {
    float width = event.rect.size().x;
    if (width <= 0.0f) return;
    // On a rectangle from -100 to 100, local x 50 gives 0.75, which is 7.5 in a range of 0 to 10.
    float t = clamp01((event.local.x - event.rect.min.x) / width);
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::onEnable() {
    UserInterface::controlEnabled(*this);
}

void Slider::onDisable() {
    UserInterface::controlDisabled(*this);
}

void Slider::refreshVisuals(const LocalRect&) {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Just the horizontal anchors change; the fill's sizeDelta still adds to its width.
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

}  // namespace hr
