#pragma once
// The start countdown: three beeps with the start light, then the go signal that applies the race
// tuning and opens the pedals. Every tick makes the two fire effects flare for a second.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace hillrace {

class StartSound_Controller final : public hr::Component {
    HR_COMPONENT(StartSound_Controller)
  public:
    static inline hr::Ref<StartSound_Controller> instance;
    std::vector<hr::Ref<hr::AudioSource>> startSound;
    hr::Ref<hr::AudioSource> beepSoundEnd;
    hr::Ref<hr::Animator> Go;
    hr::Ref<hr::ParticleSystem> fireParticle;
    hr::Ref<hr::ParticleSystem> fireParticle1;
    hr::Ref<hr::ParticleSystem> Flame;
    hr::Ref<hr::ParticleSystem> Flame1;
    int soundId = 0;
    hr::Ref<hr::SpriteRenderer> Siron;
    std::vector<hr::Sprite> Siron_sprite;

    void OnCheckStartSoundPlay();
    void OnCheckBeepSoundEnd();
    void LoadEnableEmision();
    void LoadFireParticle();

    // The emission switches of the two fire effects (`em1`, `em2`).
    bool fireEmission(int which) const;

    static void describe(hr::TypeBuilder<StartSound_Controller>& type);

  protected:
    void onStart() override;

  private:
    hr::Routine flare();
    // The four fire effects in the order the countdown switches them.
    std::vector<hr::ParticleSystem*> fireEffects() const;
    void showLight(int index);
};

}  // namespace hillrace
