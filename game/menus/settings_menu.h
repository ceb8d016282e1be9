#pragma once
// The settings panel: two volumes, two switches, the resolution and quality choices and the developer
// cheat box. It shows the stored values when it first runs and stores every change at once; a volume
// is heard at once too.

#include <string>

#include "platform/engine/component.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace hillrace {

class SettingsMenu final : public hr::Component {
    HR_COMPONENT(SettingsMenu)
  public:
    hr::Ref<hr::Slider> engineVolume;
    hr::Ref<hr::Slider> musicVolume;
    hr::Ref<hr::Toggle> showDistance;
    hr::Ref<hr::Toggle> coinAudio;
    hr::Ref<hr::Text> currentResolution;
    hr::Ref<hr::Text> currentQuality;
    hr::Ref<hr::InputField> cheatBox;
    bool activateCheats = false;

    void SetEngineVolume();
    void SetMusicVolume();
    void SetShowDistance();
    void SetCoinAudio();
    void SetResolution(int val);
    void SetQualityLevel(int val);
    void EnterCheat();

    static void describe(hr::TypeBuilder<SettingsMenu>& type);

  protected:
    void onStart() override;

  private:
    hr::Routine storeSwitch(std::string key, hr::Ref<hr::Toggle> toggle);
    void labelResolution(int value);
    void labelQuality(int value);
};

}  // namespace hillrace
