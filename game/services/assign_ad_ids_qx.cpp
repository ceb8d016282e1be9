/*
 * Forwards a scene's interstitial and top-banner requests to the registered ad manager, and asks
 * the device to keep the screen awake once created.
 */
#include "game/services/assign_ad_ids_qx.h"

#include "game/services/ads_manager.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

void AssignAdIds_Qx::describe(hr::TypeBuilder<AssignAdIds_Qx>& type) {
    type.HR_STATIC_FIELD(instance)
        .HR_FIELD(moreGames)
        .HR_FIELD(rates_us)
        .HR_FIELD(privacypolicy)
        .HR_FIELD(bannerimage)
        .HR_OPERATION(CallInterstitialAd)
        .HR_OPERATION(ShowBanner)
        .HR_OPERATION(HideBanner);
}

void AssignAdIds_Qx::onCreate() {
    // Assigned unconditionally, so the component created last replaces any earlier one.
    instance = this;
    if (auto* device = engine().subsystem<hr::Device>()) device->setScreenKeptAwake(true);
}

void AssignAdIds_Qx::CallInterstitialAd() {
    // Without a registered manager the request is silently dropped, so callers need no check; the
    // banner operations below do the same.
    if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
}

void AssignAdIds_Qx::ShowBanner() {
    if (AdsManager::instance) AdsManager::instance->ShowBannerTop();
}

void AssignAdIds_Qx::HideBanner() {
    if (AdsManager::instance) AdsManager::instance->HideBannerAdTop();
}

}  // namespace hillrace
