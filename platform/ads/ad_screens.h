#pragma once
// The adverts on the screen: each banner that is shown and each full-screen advert during its show is
// a copy of the screen template the settings name for its slot, kept across scene loads, drawn over
// every canvas of the game (the templates' canvases sort above them) and taking the pointers that land
// on it. A banner's frame is placed at its position and sized from its density-independent pixels at
// the settings' canvas units per dp, so banners scale with the canvas. While the top banner shows, the
// game's canvases lay out below it, as an app's screens do below a banner view.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/ads/ad_network_settings.h"
#include "platform/ads/ad_record.h"
#include "platform/engine/object.h"

namespace hr {

class AdScreen;
class Engine;

class AdScreens {
  public:
    AdScreens(Engine& engine, const AdNetworkSettings& settings, bool timed)
        : engine_(engine), settings_(settings), timed_(timed) {}
    ~AdScreens();
    AdScreens(const AdScreens&) = delete;
    AdScreens& operator=(const AdScreens&) = delete;

    // Brings the screen of an advert in line with its record.
    void update(const AdRecord& record);
    void remove(uint64_t id);
    // The screen of an advert, while it has one.
    AdScreen* screenOf(uint64_t id) const;

  private:
    AdScreen* open(const AdRecord& record);
    // The visible top banner holds the top strip of the screen: the game's canvases lay out below it.
    void holdTopStrip(const AdRecord& record, bool held);

    Engine& engine_;
    const AdNetworkSettings& settings_;
    bool timed_;
    std::map<uint64_t, Ref<GameObject>> open_;
    std::set<AdSlot> missingTemplates_;
    uint64_t topStripHolder_ = 0;
};

}  // namespace hr
