#pragma once
// The device services the game calls: network reachability, ping, vibration, keeping the screen
// awake, the memory size, the local date and time, opening a web address, and the data folder. Safe
// headless: nothing here needs a window, and a headless run opens no browser (it logs and remembers the
// address instead).
//
// Scripts stand in for another device: they can say what the network and the memory are from now on,
// and move the local clock on (the ads module's console commands do).
//
// Components reach it as engine().subsystem<Device>(). Screenshots are the render module's.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/network_reachability.h"
#include "platform/device/ping.h"
#include "platform/engine/engine.h"

namespace hr {

class Device final : public Subsystem {
  public:
    Device(Engine& engine, std::filesystem::path dataFolder);

    NetworkReachability reachability() const {
        return simulatedReachability_ ? *simulatedReachability_ : probeNetworkReachability();
    }
    // From now on reachability() answers this; nothing goes back to probing the machine.
    void simulateReachability(NetworkReachability reachability) { simulatedReachability_ = reachability; }
    // Sends one echo; poll the result once a frame. A ping that cannot be sent is logged.
    Ping ping(std::string_view ipv4Address);

    // Desktop machines have no vibration motor: this counts the call and rumbles every connected game
    // controller that can (a short, strong pulse), or says once in the log that nothing could shake.
    void vibrate();
    int vibrationCount() const { return vibrations_; }
    // How many controller rumbles the calls have started.
    int rumbleCount() const { return rumbles_; }

    // Keeps the screen from dimming or locking while the game runs (the screen saver off), or lets it.
    // On by default, as SDL has it; applied as soon as there is a window.
    void setScreenKeptAwake(bool keepAwake);
    bool screenKeptAwake() const { return keepScreenAwake_; }

    // Physical memory in megabytes; 0 when the system does not say.
    int systemMemoryMegabytes() const;
    // From now on systemMemoryMegabytes() answers this (not below 0).
    void simulateSystemMemory(int megabytes);

    using Clock = std::chrono::system_clock;
    // The local date and time: the system's clock, moved on by what advanceLocalTime added.
    Clock::time_point localTime() const { return Clock::now() + clockOffset_; }
    void advanceLocalTime(std::chrono::seconds by) { clockOffset_ += by; }
    // How far the clock was moved on, in seconds.
    long long localTimeOffsetSeconds() const { return clockOffset_.count(); }

    // Opens an http, https or mailto address in the browser (mail program); refuses any other address
    // with a log line. Returns whether it was opened (headless: whether it was accepted).
    bool openWebAddress(std::string_view address);
    // The last address accepted, so that scripts can check what a button opened.
    const std::string& lastOpenedAddress() const { return lastOpenedAddress_; }

    // The per-user folder for saved progress, the log and screenshots.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // A file of the data folder written so that a crash leaves the old one or the new one whole
    // (data_file.h), and read back within a size bound. A name that is not a plain file name
    // (isDataFileName) is refused; `problem` says what went wrong.
    bool writeDataFile(std::string_view name, std::string_view bytes, std::string& problem);
    std::optional<std::string> readDataFile(std::string_view name, size_t maxBytes, std::string& problem);

    void beginFrame() override;

  private:
    void applyScreenSaver();

    Engine& engine_;
    std::filesystem::path dataFolder_;
    int vibrations_ = 0;
    int rumbles_ = 0;
    bool saidNoRumble_ = false;
    bool keepScreenAwake_ = true;
    std::string lastOpenedAddress_;
    std::optional<NetworkReachability> simulatedReachability_;
    std::optional<int> simulatedMemory_;
    std::chrono::seconds clockOffset_{0};
};

}  // namespace hr
