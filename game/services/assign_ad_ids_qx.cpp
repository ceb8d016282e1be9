#include "game/services/assign_ad_ids_qx.h"

#include "game/services/ads_manager.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

void AssignAdIds_Qx::describe(hr::TypeBuilder<AssignAdIds_Qx>& type) {
    type.staticField("instance", &AssignAdIds_Qx::instance)
        .field("moreGames", &AssignAdIds_Qx::moreGames)
        .field("rates_us", &AssignAdIds_Qx::rates_us)
        .field("privacypolicy", &AssignAdIds_Qx::privacypolicy)
        .field("bannerimage", &AssignAdIds_Qx::bannerimage)
        .operation("CallInterstitialAd", &AssignAdIds_Qx::CallInterstitialAd)
        .operation("ShowBanner", &AssignAdIds_Qx::ShowBanner)
        .operation("HideBanner", &AssignAdIds_Qx::HideBanner);
}

void AssignAdIds_Qx::onCreate() {
    instance = this;
    if (auto* device = engine().subsystem<hr::Device>()) device->setScreenKeptAwake(true);
}

void AssignAdIds_Qx::CallInterstitialAd() {
    if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
}

void AssignAdIds_Qx::ShowBanner() {
    if (AdsManager::instance) AdsManager::instance->ShowBannerTop();
}

void AssignAdIds_Qx::HideBanner() {
    if (AdsManager::instance) AdsManager::instance->HideBannerAdTop();
}

}  // namespace hillrace
