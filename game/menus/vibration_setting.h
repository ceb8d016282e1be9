#pragma once
// The settings panel's "Vibration" switch: on while "Vibration" reads 0 (never set counts as 0), which
// lets a smashed box or parked car shake the phone or rumble a gamepad; off stores 1, which silences
// them. It shows the stored setting when the panel starts and stores every change at once.

#include "platform/engine/component.h"
#include "platform/ui/toggle.h"

namespace hillrace {

class VibrationSetting final : public hr::Component {
    HR_COMPONENT(VibrationSetting)
  public:
    hr::Ref<hr::Toggle> toggle;

    void SetVibration();

    static void describe(hr::TypeBuilder<VibrationSetting>& type);

  protected:
    void onStart() override;
};

}  // namespace hillrace
