#include "platform/engine/time.h"

#include <algorithm>

namespace hr {

int Time::beginFrame(double realDelta) {
    realDelta = std::clamp(realDelta, 0.0, kMaxFrameDelta);
    ++frameCount_;
    realDelta_ = realDelta;
    realTime_ += realDelta;
    delta_ = realDelta * timeScale_;
    gameTime_ += delta_;
    // A small tolerance so that 1/60 s frames at time scale 1 give exactly one step each despite
    // rounding in the running sums.
    constexpr double kTolerance = 1e-9;
    int steps = 0;
    while (physicsTime_ + (steps + 1) * kPhysicsStep <= gameTime_ + kTolerance)
        ++steps;
    // After a stall the simulation falls behind rather than spending ever longer frames catching up.
    constexpr int kMaxStepsPerFrame = 8;
    if (steps > kMaxStepsPerFrame) {
        physicsTime_ += (steps - kMaxStepsPerFrame) * kPhysicsStep;
        steps = kMaxStepsPerFrame;
    }
    return steps;
}

}  // namespace hr
