#include "platform/engine/time.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace hr {

void Time::setTimeScale(float scale) {
    if (std::isnan(scale)) {
        if (log_) log_->error("time scale: not a number; it stays {}", timeScale_);
        return;
    }
    if (scale > kMaxTimeScale) {
        if (log_) log_->warning("time scale {} is beyond {}; it is {}", scale, kMaxTimeScale, kMaxTimeScale);
        scale = kMaxTimeScale;
    }
    timeScale_ = std::max(scale, 0.0f);
}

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
    // Counted one by one up to the cap, so the usual frames give the same sums as ever; what lies
    // beyond the cap is skipped in one go.
    int steps = 0;
    while (steps <= kMaxStepsPerFrame && physicsTime_ + (steps + 1) * kPhysicsStep <= gameTime_ + kTolerance)
        ++steps;
    if (steps > kMaxStepsPerFrame) {
        double behind = std::floor((gameTime_ + kTolerance - physicsTime_) / kPhysicsStep);
        physicsTime_ += (behind - kMaxStepsPerFrame) * kPhysicsStep;
        steps = kMaxStepsPerFrame;
    }
    return steps;
}

}  // namespace hr
