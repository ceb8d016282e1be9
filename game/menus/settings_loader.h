#pragma once
// Sets the coin sound's source to full volume when it first runs.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

namespace hillrace {

class SettingsLoader final : public hr::Component {
    HR_COMPONENT(SettingsLoader)
  public:
    hr::Ref<hr::AudioSource> coinAudio;

    static void describe(hr::TypeBuilder<SettingsLoader>& type);

  protected:
    void onStart() override;

  private:
    hr::Routine settle();
};

}  // namespace hillrace
