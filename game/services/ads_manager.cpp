#include "game/services/ads_manager.h"

#include "platform/engine/engine.h"

namespace hillrace {

void AdsManager::describe(hr::TypeBuilder<AdsManager>& type) {
    type.HR_STATIC_FIELD(instance)
        .HR_OPERATION(ShowBannerTop)
        .HR_OPERATION(HideBannerAdTop)
        .HR_OPERATION(ShowMediumBanner)
        .HR_OPERATION(HideMediumBannerEvent)
        .HR_OPERATION(ShowInterstitialAd);
}

// No advert platform is wired yet: the requests are noted in the log so a session shows where they fall.
void AdsManager::ShowBannerTop() {
    engine().log().info("ads: top banner requested");
}
void AdsManager::HideBannerAdTop() {
    engine().log().info("ads: top banner hidden");
}
void AdsManager::ShowMediumBanner() {
    engine().log().info("ads: centre banner requested");
}
void AdsManager::HideMediumBannerEvent() {
    engine().log().info("ads: centre banner hidden");
}
void AdsManager::ShowInterstitialAd() {
    engine().log().info("ads: interstitial requested");
}
void AdsManager::ShowRewardedAdsBoth(std::function<void()> onReward) {
    (void)onReward;
    engine().log().info("ads: rewarded video requested");
}

}  // namespace hillrace
