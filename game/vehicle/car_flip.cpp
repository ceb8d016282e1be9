/*
 * Watches the player's car and turns the time it has stood tipped over into the visibility of a
 * button. Each frame looks the car up afresh through the start grid, passes its body to
 * tippedTimeAfter and compares the result with the limit; Flip hands the same car to setOnWheels.
 * Both paths share timeTipped, which is why Flip clears it: the next frame would otherwise show
 * the button again.
 */
#include "game/vehicle/car_flip.h"

#include "game/race/game_manager.h"
#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_righting.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody_2d.h"

namespace hillrace {

void CarFlip::describe(hr::TypeBuilder<CarFlip>& type) {
    type.HR_FIELD(flipButton)
        .HR_FIELD(tippedAngle)
        .HR_FIELD(standingSpeed)
        .HR_FIELD(stuckTime)
        .HR_FIELD(timeTipped)
        .HR_OPERATION(Flip);
}

void CarFlip::onStart() {
    showButton(false);
}

CarController* CarFlip::playerCar() const {
    return StartPoint::instance ? StartPoint::instance->playerCar.get() : nullptr;
}

bool CarFlip::raceOver() {
    hr::GameObject* manager = manager_.find(engine());
    GameManager* race = manager ? manager->getComponent<GameManager>() : nullptr;
    return race && race->Finished;
}

void CarFlip::showButton(bool show) {
    if (flipButton && flipButton->activeSelf() != show) flipButton->setActive(show);
}

void CarFlip::onFrame() {
    CarController* car = playerCar();
    auto* body = car ? car->gameObject().getComponent<hr::Rigidbody2D>() : nullptr;
    // A missing car or body, or a finished race, drops the time gathered so far, so a later car
    // starts from zero.
    if (!body || raceOver()) {
        timeTipped = 0.0f;
        showButton(false);
        return;
    }
    // With the default limits, a car at 170 degrees moving at 0.5 gains delta each frame, and one
    // sliding at 5 keeps its time. A rotation of 300 degrees counts as a tilt of 60 and resets it.
    timeTipped = tippedTimeAfter(timeTipped, car->gameObject(), tippedAngle, standingSpeed, time().delta());
    showButton(timeTipped >= stuckTime);
}

void CarFlip::Flip() {
    CarController* car = playerCar();
    if (!car) return;
    std::optional<hr::Vec2> centre = setOnWheels(engine(), car->gameObject());
    // With no road found the time and the button stay as they are, so the player can press again.
    if (!centre) return;
    timeTipped = 0.0f;
    showButton(false);
    engine().log().info("CarFlip: the car is back on its wheels at x {:.1f}", centre->x);
}

}  // namespace hillrace
