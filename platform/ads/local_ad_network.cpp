/*
 * Plays the part of an ad server with countdowns in real seconds. initialize() and loadBegun() set
 * the countdowns, frame() runs them down, and each load that comes due is decided by answer() and
 * handed to the service through completeLoad().
 */
#include "platform/ads/local_ad_network.h"

#include <vector>

#include "platform/ads/ads_service.h"

namespace hr {

LocalAdNetwork::LocalAdNetwork(Engine& engine, AdsService& service, uint64_t seed)
    : AdNetwork(engine, service, true), random_(seed ^ 0x5eedad5ull) {}

void LocalAdNetwork::initialize() {
    initializing_ = service_.settings().initializeSeconds;
}

void LocalAdNetwork::loadBegun(const AdRecord& record) {
    const AdNetworkSettings& settings = service_.settings();
    std::uniform_real_distribution<float> span(settings.loadSecondsMin, settings.loadSecondsMax);
    // A load begun again replaces the one under way.
    loading_[record.id] = span(random_);
}

// An empty result means the load succeeds. Live units are looked up before test units, so a test
// unit is refused here only if it is not listed as live too.
std::optional<AdError> LocalAdNetwork::answer(const AdRecord& record) {
    const AdNetworkSettings& settings = service_.settings();
    if (record.unitId == settings.testUnit(record.format())) return std::nullopt;
    auto live = settings.liveUnits.find(record.unitId);
    if (live == settings.liveUnits.end()) {
        if (settings.isTestUnit(record.unitId))
            return AdError{"Ad unit " + record.unitId + " is a test unit of another format."};
        return AdError{"Ad unit " + record.unitId + " is not known to the local ad network."};
    }
    if (live->second != record.format()) {
        return AdError{"Ad unit " + record.unitId + " serves " + std::string(enumName(live->second)) +
                       " adverts, not " + std::string(enumName(record.format())) + "."};
    }
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    // With a fill rate of 0.75, a draw of 0.5 fills and one of 0.8 does not.
    if (chance(random_) >= settings.liveFillRate) return AdError{"No fill."};
    return std::nullopt;
}

void LocalAdNetwork::frame(float realDelta) {
    if (initializing_ >= 0) {
        initializing_ -= realDelta;
        // Going below zero also marks the countdown as idle, so completion is reported once per
        // initialize().
        if (initializing_ < 0)
            service_.initializationComplete(InitializationStatus{"local ad network", true});
    }
    // Completion waits until the walk is over, because a load begun in response would change
    // loading_ during the iteration.
    std::vector<uint64_t> due;
    for (auto it = loading_.begin(); it != loading_.end();) {
        const AdRecord* record = service_.record(it->first);
        if (!record || record->stage != AdStage::Loading) {
            it = loading_.erase(it);
            continue;
        }
        it->second -= realDelta;
        if (it->second <= 0) {
            due.push_back(it->first);
            it = loading_.erase(it);
        } else {
            ++it;
        }
    }
    for (uint64_t id : due) {
        // Looked up again, since completing an earlier load may have removed this advert.
        const AdRecord* record = service_.record(id);
        if (record) service_.completeLoad(id, answer(*record));
    }
}

}  // namespace hr
