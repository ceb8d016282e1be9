#pragma once
// The ad manager's class-wide entry points that the race and menu screens call. The manager itself (its
// ads platform, banners, full-screen formats and analytics) comes with the ads work; until a scene holds
// one, `instance` stays empty and every caller skips its request.

#include <functional>

#include "platform/engine/component.h"

namespace hillrace {

class AdsManager final : public hr::Component {
    HR_COMPONENT(AdsManager)
  public:
    static inline hr::Ref<AdsManager> instance;

    void ShowBannerTop();
    void HideBannerAdTop();
    void ShowMediumBanner();
    void HideMediumBannerEvent();
    void ShowInterstitialAd();
    void ShowRewardedAdsBoth(std::function<void()> onReward);

    static void describe(hr::TypeBuilder<AdsManager>& type);
};

}  // namespace hillrace
