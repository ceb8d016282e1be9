/*
 * Forwards a banner handle's calls to the ads service by id, and answers queries from the
 * service's record for that id. The handle keeps no copy of the stage, the shown flag or the unit
 * id. After destroy(), or with no service to reach, commands do nothing and queries answer false
 * or an empty id.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/ads_service.h"

namespace hr {

namespace {
// unitId() returns a reference, so its empty answer must outlive the call.
const std::string kNoUnit;
}

BannerView::BannerView(AdsService& service, uint64_t id) : service_(&service), id_(id) {}

BannerView::~BannerView() {
    destroy();
}

void BannerView::loadAd(const AdRequest& request) {
    if (AdsService* service = service_.get(); service && !destroyed_) service->loadBanner(id_, request);
}

void BannerView::show() {
    if (AdsService* service = service_.get(); service && !destroyed_) service->setBannerShown(id_, true);
}

void BannerView::hide() {
    if (AdsService* service = service_.get(); service && !destroyed_) service->setBannerShown(id_, false);
}

void BannerView::destroy() {
    if (destroyed_) return;
    // Set before the service is called, so a call back into this view finds it already destroyed.
    destroyed_ = true;
    if (AdsService* service = service_.get()) service->destroy(id_);
}

bool BannerView::loaded() const {
    const AdsService* service = service_.get();
    const AdRecord* record = service && !destroyed_ ? service->record(id_) : nullptr;
    return record && record->stage == AdStage::Loaded;
}

bool BannerView::shown() const {
    const AdsService* service = service_.get();
    const AdRecord* record = service && !destroyed_ ? service->record(id_) : nullptr;
    return record && record->shown;
}

const std::string& BannerView::unitId() const {
    const AdsService* service = service_.get();
    const AdRecord* record = service && !destroyed_ ? service->record(id_) : nullptr;
    return record ? record->unitId : kNoUnit;
}

}  // namespace hr
