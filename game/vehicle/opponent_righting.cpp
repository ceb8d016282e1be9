/*
 * Feeds the running tipped time through tippedTimeAfter each frame and, once it reaches stuckTime,
 * has setOnWheels put the car upright.
 */
#include "game/vehicle/opponent_righting.h"

#include "game/vehicle/car_righting.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody_2d.h"

namespace hillrace {

void OpponentRighting::describe(hr::TypeBuilder<OpponentRighting>& type) {
    type.HR_FIELD(tippedAngle)
        .HR_FIELD(standingSpeed)
        .HR_FIELD(stuckTime)
        .HR_FIELD(timeTipped)
        .HR_FIELD(timesRighted)
        .HR_OPERATION(Right);
}

void OpponentRighting::onFrame() {
    // Without a body the frame is skipped and timeTipped keeps its value.
    if (!gameObject().getComponent<hr::Rigidbody2D>()) return;
    timeTipped = tippedTimeAfter(timeTipped, gameObject(), tippedAngle, standingSpeed, time().delta());
    if (timeTipped >= stuckTime) Right();
}

void OpponentRighting::Right() {
    std::optional<hr::Vec2> centre = setOnWheels(engine(), gameObject());
    // timeTipped is not reset when no place was found, so a car still lying there is tried again
    // next frame.
    if (!centre) return;
    timeTipped = 0.0f;
    ++timesRighted;
    engine().log().info("OpponentRighting: {} is back on its wheels at x {:.1f}", gameObject().tag(),
                        centre->x);
}

}  // namespace hillrace
