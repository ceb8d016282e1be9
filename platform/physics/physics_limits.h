#pragma once
// What the physics world accepts. Box2D asserts on values that are not numbers and loses itself on
// huge ones (endless time-of-impact loops, inertias that round to nothing), so every position, size,
// material and motion that reaches it from scene data or the console passes these bounds first.

#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"

namespace hr {

struct PhysicsLimits {
    // How far from the origin anything may stand, metres: far beyond any scene, near enough that
    // floats still tell centimetres apart.
    static constexpr float kReach = 1e5f;
    // Friction coefficients above this already hold like glue.
    static constexpr float kMaxFriction = 100.0f;
    static constexpr float kMaxBounciness = 10.0f;
    // Kilograms per square metre; steel is about 8000 per cubic metre.
    static constexpr float kMaxDensity = 1e6f;
    static constexpr float kMaxMass = 1e9f;
    // Ten thousand times the earth's pull.
    static constexpr float kMaxGravityScale = 1e4f;
    // Newton metres: a million times a strong motor's.
    static constexpr float kMaxTorque = 1e9f;
    // Newtons (newton seconds for an impulse, newton metres for a torque) in one step: enough to
    // fling anything, small enough that the speeds it gives stay numbers.
    static constexpr float kMaxForce = 1e12f;
    // A spring stiffer than this is already rigid at 60 steps a second.
    static constexpr float kMaxFrequency = 1000.0f;
    static constexpr float kMaxDampingRatio = 1000.0f;
    // Metres (or degrees) per second; Box2D moves nothing faster than 120 m/s in any case.
    static constexpr float kMaxSpeed = 1e5f;

    static bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    // Shortened to at most `most`, keeping its direction; a sum that overflowed to infinity still
    // points somewhere.
    static Vec2 atMost(Vec2 v, float most) {
        auto bounded = [most](float c) { return std::isnan(c) ? 0.0f : std::clamp(c, -most, most); };
        v = {bounded(v.x), bounded(v.y)};
        float length = v.length();
        return length > most ? v * (most / length) : v;
    }
    static bool withinReach(Vec2 v) {
        return finite(v) && std::fabs(v.x) <= kReach && std::fabs(v.y) <= kReach;
    }
    // A material value within [0, most]; one that is not a number counts as 0.
    static float material(float value, float most) {
        return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, most);
    }
};

}  // namespace hr
