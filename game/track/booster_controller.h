#pragma once
// A boost pad: a short slow-motion moment as the player's car rolls on, then a few seconds of raised
// power and speed cap with the booster flame on; then the car's tuning is set and the pad is gone.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hillrace {

class Booster_Controller final : public hr::Component {
    HR_COMPONENT(Booster_Controller)
  public:
    int motorPower = 0;
    float MaxSpeed = 0.0f;
    float speed = 0.0f;
    int motorPowerDown = 0;
    float MaxSpeedDown = 0.0f;
    float speedDown = 0.0f;
    std::vector<hr::Ref<hr::GameObject>> BoostParticle;
    float timescaleValue = 0.5f;
    float boosterPickValue = 0.5f;
    float boosterLeaveValue = 3.0f;

    void boostPlay();
    void BoostStop();
    void boostParticle();

    static void describe(hr::TypeBuilder<Booster_Controller>& type);

    void onTriggerEnter(hr::Collider2D& other) override;

  private:
    hr::Routine boost();
};

}  // namespace hillrace
