/*
 * Passes a request for an interstitial on to the scene's ad facade, from onEnable or from a
 * button. A missing device subsystem counts as no network, and a scene without a facade ignores
 * the request.
 */
#include "game/services/ads_caller_qx.h"

#include "game/services/assign_ad_ids_qx.h"
#include "game/services/general_script.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

void AdsCaller_Qx::describe(hr::TypeBuilder<AdsCaller_Qx>& type) {
    type.HR_OPERATION(CallingAdsThroughAssignIds);
}

void AdsCaller_Qx::onEnable() {
    // An exception here is reported and goes no further, so it cannot upset the activation of the
    // object.
    try {
        CallingAdsThroughAssignIds();
    } catch (const std::exception& e) {
        GeneralScript::report(e);
    }
}

void AdsCaller_Qx::CallingAdsThroughAssignIds() {
    const auto* device = engine().subsystem<hr::Device>();
    if (!device || device->reachability() == hr::NetworkReachability::NotReachable) return;
    if (AssignAdIds_Qx* facade = AssignAdIds_Qx::instance.get()) facade->CallInterstitialAd();
}

}  // namespace hillrace
