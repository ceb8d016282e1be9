/*
 * Computes an element's rectangle and its matrix to the parent's space from anchors, pivot and
 * size, and registers those fields.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace hr {

void RectTransform::describe(TypeBuilder<RectTransform>& type) {
    type.HR_FIELD(anchorMin);
    type.HR_FIELD(anchorMax);
    type.HR_FIELD(pivot);
    type.HR_FIELD(anchoredPosition);
    type.HR_FIELD(sizeDelta);
}

LocalRect RectTransform::layout(const LocalRect& parent, Transform::Affine& placement) const {
    Vec2 parentSize = parent.size();
    Vec2 low{parent.min.x + anchorMin.x * parentSize.x, parent.min.y + anchorMin.y * parentSize.y};
    Vec2 high{parent.min.x + anchorMax.x * parentSize.x, parent.min.y + anchorMax.y * parentSize.y};
    // Along x, a parent from 0 to 200 with anchors 0.25 and 0.75 gives 50 to 150, a span of 100;
    // sizeDelta -20 leaves 80.
    Vec2 span = high - low;
    Vec2 size = span + sizeDelta;
    Vec2 pivotAt{low.x + span.x * pivot.x + anchoredPosition.x,
                 low.y + span.y * pivot.y + anchoredPosition.y};
    const Transform& t = transform();
    Vec3 scale = t.localScale();
    float radians = t.localRotation() * kDegreesToRadians;
    float c = std::cos(radians), s = std::sin(radians);
    placement = {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, pivotAt.x, pivotAt.y};
    // Measured from the pivot, before scale and rotation, which stay in `placement`: size 80 with
    // pivot 0.5 gives -40 to 40.
    return {{-size.x * pivot.x, -size.y * pivot.y}, {size.x * (1.0f - pivot.x), size.y * (1.0f - pivot.y)}};
}

}  // namespace hr
