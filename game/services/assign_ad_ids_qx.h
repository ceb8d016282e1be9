#pragma once
// The per-scene ad facade: the screens' entry points for an interstitial and the top banner, and the
// addresses of the store, more-games and privacy pages.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hillrace {

class AssignAdIds_Qx final : public hr::Component {
    HR_COMPONENT(AssignAdIds_Qx)
  public:
    static inline hr::Ref<AssignAdIds_Qx> instance;
    std::string moreGames;
    std::string rates_us;
    std::string privacypolicy;
    hr::Ref<hr::GameObject> bannerimage;

    void CallInterstitialAd();
    void ShowBanner();
    void HideBanner();

    static void describe(hr::TypeBuilder<AssignAdIds_Qx>& type);

  protected:
    void onCreate() override;
};

}  // namespace hillrace
