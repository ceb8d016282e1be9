#pragma once
// A component that holds a line of points in its object's local space (a terrain's ground line). The
// physics chain collider and the terrain renderer share one, so a scene lists its ground once.

#include <vector>

#include "platform/engine/math.h"

namespace hr {

class PolylineSource {
  public:
    virtual ~PolylineSource() = default;
    // Points in the local space of the component's object, ordered by increasing x.
    virtual const std::vector<Vec2>& polyline() const = 0;
};

}  // namespace hr
