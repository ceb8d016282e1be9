#pragma once
// What the ads service keeps of one advert, from the moment it is made or asked for until it is
// destroyed: a banner view, or a full-screen load and the ad object it brings. The back ends and the
// console read records; only the service changes them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/ad_network_settings.h"
#include "platform/ads/ad_types.h"

namespace hr {

class FullScreenAd;

enum class AdStage { Empty, Loading, Loaded, Failed, Showing, Used };

// What happens to an advert on the screen. Closed and FailedToOpen end a show.
enum class AdEvent { Impression, Clicked, Closed, FailedToOpen, EarnedReward };

struct AdRecord {
    uint64_t id = 0;
    AdSlot slot = AdSlot::BannerTop;
    std::string unitId;
    AdRequest request;
    AdStage stage = AdStage::Empty;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool shown = false;  // a banner view's own show or hide
    bool test = false;   // served by a test unit: the advert says so
    std::string responseInfo;
    const HouseAdvert* creative = nullptr;
    // A full-screen load's completion.
    std::function<void(std::unique_ptr<FullScreenAd>, std::optional<AdError>)> loaded;
    // The running show's reward callback.
    std::function<void(const AdReward&)> earned;
    bool rewardEarned = false;

    AdFormat format() const { return formatOf(slot); }
    bool isBanner() const { return format() == AdFormat::Banner; }
    // A banner view that has loaded, or an ad object not yet shown.
    bool ready() const { return stage == AdStage::Loaded; }
    // A banner the player sees, or a full-screen ad on the screen.
    bool visible() const {
        return isBanner() ? shown && stage == AdStage::Loaded : stage == AdStage::Showing;
    }
    // The service holds an advert for it: a banner view, or a full-screen ad that has loaded.
    bool exists() const { return isBanner() || (stage != AdStage::Loading && stage != AdStage::Empty); }
};

}  // namespace hr
