/*
 * Polls the network through a routine that starts a fresh copy of itself until the network is
 * reachable. CallAdsNow begins the chain, and each call begins one of its own, all adding to the
 * same checks_ counter.
 */
#include "game/services/ads_initilizer.h"

#include "game/services/general_script.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

void AdsInitilizer::describe(hr::TypeBuilder<AdsInitilizer>& type) {
    type.HR_STATIC_FIELD(instance)
        .readOnly("checks", [](const AdsInitilizer& a) { return a.checks(); })
        .HR_OPERATION(CallAdsNow)
        // The sequence itself, begun as the privacy panel begins it.
        .operation("CallAds", &AdsInitilizer::CallAdsNow)
        .HR_OPERATION(InitlizeAdNetworks);
}

void AdsInitilizer::CallAdsNow() {
    startRoutine(CallAds(), "CallAds");
}

void AdsInitilizer::InitlizeAdNetworks() {}

hr::Routine AdsInitilizer::CallAds() {
    co_await hr::waitRealtime(1.0);
    try {
        // Counted before the look, so a look that throws counts as well.
        ++checks_;
        const auto* device = engine().subsystem<hr::Device>();
        if (device && device->reachability() != hr::NetworkReachability::NotReachable) {
            InitlizeAdNetworks();
            co_return;
        }
    } catch (const std::exception& e) {
        GeneralScript::report(e);
    }
    // A thrown error and an unreachable network both arrive here. These 10 s and the 1 s at the
    // head of the next run make up the 11 s between looks.
    co_await hr::waitRealtime(10.0);
    startRoutine(CallAds(), "CallAds");
}

}  // namespace hillrace
