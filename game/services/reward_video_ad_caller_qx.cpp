/*
 * Grants coins for a rewarded advert. CallRewardedVideo asks the ad manager and passes a callback
 * that leads to VideoWatches, where RewardInteger picks the grant; CallRewardedVideoLovin takes
 * the same route. Standard exceptions in either step end in GeneralScript::report, so a failed
 * request or grant does not reach the caller.
 */
#include "game/services/reward_video_ad_caller_qx.h"

#include <stdexcept>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/race/bubble_load.h"
#include "game/race/coin_update.h"
#include "game/services/ads_manager.h"
#include "game/services/general_script.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace hillrace {

void RewardVideoAdCaller_Qx::describe(hr::TypeBuilder<RewardVideoAdCaller_Qx>& type) {
    type.HR_FIELD(RewardInteger)
        .HR_OPERATION(CallRewardedVideo)
        .HR_OPERATION(CallRewardedVideoLovin)
        .HR_OPERATION(VideoWatches);
}

void RewardVideoAdCaller_Qx::onEnable() {
    if (!AdsManager::servesAdverts()) gameObject().setActive(false);
}

void RewardVideoAdCaller_Qx::CallRewardedVideo() {
    try {
        AdsManager* manager = AdsManager::instance.get();
        if (!manager) throw std::runtime_error("no ad manager is registered");
        hr::Ref<RewardVideoAdCaller_Qx> self(this);
        // If the button is gone when the reward comes, the callback finds no object and nothing is
        // granted.
        manager->ShowRewardedAdsBoth([self] {
            if (RewardVideoAdCaller_Qx* caller = self.get()) caller->VideoWatches();
        });
    } catch (const std::exception& e) {
        GeneralScript::report(e);
    }
}

void RewardVideoAdCaller_Qx::CallRewardedVideoLovin() {
    CallRewardedVideo();
}

void RewardVideoAdCaller_Qx::VideoWatches() {
    try {
        SavedData saved(engine().preferences());
        switch (RewardInteger) {
            case 0: {
                // Granted before the display is looked up, so a missing display is reported but
                // the coins stay.
                saved.grant(kRewardCoins);
                Coin_Update* display = Coin_Update::instance.get();
                if (!display) throw std::runtime_error("no coin display to refresh");
                display->OnCheckCoiUpdate();
                break;
            }
            case 1:
                saved.grant(kRewardCoins);
                break;
            case 2: {
                // Looked up before granting, because this screen holds the amount; without it
                // nothing is granted.
                BubbleLoad* bubble = BubbleLoad::instance.get();
                if (!bubble) throw std::runtime_error("no level-complete screen to double");
                int raceCoins = bubble->_coinCount1;
                engine().log().info("before :" + std::to_string(saved.getInt(keys::kCoins)));
                saved.grant(raceCoins);
                // With 120 race coins and no earlier doubling, the save is granted 120 and
                // doubledCoins goes from 0 to 120, while _coinCount1 keeps the race's own amount.
                bubble->doubledCoins = hr::addSaturating(bubble->doubledCoins, raceCoins);
                engine().log().info("After :" + std::to_string(saved.getInt(keys::kCoins)));
                if (auto* button = gameObject().getComponent<hr::Button>()) button->interactable = false;
                bubble->showRaceCoins();
                break;
            }
            // A kind other than 0, 1 or 2 grants nothing and reports nothing.
            default:
                break;
        }
    } catch (const std::exception& e) {
        GeneralScript::report(e);
    }
}

}  // namespace hillrace
