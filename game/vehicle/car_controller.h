#pragma once
// Drives one car, the player's or an opponent's: turns the throttle command into a wheel motor speed
// every physics step while the car touches the ground, measures the signed speed, probes the ground,
// drives the engine pitch and the dust and smoke emitters.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/render/particle_system.h"

namespace hillrace {

class GameManager;

class CarController final : public hr::Component {
    HR_COMPONENT(CarController)
  public:
    hr::Ref<hr::ParticleSystem> booster;
    bool isAI = false;
    hr::Ref<hr::GameObject> centerOfMass;
    hr::WheelMotor motorBack;
    hr::Ref<hr::WheelJoint2D> motorWheel;
    float speed = 0.0f;
    bool isGrounded = false;
    float groundDistance = 2.1f;
    float motorPower = 1400.0f;
    float decelerationSpeed = 0.3f;
    float maxSpeed = 30.0f;
    float RotateForce = 140.0f;
    hr::Ref<hr::AudioSource> EngineSoundS;
    bool isMobile = false;
    hr::Ref<hr::ParticleSystem> wheelParticle;
    float powerTemp = 0.0f;
    hr::Ref<hr::GameObject> particlePosition;
    bool useSmoke = false;
    hr::Ref<hr::ParticleSystem> smoke;
    float smokeTargetSpeed = 21.0f;
    float cameraDistance = 15.0f;
    hr::Ref<GameManager> gameManager;
    bool IsJump = true;
    float Multiplyer = 3.0f;
    float minP = 1.0f;
    float maxP = 2.4f;
    float HoriTemp = 0.0f;

    void Acceleration() { HoriTemp = 1.0f; }
    void Brake() { HoriTemp = -1.0f; }
    void GasBrakeRelease() { HoriTemp = 0.0f; }
    void waitPower();
    void OnCheckLoadAi();
    void CheckJump();
    void loadJump() {}
    void EngineSoundMin();
    void EngineSoundEditor();

    // The emission switches of the dust and smoke emitters (the `em` and `emSmoke` handles).
    bool dustEmission() const;
    bool smokeEmission() const;

    static void describe(hr::TypeBuilder<CarController>& type);

  protected:
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;

  private:
    hr::Routine groundProbe();
    // The keyboard axis as this car reads it: the player's keyboard steers the player's car only, and
    // only while the start grid has the race released.
    float keyboardAxis() const;
    void setDust(bool on);
    void setSmoke(bool on);
};

}  // namespace hillrace
