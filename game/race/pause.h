#pragma once
// The pause menu of a race scene: freezes the game clock, silences the player's engine, and resumes,
// restarts or leaves the scene. On a desktop, the pause key (Escape unless rebound) and a gamepad's
// Start pause and resume too, and Escape resumes, except over the level-complete and loading screens.
// A window that loses focus pauses the race as the pause button does, but without its interstitial,
// unless "PauseOnFocusLoss" is 0; a headless run never pauses by itself.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hillrace {

class StartPoint;

class Pause final : public hr::Component {
    HR_COMPONENT(Pause)
  public:
    hr::Ref<hr::GameObject> PauseMen;
    hr::Ref<hillrace::StartPoint> StartPoint;
    std::string current_String;
    hr::Ref<hr::GameObject> loading;

    void Pausing();
    void Resume();
    void Retry();
    void Exit();

    static void describe(hr::TypeBuilder<Pause>& type);

  protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

  private:
    void pause(bool withAdvert);
    hr::Routine restart();
    void setCarSound(bool on);
    bool coveredByAnotherScreen() const;

    int focusListener_ = 0;
    // Taken up in the next onFrame: the focus changes while the window's events are read.
    bool focusLost_ = false;
};

}  // namespace hillrace
