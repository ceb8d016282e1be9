#pragma once
// A fruit pickup: taken by the player's collector, it bursts and goes. It pays nothing.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/resources.h"

namespace hillrace {

class Fruite_Collide final : public hr::Component {
    HR_COMPONENT(Fruite_Collide)
  public:
    hr::TemplateRef part;
    hr::Ref<hr::AudioSource> pickupSound;

    static void describe(hr::TypeBuilder<Fruite_Collide>& type);

    void onTriggerEnter(hr::Collider2D& other) override;
};

}  // namespace hillrace
