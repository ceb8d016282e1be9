/*
 * Runs two endless timers beside a set of button handlers that work independently of each other.
 * The handlers for web pages take their address from the shared AssignAdIds_Qx instance and do
 * nothing with it when there is none. Three handlers store the same privacy flag, so any of them
 * settles it.
 */
#include "game/menus/main_page.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/load_scene.h"
#include "game/services/assign_ad_ids_qx.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

void Main_Page::describe(hr::TypeBuilder<Main_Page>& type) {
    type.HR_FIELD(horn)
        .HR_OPERATION(OnClickPlayBtn)
        .HR_OPERATION(OnClickMore_Game)
        .HR_OPERATION(OnClickRate_Us)
        .HR_OPERATION(Vist_Web)
        .HR_OPERATION(OnclickAccept)
        .HR_OPERATION(privacy_policyFunction)
        .HR_OPERATION(OnclickLater)
        .HR_OPERATION(OnClickNo)
        .HR_OPERATION(OnExit)
        .HR_OPERATION(OnClickyes);
}

void Main_Page::onStart() {
    if (AssignAdIds_Qx::instance) AssignAdIds_Qx::instance->ShowBanner();
    startRoutine(vehicle_Load(), "vehicle_Load");
    startRoutine(hornplay(), "hornplay");
}

// The wait comes first, so the load is asked for 150 s after the start; should it be refused, the
// loop asks again 150 s later.
hr::Routine Main_Page::vehicle_Load() {
    for (;;) {
        co_await hr::wait(150.0);
        engine().loadSceneAsync("New_Menu");
    }
}

hr::Routine Main_Page::hornplay() {
    for (;;) {
        co_await hr::wait(15.0);
        if (horn) horn->Play();
    }
}

void Main_Page::OnClickPlayBtn() {
    // A double click must not start two loads.
    if (leaving_) return;
    // Nothing in this class sets it back, so Play works once for each page object.
    leaving_ = true;
    startRoutine(loadAfterLeadIn(engine(), "Map_Setting"), "OnClickPlayBtn");
}

// An address left empty, or a platform without a device subsystem, makes the button do nothing.
void Main_Page::open(const std::string& address) {
    if (address.empty()) return;
    if (auto* device = engine().subsystem<hr::Device>()) device->openWebAddress(address);
}

void Main_Page::OnClickMore_Game() {
    if (AssignAdIds_Qx::instance) open(AssignAdIds_Qx::instance->moreGames);
}

void Main_Page::OnClickRate_Us() {
    if (AssignAdIds_Qx::instance) open(AssignAdIds_Qx::instance->rates_us);
}

void Main_Page::Vist_Web() {
    if (AssignAdIds_Qx::instance) open(AssignAdIds_Qx::instance->privacypolicy);
    // Stored whether or not a page could be opened.
    SavedData(engine().preferences()).setInt(keys::kPrivacyPolicy, 1);
}

void Main_Page::OnclickAccept() {
    SavedData(engine().preferences()).setInt(keys::kPrivacyPolicy, 1);
}

void Main_Page::privacy_policyFunction() {
    SavedData(engine().preferences()).setInt(keys::kPrivacyPolicy, 1);
}

// The scene's buttons close the privacy and exit panels; these have nothing of their own to do.
void Main_Page::OnclickLater() {}
void Main_Page::OnClickNo() {}

// Leaving takes two steps: this one only asks for the interstitial, and OnClickyes does the
// quitting.
void Main_Page::OnExit() {
    if (AssignAdIds_Qx::instance) AssignAdIds_Qx::instance->CallInterstitialAd();
}

void Main_Page::OnClickyes() {
    engine().requestQuit();
}

}  // namespace hillrace
