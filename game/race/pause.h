#pragma once
// The pause menu of a race scene: freezes the game clock, silences the player's engine, and resumes,
// restarts or leaves the scene. On a desktop, Escape (and a gamepad's Start) pause and resume too,
// except over the level-complete and loading screens.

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
    void onFrame() override;

  private:
    hr::Routine restart();
    void setCarSound(bool on);
    bool coveredByAnotherScreen() const;
};

}  // namespace hillrace
