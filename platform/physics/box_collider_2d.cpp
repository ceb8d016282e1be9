/*
 * Registers the box's size and builds it as a single polygon in the local space of its object.
 */
#include "platform/physics/box_collider_2d.h"

namespace hr {

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& type) {
    type.HR_FIELD(size);
}

bool BoxCollider2D::buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const {
    // Negated so that a NaN size is refused too.
    if (!(size->x > 0.0f && size->y > 0.0f)) {
        problem = "the size must be positive";
        return false;
    }
    // A size of (2, 1) at offset (3, 0) spans (2, -0.5) to (4, 0.5).
    const Vec2 half = size.get() * 0.5f;
    const Vec2 at = offset;
    shapes.push_back({ColliderShape::Kind::Polygon,
                      {at + Vec2{-half.x, -half.y}, at + Vec2{half.x, -half.y}, at + Vec2{half.x, half.y},
                       at + Vec2{-half.x, half.y}},
                      0.0f});
    return true;
}

}  // namespace hr
