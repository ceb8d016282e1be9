#pragma once
// Setting a car that lies on its roof or side back on its wheels: the player's flip button and the
// opponents' own righting share the same placement, so both come down square to the road below them.

#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace hillrace {

// A car body's tilt from upright, 0 to 180 degrees either way.
float tiltOf(float rotation);

// How long a car has stood tipped over, carried on by a frame of `delta` seconds: it counts while the
// body is tipped past `tippedAngle` and slower than `standingSpeed`, holds while a tipped car still
// slides, and starts again once the car is upright.
float tippedTimeAfter(float timeTipped, const hr::GameObject& body, float tippedAngle, float standingSpeed,
                      float delta);

// Sets the car whose body this is on its wheels on the road below it, square to the road and at rest,
// its wheels back under their arches; returns where its centre went. No road below it (only the car's
// own parts and the props about it are looked through) leaves the car as it is.
std::optional<hr::Vec2> setOnWheels(hr::Engine& engine, hr::GameObject& body);

}  // namespace hillrace
