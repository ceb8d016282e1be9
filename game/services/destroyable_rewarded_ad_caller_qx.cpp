/*
 * Keeps an item's button locked until a rewarded advert has been earned. onEnable decides from the
 * saved key and the ad manager whether the lock stays. CallRewardedVideo opens the popup and wires
 * its button to OnCheckCallButton, which asks the ad manager for the advert; the reward callback
 * ends in VideoWatches, which undoes the lock. Standard exceptions in these steps are caught and
 * passed to GeneralScript::report.
 */
#include "game/services/destroyable_rewarded_ad_caller_qx.h"

#include <stdexcept>

#include "game/data/saved_data.h"
#include "game/services/ads_manager.h"
#include "game/services/general_script.h"
#include "platform/engine/engine.h"

namespace hillrace {

void DestroyableRewardedAdCaller_Qx::describe(hr::TypeBuilder<DestroyableRewardedAdCaller_Qx>& type) {
    type.HR_FIELD(Popup)
        .HR_FIELD(VideoCall)
        .HR_OPERATION(CallRewardedVideo)
        .HR_OPERATION(OnCheckCallButton)
        .HR_OPERATION(VideoWatches);
}

// Null both when the lock has no parent and when the parent has no button, so callers test the
// result.
hr::Button* DestroyableRewardedAdCaller_Qx::parentButton() const {
    hr::GameObject* parent = gameObject().parent();
    return parent ? parent->getComponent<hr::Button>() : nullptr;
}

void DestroyableRewardedAdCaller_Qx::onEnable() {
    try {
        hr::Button* button = parentButton();
        // Unlocked on an earlier visit, or a run without adverts, where no video could ever open it:
        // the lock goes and the screen that owns the item sets its button by the player's progress.
        if (SavedData(engine().preferences()).getInt(gameObject().name()) != 0 ||
            !AdsManager::servesAdverts()) {
            if (!button) return;
            button->interactable = false;
            engine().destroy(gameObject());
            return;
        }
        if (button) button->interactable = false;
    } catch (const std::exception& e) {
        GeneralScript::report(e);
    }
}

void DestroyableRewardedAdCaller_Qx::CallRewardedVideo() {
    try {
        if (Popup) Popup->setActive(true);
        // One more listener on every call, as the popup's button has always had them.
        if (hr::Button* start = VideoCall.get())
            start->onClick.calls.push_back(hr::EventCall{
                hr::Ref<hr::GameObject>(gameObject()), std::string(kTypeName), "OnCheckCallButton", nullptr});
    } catch (const std::exception& e) {
        GeneralScript::report(e);
    }
}

void DestroyableRewardedAdCaller_Qx::OnCheckCallButton() {
    try {
        AdsManager* manager = AdsManager::instance.get();
        // Caught below: a missing manager is logged and reported, and the lock stays.
        if (!manager) throw std::runtime_error("no ad manager is registered");
        hr::Ref<DestroyableRewardedAdCaller_Qx> self(this);
        // The advert may outlast this object, so the callback holds a reference and checks it
        // rather than using a bare this.
        manager->ShowRewardedAdsBoth([self] {
            if (DestroyableRewardedAdCaller_Qx* lock = self.get()) lock->VideoWatches();
        });
    } catch (const std::exception& e) {
        engine().log().info("Catch Exception");
        GeneralScript::report(e);
    }
}

void DestroyableRewardedAdCaller_Qx::VideoWatches() {
    try {
        if (Popup) Popup->setActive(false);
        if (hr::Button* button = parentButton()) button->interactable = true;
        // The key is the object's own name, so renaming the object loses the unlock, and locks of
        // the same name share one. It is written before the object is destroyed.
        SavedData(engine().preferences()).setInt(gameObject().name(), 1);
        engine().destroy(gameObject());
    } catch (const std::exception& e) {
        GeneralScript::report(e);
    }
}

}  // namespace hillrace
