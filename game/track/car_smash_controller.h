#pragma once
// A parked car that crumples when the player's car hits it and is restored three seconds later.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/particle_system.h"

namespace hillrace {

class CarSmash_Controller final : public hr::Component {
    HR_COMPONENT(CarSmash_Controller)
  public:
    // [0] the intact car, [1] the crumpled car.
    std::vector<hr::Ref<hr::GameObject>> Car;
    hr::Ref<hr::ParticleSystem> Smoke;
    hr::Ref<hr::AudioSource> CrackSound;
    hr::Ref<hr::GameObject> CarFinish;
    bool IsSmokeCheck = true;

    static void describe(hr::TypeBuilder<CarSmash_Controller>& type);

    void onTriggerEnter(hr::Collider2D& other) override;

  protected:
    void onStart() override { IsSmokeCheck = true; }

  private:
    hr::Routine smash();
    void showCar(size_t index, bool active);
};

}  // namespace hillrace
