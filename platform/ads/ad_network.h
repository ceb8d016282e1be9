#pragma once
// A back end of the ads service: it answers initialisation and loads, and shows what is on the screen.
// Both back ends show the adverts the same way, in screens made from the templates the settings name
// (ad_screens.h): the local network runs their clocks (the interstitial's close delay, the rewarded
// countdown) and raises impressions itself, while under the scripted one a script raises every event.

#include <cstdint>

#include "platform/ads/ad_record.h"
#include "platform/ads/ad_screens.h"

namespace hr {

class AdsService;
class Engine;

class AdNetwork {
  public:
    AdNetwork(Engine& engine, AdsService& service, bool timedScreens);
    virtual ~AdNetwork() = default;

    virtual AdBackEnd backEnd() const = 0;
    // Initialisation was asked for: answer with AdsService::initializationComplete.
    virtual void initialize() = 0;
    // A load began (or began again): answer with AdsService::completeLoad.
    virtual void loadBegun(const AdRecord& record) = 0;
    // The service's frame update, in seconds of real time.
    virtual void frame(float realDelta) { (void)realDelta; }

    // What is on the screen changed: a banner was shown, hidden or loaded, a full-screen ad began or
    // ended its show, a reward was earned.
    void changed(const AdRecord& record) { screens_.update(record); }
    void removed(uint64_t id) { screens_.remove(id); }
    AdScreens& screens() { return screens_; }

  protected:
    AdsService& service_;
    AdScreens screens_;
};

}  // namespace hr
