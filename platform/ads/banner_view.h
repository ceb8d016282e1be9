#pragma once
// A banner view of the ads service: made with a unit id, a size and a position, loaded with a request,
// shown and hidden. A view that is shown before its advert has loaded shows it once it has. Destroying
// the view (or the handle) takes it off the screen for good.

#include <cstdint>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/engine/ref.h"

namespace hr {

class AdsService;

class BannerView {
  public:
    BannerView(AdsService& service, uint64_t id);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    uint64_t id() const { return id_; }
    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();
    bool destroyed() const { return destroyed_; }
    bool loaded() const;
    bool shown() const;
    const std::string& unitId() const;

  private:
    Ref<AdsService> service_;
    uint64_t id_;
    bool destroyed_ = false;
};

}  // namespace hr
