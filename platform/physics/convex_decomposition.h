#pragma once
// Splits a polygon outline into convex pieces small enough for the physics (Box2D takes convex
// polygons of at most eight corners): ear clipping into triangles, then merging neighbours back
// together while the result stays convex and small enough (Hertel-Mehlhorn).

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace hr {

// The outline may run either way round. Returns false with the reason for an outline that is not a
// simple polygon (fewer than three distinct corners, no area, edges that cross).
bool decomposeIntoConvex(const std::vector<Vec2>& outline, int maxCorners,
                         std::vector<std::vector<Vec2>>& pieces, std::string& problem);

}  // namespace hr
