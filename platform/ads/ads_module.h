#pragma once
// The ads module's face: the ads service with its two back ends, the screen adverts are shown in
// (AdScreen), and the console command `ads`, which drives the scripted back end and reports:
//
//   ads init ok|none                 the pending initialisation completes with a status, or without one
//   ads analytics available|REASON   the oldest pending analytics dependency check completes
//   ads load FORMAT ok|fail          the oldest pending load of FORMAT completes with an ad or an error
//   ads event FORMAT impression|click|close|fail-open|reward
//                                    that event on the advert shown in FORMAT
//   ads reachability none|carrier|lan, ads memory MB
//                                    what the device module reports from now on
//   ads foreground, ads background   the app-state notifier reports the change (the window's focus)
//   ads clock +SECONDS               the local date and time moves on
//   ads state                        {"ads":{FORMAT:{"exists":B,"ready":B,"visible":B,"pendingLoads":N},
//                                    ...},"events":[NAME,...]} with every analytics event of the run
//
// FORMAT is banner-top, banner-rect, banner-left, interstitial1, interstitial2, rewarded,
// rewarded-interstitial or app-open. init and load need the scripted back end.

#include "platform/ads/ad_types.h"
#include "platform/engine/module.h"

namespace hr {

class AdsModule final : public Module {
  public:
    // `backEnd` is the run's choice (--ads); Off runs without adverts.
    explicit AdsModule(AdBackEnd backEnd = AdBackEnd::Automatic) : backEnd_(backEnd) {}

    void registerTypes(TypeRegistry& types) override;
    // Reads assets/ad_network.json; throws DataError when it is malformed. Starts after the device,
    // analytics and user-interface modules it uses.
    void start(Engine& engine) override;
    void addCommands(Console& console) override;

  private:
    AdBackEnd backEnd_;
};

}  // namespace hr
