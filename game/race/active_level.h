#pragma once
// The level loader of a race scene: the finish distance and banner of the stored level, the horns, the
// unlock rule at the end of a level, and the next-level and replay buttons.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace hillrace {

class GameManager;

class Active_Level final : public hr::Component {
    HR_COMPONENT(Active_Level)
  public:
    std::vector<int> LevelDistance;
    hr::Ref<hr::AudioSource> Horn;
    hr::Ref<hr::AudioSource> Horn1;
    hr::Ref<hr::AudioSource> Horn2;
    hr::Ref<hr::Text> LevelText;
    hr::Ref<hillrace::GameManager> GameManager;
    hr::Ref<hr::Text> Level_text;
    hr::Ref<hr::GameObject> loading;
    int unlockedLevel = 0;
    int selectedLevel = 0;
    hr::Ref<hr::GameObject> nextLevelButton;

    void wait();
    void Stopsound();
    void PlayHorn();
    void PlayHorn1();
    void PlayHorn2();
    void UnlockNextLevel();
    void NextLevel();
    void OnCheclLoadLevel();

    static void describe(hr::TypeBuilder<Active_Level>& type);

  protected:
    void onCreate() override;
};

}  // namespace hillrace
