#pragma once
// The controls help over every screen: shows each driving action's keys as bound now and its gamepad
// control whenever it is shown. The key bindings open it on F1 (kept across scene loads) and close it on
// F1 or Escape.

#include "platform/engine/component.h"
#include "platform/ui/text.h"

namespace hillrace {

class ControlsOverlay final : public hr::Component {
    HR_COMPONENT(ControlsOverlay)
  public:
    hr::Ref<hr::Text> gasKeys, brakeKeys, pauseKeys, hornKeys;
    hr::Ref<hr::Text> gasPad, brakePad, pausePad, hornPad;

    void Show();
    void Hide();
    void Toggle();

    static void describe(hr::TypeBuilder<ControlsOverlay>& type);

  protected:
    void onEnable() override;
};

}  // namespace hillrace
