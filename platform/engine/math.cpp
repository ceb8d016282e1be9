/*
 * Moves a value smoothly towards a target, one time step per call, with the speed kept in the
 * caller's velocity variable; the vector form runs the scalar one on x, y and z separately, so
 * maxSpeed limits each axis and not the overall length.
 */
#include "platform/engine/math.h"

#include <limits>

namespace hr {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (smoothTime <= 0.0f) {
        velocity = 0.0f;
        return target;
    }
    if (deltaTime <= 0.0f) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x). From rest at 0 towards 10, with smoothTime 1 and deltaTime 0.5, x is 1
    // and decay about 0.368; the result is about 2.63 and the velocity about 7.37.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the original target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        // The result now equals the target, so the velocity becomes 0.
        velocity = deltaTime > 0 ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
}

}  // namespace hr
