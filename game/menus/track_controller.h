#pragma once
// The map screen: one lock overlay per map (its name is the map's unlock key), coin purchase of locked
// maps, a not-enough-coins panel that grants coins, and the choice of an unlocked map, which records the
// map number and opens the level screen. A map whose race is not in this build yet shows its "coming
// soon" badge: it can be bought, not played.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text.h"

namespace hillrace {

class Track_Controller final : public hr::Component {
    HR_COMPONENT(Track_Controller)
  public:
    std::vector<hr::Ref<hr::GameObject>> track;
    std::vector<int> track_price;
    hr::Ref<hr::GameObject> Purchased_Track;
    hr::Ref<hr::Text> coinprice;
    int watchAddCoinsAllocated = 0;
    hr::Ref<hr::ParticleSystem> pur;
    hr::Ref<hr::GameObject> loading;
    // Per map, in map order: its race scene, the label that shows its price and its "coming soon" badge.
    std::vector<std::string> trackScene;
    std::vector<hr::Ref<hr::Text>> priceText;
    std::vector<hr::Ref<hr::GameObject>> comingSoon;

    void OnCheckTrack(int id);
    void OnCheckBuy(int id);
    void watch_add_toBuy_coins();
    void WatchAdd_buyTrack_callbackFun();

    static void describe(hr::TypeBuilder<Track_Controller>& type);

  protected:
    void onEnable() override;

  private:
    bool unlocked(size_t id) const;
    bool playable(size_t id) const;
    void showCoins();
};

}  // namespace hillrace
