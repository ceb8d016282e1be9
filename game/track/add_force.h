#pragma once
// A loose object on the track: each touch of the player's car flings it forward and up; the first also
// plays its sound and blows it up 2.5 s later.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/resources.h"

namespace hillrace {

class Add_Force final : public hr::Component {
    HR_COMPONENT(Add_Force)
  public:
    hr::TemplateRef explossionParticles;
    hr::Ref<hr::AudioSource> blowUpSound;
    bool Is_One = true;

    static void describe(hr::TypeBuilder<Add_Force>& type);

    void onTriggerEnter(hr::Collider2D& other) override;

  protected:
    void onStart() override { Is_One = true; }

  private:
    hr::Routine kick();
};

}  // namespace hillrace
