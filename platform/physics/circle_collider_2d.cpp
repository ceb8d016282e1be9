#include "platform/physics/circle_collider_2d.h"

namespace hr {

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& type) {
    type.HR_FIELD(radius);
}

bool CircleCollider2D::buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const {
    if (!(radius > 0.0f)) {
        problem = "the radius must be positive";
        return false;
    }
    shapes.push_back({ColliderShape::Kind::Circle, {offset}, radius});
    return true;
}

}  // namespace hr
