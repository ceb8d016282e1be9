#pragma once
// The controls panel of the settings: a row per driving action (gas, brake, pause, horn) that shows
// its keys and, once pressed, takes the next key the player presses as the action's key ("Press a
// key…"; Escape cancels, F1 and F11 keep their own work); a key another action held swaps with it.
// "Defaults" binds every action back to its default keys. The switch "Pause when the window loses
// focus" is stored under "PauseOnFocusLoss" (1 on, 0 off; absent reads on).

#include <string>

#include "platform/engine/component.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace hillrace {

class ControlsMenu final : public hr::Component {
    HR_COMPONENT(ControlsMenu)
  public:
    hr::Ref<hr::Text> gasKeys;
    hr::Ref<hr::Text> brakeKeys;
    hr::Ref<hr::Text> pauseKeys;
    hr::Ref<hr::Text> hornKeys;
    hr::Ref<hr::Toggle> pauseOnFocusLoss;
    // The action whose key is being captured; empty when none is.
    std::string capturing;

    // Starts capturing the key of the action named ("Gas", "Brake", "Pause", "Horn").
    void Capture(std::string action);
    void CancelCapture();
    void ResetKeys();
    void SetPauseOnFocusLoss();

    static void describe(hr::TypeBuilder<ControlsMenu>& type);

  protected:
    void onStart() override;
    void onFrame() override;
    void onDisable() override;

  private:
    void showKeys();
    void stopListening();

    int keyFilter_ = 0;
    // The key taken by the filter, stored in the next onFrame.
    std::string captured_;
    bool cancelled_ = false;
};

}  // namespace hillrace
