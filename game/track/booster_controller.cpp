/*
 * Runs a timed boost on the player's car as one routine: slow motion, then boostPlay raises the
 * car's values, then BoostStop applies the second set and the pad is destroyed. The car is reached
 * through StartPoint's shared instance, looked up anew in each step, so a step that finds no grid
 * or car leaves the car alone. The routine clears isRace at the touch and BoostStop sets it again.
 */
#include "game/track/booster_controller.h"

#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider_2d.h"

namespace hillrace {

void Booster_Controller::describe(hr::TypeBuilder<Booster_Controller>& type) {
    type.HR_FIELD(motorPower)
        .HR_FIELD(MaxSpeed)
        .HR_FIELD(speed)
        .HR_FIELD(motorPowerDown)
        .HR_FIELD(MaxSpeedDown)
        .HR_FIELD(speedDown)
        .HR_FIELD(BoostParticle)
        .HR_FIELD(timescaleValue)
        .HR_FIELD(boosterPickValue)
        .HR_FIELD(boosterLeaveValue)
        .HR_OPERATION(boostPlay)
        .HR_OPERATION(BoostStop)
        .HR_OPERATION(boostParticle);
}

void Booster_Controller::onTriggerEnter(hr::Collider2D& other) {
    if (other.gameObject().tag() != "CoinTrigger") return;
    startRoutine(boost(), "boost");
}

hr::Routine Booster_Controller::boost() {
    StartPoint* grid = StartPoint::instance.get();
    // While isRace is false, CarController::keyboardAxis returns 0, so the keyboard cannot drive
    // the car.
    if (grid) grid->isRace = false;
    for (size_t i = 0; i < 2 && i < BoostParticle.size(); ++i) {
        if (BoostParticle[i]) BoostParticle[i]->setActive(true);
    }
    time().setTimeScale(timescaleValue);
    co_await hr::wait(boosterPickValue);
    boostPlay();
    invoke("boostParticle", 0.5f);
    if (auto* sound = gameObject().getComponent<hr::AudioSource>()) sound->Play();
    // With the trigger off and the first child hidden, the pad is out of play, but its object is
    // kept until this routine has run BoostStop.
    if (auto* trigger = gameObject().getComponent<hr::BoxCollider2D>()) trigger->setEnabled(false);
    if (hr::GameObject* visible = gameObject().child(0)) visible->setActive(false);
    co_await hr::wait(boosterLeaveValue);
    BoostStop();
    engine().destroy(gameObject());
}

void Booster_Controller::boostPlay() {
    // Time scale is restored before the car is looked up, so the slow motion ends even when there
    // is no car.
    time().setTimeScale(1.0f);
    StartPoint* grid = StartPoint::instance.get();
    CarController* car = grid ? grid->playerCar.get() : nullptr;
    if (!car) return;
    if (car->booster) car->booster->gameObject().setActive(true);
    // Power goes into powerTemp because the car's physics step overwrites motorPower, with
    // powerTemp or with 0 above maxSpeed.
    car->powerTemp = static_cast<float>(motorPower);
    car->maxSpeed = MaxSpeed;
    car->speed = speed;
    car->Acceleration();
    if (car->smoke) car->smoke->play();
    if (car->wheelParticle) car->wheelParticle->play();
}

void Booster_Controller::BoostStop() {
    StartPoint* grid = StartPoint::instance.get();
    CarController* car = grid ? grid->playerCar.get() : nullptr;
    if (!grid) return;
    if (!grid->IsRacePress && car) car->GasBrakeRelease();
    grid->isRace = true;
    if (!car) return;
    car->maxSpeed = MaxSpeedDown;
    car->speed = speedDown;
    if (car->booster) car->booster->gameObject().setActive(false);
    car->powerTemp = static_cast<float>(motorPowerDown);
}

void Booster_Controller::boostParticle() {
    for (size_t i = 0; i < 2 && i < BoostParticle.size(); ++i) {
        if (BoostParticle[i]) engine().destroy(*BoostParticle[i]);
    }
}

}  // namespace hillrace
