#pragma once
// Where a user-interface element sits in its parent's rectangle, by the usual anchor model: the anchors
// are fractions of the parent rectangle (anchorMin to anchorMax), the element's size is the anchored
// span plus sizeDelta, and its pivot (a fraction of its own size) stands at the anchors' reference point
// plus anchoredPosition. Canvas units, y up. The object's Transform local scale and z rotation apply
// about the pivot.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/animation_targets.h"

namespace hr {

// A rectangle in an element's own space, relative to its pivot.
struct LocalRect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform final : public Component, public AnimatedPlacement {
    HR_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    // Lays the element out in a parent rectangle (in the parent's space): returns its own rectangle and,
    // through `placement`, the matrix from its space to the parent's.
    LocalRect layout(const LocalRect& parent, Transform::Affine& placement) const;

    Vec2 animatedPosition() const override { return anchoredPosition; }
    void setAnimatedPosition(Vec2 position) override { anchoredPosition = position; }

    static void describe(TypeBuilder<RectTransform>& type);
};

}  // namespace hr
