#pragma once
// The local ad network: serves the game's own house adverts in the window. It starts after a short
// while, and each load takes a realistic time (a random span of the settings' load seconds, measured
// in real time). Test units always fill; a live unit fills the settings' share of its loads and
// otherwise answers "No fill."; a unit it does not know, or one asked for another format, is an error.
// The screens run their own clocks (the close delay, the rewarded countdown) and record impressions.

#include <map>
#include <random>

#include "platform/ads/ad_network.h"

namespace hr {

class LocalAdNetwork final : public AdNetwork {
  public:
    LocalAdNetwork(Engine& engine, AdsService& service, uint64_t seed);

    AdBackEnd backEnd() const override { return AdBackEnd::Local; }
    void initialize() override;
    void loadBegun(const AdRecord& record) override;
    void frame(float realDelta) override;

  private:
    std::optional<AdError> answer(const AdRecord& record);

    // Its own random numbers, so adverts never change what the game's seed decides.
    std::mt19937_64 random_;
    float initializing_ = -1;  // seconds left; below 0 when not starting
    std::map<uint64_t, float> loading_;
};

}  // namespace hr
