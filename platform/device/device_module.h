#pragma once
// The device module's face: the device services (data folder, reachability, ping, vibration, screen
// sleep, memory size, web addresses) and their console command.
//
// `device` prints {"device":{"reachability":..,"memoryMegabytes":..,"screenKeptAwake":..,
// "vibrations":..,"rumbles":..,"lastOpenedAddress":..}}.

#include <filesystem>

#include "platform/engine/module.h"

namespace hr {

class DeviceModule final : public Module {
  public:
    explicit DeviceModule(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

    void start(Engine& engine) override;
    void addCommands(Console& console) override;

  private:
    std::filesystem::path dataFolder_;
};

}  // namespace hr
