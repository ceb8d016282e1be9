#pragma once
// The analytics module's face: the analytics service (events to a JSON-lines file in the data folder,
// after consent). Its console side is part of the ads module's `ads` command (`ads analytics`, and the
// events listed by `ads state`).

#include <filesystem>

#include "platform/engine/module.h"

namespace hr {

class AnalyticsModule final : public Module {
  public:
    explicit AnalyticsModule(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

    // Starts after the device module, whose clock it reads.
    void start(Engine& engine) override;

  private:
    std::filesystem::path dataFolder_;
};

}  // namespace hr
