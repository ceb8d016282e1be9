#include "app/application.h"

#include <fstream>
#include <iostream>
#include <random>

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "game/game_module.h"
#include "platform/ads/ads_module.h"
#include "platform/analytics/analytics_module.h"
#include "platform/audio/audio_module.h"
#include "platform/device/device_module.h"
#include "platform/engine/engine_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_module.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/render_module.h"
#include "platform/ui/ui_module.h"

namespace hillrace {

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;

// In a window the pictures and music made while a scene loads are large and short-lived in our memory:
// the GPU driver and the sound device keep their own copies. Blocks of this size and up go back to the
// system when they are freed, instead of staying in the heap (the C library otherwise raises the bar
// each time such a block is freed, and the freed pictures grow the game's resident size for good).
void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
}  // namespace

Application::Application(ApplicationOptions options) : options_(std::move(options)) {
    if (!options_.headless) returnLargeBlocksWhenFreed();
    hr::EngineOptions engineOptions;
    engineOptions.assets = options_.assets;
    engineOptions.testAssets = options_.testAssets;
    engineOptions.headless = options_.headless;
    engineOptions.developer = options_.developer;
    // Headless runs are reproducible by default; play varies unless a seed is given.
    engineOptions.seed = options_.seed ? *options_.seed : (options_.headless ? 1 : std::random_device{}());
    try {
        engine_ = std::make_unique<hr::Engine>(engineOptions);
    } catch (const hr::DataError& e) {
        throw std::runtime_error(std::string("the game data is broken: ") + e.what());
    }
    hr::Log& log = engine_->log();
    if (options_.quietLog) log.setEchoToStandardError(false);
    std::error_code error;
    std::filesystem::create_directories(options_.dataFolder, error);
    if (!error) log.openFile(options_.dataFolder / "hillrace.log");
    log.info("game data from {}", options_.assets.string());

    // In frame order: physics first, so the modules after it see each step's result; rendering before
    // input, so the input knows the window's layout; input before the user interface, which routes what
    // the input module reads from the window; the user interface draws over the render module's frame.
    // The ads service shows its adverts in the user interface and reads the device and the analytics
    // service; its queued calls run once the frame's pointers are routed.
    hr::RenderOptions renderOptions;
    renderOptions.headless = options_.headless;
    renderOptions.fullscreen = options_.fullscreen;
    modules_.push_back(std::make_unique<hr::PrefsModule>(options_.dataFolder));
    modules_.push_back(std::make_unique<hr::EngineModule>());
    modules_.push_back(std::make_unique<hr::PhysicsModule>());
    modules_.push_back(std::make_unique<hr::AudioModule>());
    modules_.push_back(std::make_unique<hr::DeviceModule>(options_.dataFolder));
    modules_.push_back(std::make_unique<hr::AnalyticsModule>(options_.dataFolder));
    modules_.push_back(std::make_unique<hr::RenderModule>(std::move(renderOptions)));
    modules_.push_back(std::make_unique<hr::InputModule>());
    modules_.push_back(std::make_unique<hr::UserInterfaceModule>());
    modules_.push_back(std::make_unique<hr::AdsModule>(options_.ads));
    modules_.push_back(std::make_unique<GameModule>());
    for (auto& module : options_.extraModules)
        modules_.push_back(std::move(module));
    try {
        hr::startModules(*engine_, modules_);
    } catch (const hr::DataError& e) {
        throw std::runtime_error(std::string("the game data is broken: ") + e.what());
    }
    render_ = engine_->subsystem<hr::RenderSystem>();

    console_ = std::make_unique<hr::Console>(
        *engine_, [this] { frame(); }, std::cout, std::cerr);
    hr::addModuleCommands(*console_, modules_);

    std::string scene = options_.scene;
    if (scene.empty() && !engine_->sceneTable().empty()) scene = engine_->sceneTable().front().name;
    if (!scene.empty()) {
        if (!engine_->hasScene(scene))
            throw std::runtime_error("scene '" + scene + "' is not in the scene table");
        engine_->loadScene(scene);
        frame();
        if (engine_->activeScene().name() != scene) {
            throw std::runtime_error("scene '" + scene +
                                     "' could not be loaded: " + engine_->lastSceneError());
        }
    }
}

Application::~Application() {
    console_.reset();
    engine_.reset();
}

void Application::frame() {
    if (!render_->windowed()) {
        engine_->runFrame(kHeadlessFrame);
        return;
    }
    // A window runs on real time: the frame's length is the time since the last one began.
    uint64_t now = SDL_GetPerformanceCounter();
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double delta = lastFrameStart_ ? static_cast<double>(now - lastFrameStart_) / frequency : kHeadlessFrame;
    lastFrameStart_ = now;
    engine_->runFrame(delta);
    // Presenting waits for vsync where there is one. Where there is none, or it does not hold the frame
    // (as under Xvfb), the rest of the display's frame time is slept away, so the loop never runs
    // faster than the display and never spins a core.
    double period = 1.0 / render_->refreshRate();
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
}

int Application::run() {
    if (!options_.script.empty()) return runScript();
    return play();
}

int Application::runScript() {
    if (options_.script == "-") return console_->runScript(std::cin);
    std::ifstream file(options_.script);
    if (!file) {
        std::cerr << "cannot read the script " << options_.script << '\n';
        return 2;
    }
    return console_->runScript(file);
}

int Application::play() {
    while (!engine_->quitRequested())
        frame();
    return 0;
}

}  // namespace hillrace
