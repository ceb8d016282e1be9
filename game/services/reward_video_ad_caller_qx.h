#pragma once
// A reward button: it asks the ad manager for a rewarded advert, and when the reward comes grants it by
// its kind: 0, 500 coins and the coin display refreshed; 1, 500 coins; 2, the race's coins once more on
// the level-complete screen (once per appearance of the button). In a run without adverts the button
// hides itself, since its video could never be watched.

#include "platform/engine/component.h"

namespace hillrace {

class RewardVideoAdCaller_Qx final : public hr::Component {
    HR_COMPONENT(RewardVideoAdCaller_Qx)
  public:
    static constexpr int kRewardCoins = 500;

    int RewardInteger = 0;

    void CallRewardedVideo();
    void CallRewardedVideoLovin();
    void VideoWatches();

    static void describe(hr::TypeBuilder<RewardVideoAdCaller_Qx>& type);

  protected:
    void onEnable() override;
};

}  // namespace hillrace
