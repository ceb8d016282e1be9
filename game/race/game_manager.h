/*
 * Holds the shared state of one race, its texts, slider, coin count and end flags, which the
 * level's records and the pause menu read directly.
 */
#pragma once
// The race manager: the finish distance, the distance covered, the running coin balance and the finish.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hillrace {

class StartPoint;

class GameManager final : public hr::Component {
    HR_COMPONENT(GameManager)
  public:
    hr::Ref<hr::Text> DistanceTXT;
    hr::Ref<hr::Text> CoinTXT;
    hr::Ref<hr::Slider> DitanceSlider;
    hr::Ref<hr::GameObject> player;
    bool Started = false;
    // LevelRecord polls this: once true, race steps stop counting and the records may be written.
    bool Finished = false;
    int Coins = 0;
    hr::Ref<hr::AudioSource> coinSound;
    hr::Ref<hr::GameObject> youWinMenu;
    int targetDistance = 0;
    // The member hides the type of the same name inside this class, hence the qualified
    // hillrace::StartPoint.
    hr::Ref<hillrace::StartPoint> StartPoint;
    hr::Ref<hr::AudioSource> brake;
    bool Is_Menu = false;
    float DistanceTemp = 0.0f;

    void CoinDistance();
    void AddCoin(int value);
    void TakeCoins();

    static void describe(hr::TypeBuilder<GameManager>& type);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    hr::Routine openingSequence();
    hr::Routine undoCoinPulse();
};

}  // namespace hillrace
