/*
 * Forwards a full-screen advert's calls to the ads service by id, and keeps the object entered in
 * the service's handles_ under that id from construction until destroy().
 */
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/ads_service.h"

namespace hr {

FullScreenAd::FullScreenAd(AdsService& service, uint64_t id) : service_(&service), id_(id) {
    service.handles_[id] = this;
}

FullScreenAd::~FullScreenAd() {
    destroy();
}

// Still asks the service after destroy(), unlike the other queries. Interstitial1 is also the
// answer when there is no record, so it does not prove that the advert exists.
AdSlot FullScreenAd::slot() const {
    const AdsService* service = service_.get();
    const AdRecord* record = service ? service->record(id_) : nullptr;
    return record ? record->slot : AdSlot::Interstitial1;
}

bool FullScreenAd::canShowAd() const {
    const AdsService* service = service_.get();
    return service && !destroyed_ && service->canShow(id_);
}

void FullScreenAd::show() {
    show(nullptr);
}

void FullScreenAd::show(std::function<void(const AdReward&)> onEarned) {
    if (AdsService* service = service_.get(); service && !destroyed_) service->show(id_, std::move(onEarned));
}

void FullScreenAd::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (AdsService* service = service_.get()) {
        // Taken out of the table first, so the service cannot reach this object through it while
        // dropping the advert.
        service->handles_.erase(id_);
        service->destroy(id_);
    }
}

std::string FullScreenAd::responseInfo() const {
    const AdsService* service = service_.get();
    const AdRecord* record = service && !destroyed_ ? service->record(id_) : nullptr;
    return record ? record->responseInfo : std::string();
}

}  // namespace hr
