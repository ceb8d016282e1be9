#pragma once
// The connectivity wait the privacy panel starts: a second after it begins, and every 11 s while the
// network stays unreachable, it looks at the network; once reachable it runs InitlizeAdNetworks, which
// takes no action (the ad manager starts the ads service on its own).

#include "platform/engine/component.h"

namespace hillrace {

class AdsInitilizer final : public hr::Component {
    HR_COMPONENT(AdsInitilizer)
  public:
    static inline hr::Ref<AdsInitilizer> instance;

    void CallAdsNow();
    void InitlizeAdNetworks();
    hr::Routine CallAds();

    // How many times the loop has looked at the network, for the console.
    int checks() const { return checks_; }

    static void describe(hr::TypeBuilder<AdsInitilizer>& type);

  protected:
    void onCreate() override { instance = this; }

  private:
    int checks_ = 0;
};

}  // namespace hillrace
