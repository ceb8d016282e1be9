#pragma once
// Puts the game together: the engine, every module, every component type, the saved progress and the
// console, then plays in a window or runs headless.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/module.h"

namespace hr {
class RenderSystem;
}

namespace hillrace {

struct ApplicationOptions {
    bool headless = false;
    std::string script;  // a file, "-" for standard input, empty for none
    std::string scene;   // empty: the first scene of the table
    std::filesystem::path dataFolder;
    std::filesystem::path assets;
    std::filesystem::path testAssets;  // laid over `assets`; empty for none
    std::optional<uint64_t> seed;
    bool fullscreen = false;
    bool developer = false;  // the developer keys of the menus
    bool quietLog = false;   // keep the engine log off standard error (benchmarks)
    // Started after the game's own modules (the tests' component types).
    hr::ModuleList extraModules;
    // Who serves the adverts: automatic (scripted headless, local in a window), local, scripted or off.
    hr::AdBackEnd ads = hr::AdBackEnd::Automatic;
};

class Application {
  public:
    // Throws std::runtime_error with a message for the player when the game cannot start.
    explicit Application(ApplicationOptions options);
    ~Application();

    // Plays, or runs the script; returns the process exit status.
    int run();
    hr::Engine& engine() { return *engine_; }
    hr::Console& console() { return *console_; }
    hr::RenderSystem& render() { return *render_; }
    // One frame: fixed 1/60 s headless; in a window, real time, presented and paced.
    void frame();

  private:
    int runScript();
    int play();

    ApplicationOptions options_;
    std::unique_ptr<hr::Engine> engine_;
    hr::ModuleList modules_;
    std::unique_ptr<hr::Console> console_;
    hr::RenderSystem* render_ = nullptr;
    uint64_t lastFrameStart_ = 0;
};

}  // namespace hillrace
