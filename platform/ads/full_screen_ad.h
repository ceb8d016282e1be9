#pragma once
// A loaded full-screen advert of the ads service (interstitial, rewarded, rewarded interstitial or
// app-open). It can be shown once; the rewarded formats take a callback for the earned reward. Its
// events arrive through the handlers the owner sets. Destroying the object (or the handle) drops it.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/engine/ref.h"

namespace hr {

class AdsService;

class FullScreenAd {
  public:
    FullScreenAd(AdsService& service, uint64_t id);
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    uint64_t id() const { return id_; }
    AdSlot slot() const;
    // Loaded and not shown yet.
    bool canShowAd() const;
    void show();
    void show(std::function<void(const AdReward&)> onEarned);
    void destroy();
    // Who served the advert, as text.
    std::string responseInfo() const;

    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onFullScreenContentClosed;
    std::function<void(const AdError&)> onFullScreenContentFailed;

  private:
    Ref<AdsService> service_;
    uint64_t id_;
    bool destroyed_ = false;
};

}  // namespace hr
