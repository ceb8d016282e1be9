/*
 * Turns the corner list of a polygon collider, shifted by its offset, into convex polygon pieces
 * that the physics can take as shapes.
 */
#include "platform/physics/polygon_collider_2d.h"

#include <box2d/b2_settings.h>

#include "platform/physics/convex_decomposition.h"

namespace hr {

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& type) {
    type.HR_FIELD(points);
}

bool PolygonCollider2D::buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const {
    std::vector<Vec2> outline;
    for (Vec2 p : points.get())
        outline.push_back(p + offset);
    std::vector<std::vector<Vec2>> pieces;
    // The pieces are cut aside first, so shapes stays untouched on failure.
    if (!decomposeIntoConvex(outline, b2_maxPolygonVertices, pieces, problem)) return false;
    for (auto& piece : pieces)
        shapes.push_back({ColliderShape::Kind::Polygon, std::move(piece), 0.0f});
    return true;
}

}  // namespace hr
