#pragma once
// The scripted back end: nothing completes by itself. A script (the console's `ads` commands) completes
// the initialisation and each load and raises each event; the adverts still show in their screens, so
// a screenshot shows what a player would see.

#include "platform/ads/ad_network.h"

namespace hr {

class ScriptedAdNetwork final : public AdNetwork {
  public:
    ScriptedAdNetwork(Engine& engine, AdsService& service) : AdNetwork(engine, service, false) {}

    AdBackEnd backEnd() const override { return AdBackEnd::Scripted; }
    void initialize() override {}
    void loadBegun(const AdRecord& record) override { (void)record; }
};

}  // namespace hr
