/*
 * Drives a car through its wheel motor. The physics step turns the keyboard axis or HoriTemp into
 * a blended motor speed, onAfterFrame measures the body's velocity and gives it a sign, and the
 * groundProbe routine tests for ground at the end of each frame. They pass results through fields:
 * speed and isGrounded decide what the next physics step does. Power has two fields, powerTemp for
 * the setting and motorPower for the value in force during a step.
 */
#include "game/vehicle/car_controller.h"

#include <algorithm>

#include "game/race/game_manager.h"
#include "game/race/start_point.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"

namespace hillrace {

void CarController::describe(hr::TypeBuilder<CarController>& type) {
    type.HR_FIELD(booster)
        .HR_FIELD(isAI)
        .HR_FIELD(centerOfMass)
        .HR_FIELD(motorBack)
        .HR_FIELD(motorWheel)
        .HR_FIELD(speed)
        .HR_FIELD(isGrounded)
        .HR_FIELD(groundDistance)
        .HR_FIELD(motorPower)
        .HR_FIELD(decelerationSpeed)
        .HR_FIELD(maxSpeed)
        .HR_FIELD(RotateForce)
        .HR_FIELD(EngineSoundS)
        .HR_FIELD(isMobile)
        .HR_FIELD(wheelParticle)
        .HR_FIELD(powerTemp)
        .readOnly("em", [](const CarController& c) { return c.dustEmission(); })
        .readOnly("emSmoke", [](const CarController& c) { return c.smokeEmission(); })
        .readOnly("dustEmission", [](const CarController& c) { return c.dustEmission(); })
        .readOnly("smokeEmission", [](const CarController& c) { return c.smokeEmission(); })
        .HR_FIELD(particlePosition)
        .HR_FIELD(useSmoke)
        .HR_FIELD(smoke)
        .HR_FIELD(smokeTargetSpeed)
        .HR_FIELD(cameraDistance)
        .HR_FIELD(gameManager)
        .HR_FIELD(IsJump)
        .HR_FIELD(Multiplyer)
        .HR_FIELD(minP)
        .HR_FIELD(maxP)
        .HR_FIELD(HoriTemp)
        .HR_OPERATION(Acceleration)
        .HR_OPERATION(Brake)
        .HR_OPERATION(GasBrakeRelease)
        .HR_OPERATION(waitPower)
        .HR_OPERATION(OnCheckLoadAi)
        .HR_OPERATION(CheckJump)
        .HR_OPERATION(loadJump)
        .HR_OPERATION(EngineSoundMin)
        .HR_OPERATION(EngineSoundEditor);
}

void CarController::onCreate() {
    if (hr::Camera* camera = hr::Camera::main(engine())) {
        hr::Transform& t = camera->transform();
        hr::Vec3 p = t.position();
        t.setPosition({p.x, p.y, -cameraDistance});
    }
}

void CarController::onStart() {
    auto* body = gameObject().getComponent<hr::Rigidbody2D>();
    if (body && centerOfMass) {
        hr::Vec3 local = centerOfMass->transform().localPosition();
        body->setCenterOfMass({local.x, local.y});
    }
    if (hr::GameObject* managerObject = engine().findWithTag("GameManager")) {
        gameManager = managerObject->getComponent<GameManager>();
    }
    // motorBack is the working copy of the wheel's motor: the physics step changes its motorSpeed
    // and writes it back with the same maxMotorTorque, so it has to be taken from the wheel first.
    if (motorWheel) motorBack = motorWheel->motor;
    startRoutine(groundProbe(), "groundProbe");
    EngineSoundS = gameObject().getComponent<hr::AudioSource>();
    // The configured power has to be saved here, because each physics step overwrites motorPower
    // from powerTemp.
    powerTemp = motorPower;
    setDust(false);
    if (smoke) setSmoke(false);
}

float CarController::keyboardAxis() const {
    // On a desktop the keyboard is the player's: the computer's cars must not brake or race with it.
    // Like the pedals it drives only while the race is released, so a car cannot leave before the start.
    if (!gameObject().compareTag("Car")) return 0.0f;
    if (StartPoint::instance && !StartPoint::instance->isRace) return 0.0f;
    return engine().input().axis("Horizontal");
}

bool CarController::dustEmission() const {
    return wheelParticle && wheelParticle->emissionEnabled;
}

bool CarController::smokeEmission() const {
    return smoke && smoke->emissionEnabled;
}

void CarController::setDust(bool on) {
    if (wheelParticle) wheelParticle->emissionEnabled = on;
}

void CarController::setSmoke(bool on) {
    if (smoke) smoke->emissionEnabled = on;
}

void CarController::onPhysicsStep() {
    const float t = time().physicsStep();
    // Moves m toward the target by the fraction rate * t, clamped to 0..1 so that it cannot
    // overshoot. With t = 0.02 and rate 1.4, a motor at 0 aimed at -1000 goes to -28.
    auto blend = [t](float m, float target, float rate) { return m + (target - m) * hr::clamp01(rate * t); };

    // Above maxSpeed the motor's target becomes 0, so forward drive eases off instead of stopping
    // at once. powerTemp keeps the setting for when the car slows down.
    motorPower = speed > maxSpeed ? 0.0f : powerTemp;
    IsJump = isGrounded;
    if (isAI) HoriTemp = 1.0f;
    float h = keyboardAxis();
    float m = motorBack.motorSpeed;
    if (h > 0.0f || HoriTemp > 0.0f) {
        // Forward drive is a negative motor speed and reverse a positive one. Off the ground m is
        // left alone, so the motor keeps its last speed.
        if (isGrounded) m = blend(m, -motorPower, 1.4f);
        if (isGrounded && speed < 4.3f) {
            if (wheelParticle && particlePosition) {
                wheelParticle->transform().setPosition(particlePosition->transform().position());
            }
            setDust(true);
        } else {
            setDust(false);
        }
    } else if (h < 0.0f || HoriTemp < 0.0f) {
        // Speed is negative in reverse, so this applies the same maxSpeed there: beyond it the
        // motor is blended toward 0.
        if (speed < -maxSpeed) {
            if (isGrounded) m = blend(m, 0.0f, 3.0f);
        } else if (isGrounded) {
            m = blend(m, motorPower, 1.4f);
        }
    } else if (isGrounded) {
        m = blend(m, 0.0f, decelerationSpeed);
    }
    motorBack.motorSpeed = m;
    if (motorWheel) motorWheel->motor = {m, motorBack.maxMotorTorque};
    if (!isAI && EngineSoundS) {
        // std::clamp needs minP to be no greater than maxP; otherwise its behaviour is undefined.
        float target = std::clamp(HoriTemp * Multiplyer, minP, maxP);
        EngineSoundS->setPitch(blend(EngineSoundS->pitch(), target, 0.5f));
    }
    // This comes after the motor and pitch code, so without isMobile those still see the previous
    // HoriTemp, while h is current.
    if (!isMobile) HoriTemp = h;
    if (useSmoke) setSmoke((h > 0.0f || HoriTemp > 0.0f) && speed < smokeTargetSpeed);
    // At the target distance a maxSpeed of 0 cuts the power at any forward speed, and clearing
    // isAI stops HoriTemp from being forced to 1.
    if (isAI && gameManager && transform().position().x >= static_cast<float>(gameManager->targetDistance)) {
        maxSpeed = 0.0f;
        isAI = false;
    }
}

void CarController::onAfterFrame() {
    auto* body = gameObject().getComponent<hr::Rigidbody2D>();
    if (!body) return;
    speed = body->velocity().length();
    // A length has no direction, so the sign comes from the input and not from the motion: a car
    // rolling forward with the brake held reads as negative.
    if (keyboardAxis() < 0.0f || HoriTemp < 0.0f) speed = -speed;
}

hr::Routine CarController::groundProbe() {
    while (true) {
        // The wait comes first, so that the continue below still yields once per frame instead of
        // looping without end.
        co_await hr::endOfFrame();
        auto* physics = engine().subsystem<hr::PhysicsWorld>();
        if (!physics) continue;
        hr::Vec3 position = transform().position();
        auto* body = gameObject().getComponent<hr::Rigidbody2D>();
        // The ground, not a car: opponents pass through the player's car, and a probe that met one would
        // count the car as grounded in mid-air.
        uint32_t mask =
            physics->layers().defaultRaycastMask() & ~physics->layers().mask({"Car", "IgnoreRaycast1"});
        auto hit = physics->raycast(position.xy(), {0.0f, -1.0f}, 1000.0f, mask, body);
        // A ray that hits nothing reports the point (0, 0).
        hr::Vec2 point = hit ? hit->point : hr::Vec2{0.0f, 0.0f};
        // Only the vertical gap counts: with groundDistance at 1, ground 0.8 below makes the car
        // grounded and ground 1.2 below does not.
        isGrounded = std::fabs(point.y - position.y) < groundDistance;
    }
}

void CarController::waitPower() {
    if (isAI) {
        powerTemp = 2500.0f;
        maxSpeed = 15.0f;
        engine().log().info("Is Ai");
    } else {
        powerTemp = 3000.0f;
        maxSpeed = 25.0f;
        engine().log().info("Is Ai False");
    }
}

void CarController::OnCheckLoadAi() {
    if (EngineSoundS) EngineSoundS->setVolume(isAI ? 0.0f : 0.5f);
}

void CarController::CheckJump() {
    if (!IsJump || isAI) return;
    if (auto* body = gameObject().getComponent<hr::Rigidbody2D>()) body->addImpulse(body->up() * 100.0f);
    // Blocks a second impulse until the next physics step, which copies isGrounded into IsJump
    // again.
    IsJump = false;
    invoke("loadJump", 1.5f);
}

void CarController::EngineSoundMin() {
    // Pitch falls by 1.4 per second while this is called each frame, and stops falling once it is
    // at or below minP.
    if (EngineSoundS && EngineSoundS->pitch() > minP) {
        EngineSoundS->setPitch(EngineSoundS->pitch() - 1.4f * time().delta());
    }
}

void CarController::EngineSoundEditor() {
    if (isAI || !EngineSoundS) return;
    float target = std::clamp(keyboardAxis() * Multiplyer, minP, maxP);
    float t = time().physicsStep();
    // The rate and clamping match the physics step's pitch blend, but the target here comes from
    // the keyboard axis instead of HoriTemp.
    EngineSoundS->setPitch(EngineSoundS->pitch() + (target - EngineSoundS->pitch()) * hr::clamp01(0.5f * t));
}

}  // namespace hillrace
