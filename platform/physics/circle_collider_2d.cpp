#include "platform/physics/circle_collider_2d.h"

namespace hr {

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& type) {
    // Refused where it is written, with its file and line; set in code it still leaves the circle out.
    type.HR_CHECKED_FIELD(radius, [](float r) { return r > 0.0f ? "" : "the radius must be positive"; });
}

bool CircleCollider2D::buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const {
    if (!(radius > 0.0f)) {
        problem = "the radius must be positive";
        return false;
    }
    shapes.push_back({ColliderShape::Kind::Circle, {offset.get()}, radius});
    return true;
}

}  // namespace hr
