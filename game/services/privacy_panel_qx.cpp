/*
 * Lets the boot go on once the privacy policy is accepted, or holds it behind the panel. onStart
 * takes the accepted path when the saved key is 1 and otherwise shows the panel, leaving
 * AcceptOurPrivacyPolicy to do the release: call the ads initializer, give analytics consent,
 * start the loader and hide the panel.
 */
#include "game/services/privacy_panel_qx.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/services/ads_initilizer.h"
#include "game/services/assign_ad_ids_qx.h"
#include "platform/analytics/analytics.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

void PrivacyPanel_Qx::describe(hr::TypeBuilder<PrivacyPanel_Qx>& type) {
    type.HR_FIELD(PPPanel)
        .HR_FIELD(OnAcceptPolicy)
        .HR_FIELD(loadingHandeler)
        .HR_OPERATION(AcceptOurPrivacyPolicy)
        .HR_OPERATION(VisitWebsite);
}

void PrivacyPanel_Qx::beginWaitForNetwork() {
    if (AdsInitilizer* initializer = AdsInitilizer::instance.get()) initializer->CallAdsNow();
}

void PrivacyPanel_Qx::consent() {
    if (auto* analytics = engine().subsystem<hr::Analytics>()) analytics->setConsent(true);
}

void PrivacyPanel_Qx::onStart() {
    if (SavedData(engine().preferences()).getInt(keys::kPp) == 1) {
        consent();
        beginWaitForNetwork();
        OnAcceptPolicy.invoke(engine());
        if (loadingHandeler) loadingHandeler->OnCheckStart();
        if (PPPanel) PPPanel->setActive(false);
        return;
    }
    if (PPPanel) PPPanel->setActive(true);
}

void PrivacyPanel_Qx::AcceptOurPrivacyPolicy() {
    beginWaitForNetwork();
    // Saved so that onStart finds 1 at the next launch and does not ask again.
    SavedData(engine().preferences()).setInt(keys::kPp, 1);
    consent();
    if (loadingHandeler) loadingHandeler->OnCheckStart();
    if (PPPanel) PPPanel->setActive(false);
}

void PrivacyPanel_Qx::VisitWebsite() {
    AssignAdIds_Qx* facade = AssignAdIds_Qx::instance.get();
    auto* device = engine().subsystem<hr::Device>();
    // The address comes from the registered AssignAdIds_Qx; without it or a device the press does
    // nothing.
    if (facade && device) device->openWebAddress(facade->privacypolicy);
}

}  // namespace hillrace
