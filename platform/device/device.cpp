/*
 * Carries out the device calls through SDL, the POSIX system interface and the module's own file,
 * ping and address helpers. Values set by the simulate calls take precedence over what the machine
 * reports. The screen saver wish is stored and applied again at the start of each frame, because
 * video may come up after the wish was made. File names and web addresses are checked before they
 * reach the file system or the browser.
 */
#include "platform/device/device.h"

#include <SDL.h>
#include <unistd.h>

#include "platform/device/data_file.h"
#include "platform/device/web_address.h"

namespace hr {

Device::Device(Engine& engine, std::filesystem::path dataFolder)
    : engine_(engine), dataFolder_(std::move(dataFolder)) {}

// A failure found while sending is already known when the constructor returns, so it is logged
// here; a later one, while waiting for the answer, is left for the caller to read.
Ping Device::ping(std::string_view ipv4Address) {
    Ping ping(ipv4Address);
    if (ping.failed()) engine_.log().warning("device: {}", ping.error());
    return ping;
}

namespace {
// About what a phone's buzz for a crash lasts, at full strength on both motors.
constexpr Uint32 kRumbleMilliseconds = 300;
constexpr Uint16 kRumbleStrength = 0xffff;
}  // namespace

void Device::vibrate() {
    ++vibrations_;
    int rumbled = 0;
    // The controllers the input module has opened; none unless it runs (never headless).
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            // SDL finds a controller by instance id only if it has been opened, so an attached but
            // unopened one gives null and is passed over.
            SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            if (pad &&
                SDL_GameControllerRumble(pad, kRumbleStrength, kRumbleStrength, kRumbleMilliseconds) == 0)
                ++rumbled;
        }
    }
    rumbles_ += rumbled;
    // Judged by this call's own count, not the running total, and logged once per Device however
    // often the game asks.
    if (rumbled == 0 && !saidNoRumble_) {
        saidNoRumble_ = true;
        engine_.log().info(
            "device: vibration asked for; no vibration motor or rumbling game controller here");
    }
}

void Device::setScreenKeptAwake(bool keepAwake) {
    keepScreenAwake_ = keepAwake;
    applyScreenSaver();
}

// SDL only reaches the screen saver once video is up, and then turns it off by itself.
void Device::applyScreenSaver() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    bool saverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    // Acts only when SDL's state differs from the wish, so the call in every frame normally
    // changes nothing.
    if (keepScreenAwake_ && saverOn) SDL_DisableScreenSaver();
    if (!keepScreenAwake_ && !saverOn) SDL_EnableScreenSaver();
}

bool Device::writeDataFile(std::string_view name, std::string_view bytes, std::string& problem) {
    if (!isDataFileName(name)) {
        problem = "'" + std::string(name) + "' is not a plain file name";
        return false;
    }
    // An error here is dropped because a folder that is still missing makes the write below fail,
    // and that reports the reason.
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder_, ignored);
    return writeFileDurably(dataFolder_ / name, bytes, problem);
}

std::optional<std::string> Device::readDataFile(std::string_view name, size_t maxBytes,
                                                std::string& problem) {
    if (!isDataFileName(name)) {
        problem = "'" + std::string(name) + "' is not a plain file name";
        return std::nullopt;
    }
    return readFileBounded(dataFolder_ / name, maxBytes, problem);
}

void Device::beginFrame() {
    applyScreenSaver();
}

int Device::systemMemoryMegabytes() const {
    if (simulatedMemory_) return *simulatedMemory_;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened to 64 bits before multiplying, so the byte count fits even where long has 32 bits.
    // With 2097152 pages of 4096 bytes the result is 8192.
    return static_cast<int>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

void Device::simulateSystemMemory(int megabytes) {
    simulatedMemory_ = megabytes < 0 ? 0 : megabytes;
}

bool Device::openWebAddress(std::string_view address) {
    if (!isOpenableWebAddress(address)) {
        engine_.log().warning(
            "device: refused to open '{}': only http, https and mailto addresses are opened", address);
        return false;
    }
    // Stored before the headless check and before SDL is asked, so it keeps an accepted address
    // even if opening fails. SDL is then given this copy, since a string_view need not end in a
    // null character.
    lastOpenedAddress_ = std::string(address);
    if (engine_.headless()) {
        engine_.log().info("device: a headless run opens no browser; would open {}", address);
        return true;
    }
    if (SDL_OpenURL(lastOpenedAddress_.c_str()) != 0) {
        engine_.log().warning("device: could not open {}: {}", address, SDL_GetError());
        return false;
    }
    engine_.log().info("device: opened {}", address);
    return true;
}

}  // namespace hr
