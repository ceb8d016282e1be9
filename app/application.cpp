#include "app/application.h"

#include <fstream>
#include <iostream>
#include <random>

#include <SDL.h>

#include "game/game_components.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/device/device_module.h"
#include "platform/engine/basic_components.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/open_preferences.h"
#include "platform/render/render_module.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/user_interface.h"

namespace hillrace {

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
}

Application::Application(ApplicationOptions options) : options_(std::move(options)) {
    hr::EngineOptions engineOptions;
    engineOptions.assets = options_.assets;
    engineOptions.headless = options_.headless;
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
    engine_->setPreferences(hr::openPreferences(options_.dataFolder, log));

    // Physics first, so the modules after it see each step's result.
    try {
        engine_->addSubsystem(std::make_unique<hr::PhysicsWorld>(*engine_));
    } catch (const hr::DataError& e) {
        throw std::runtime_error(std::string("the game data is broken: ") + e.what());
    }
    engine_->addSubsystem(std::make_unique<hr::AudioSystem>(*engine_));
    engine_->addSubsystem(std::make_unique<hr::Device>(*engine_, options_.dataFolder));

    hr::registerBasicComponents(engine_->types());
    hr::registerPhysicsComponents(engine_->types());
    hr::registerAudioComponents(engine_->types());
    hr::registerRenderComponents(engine_->types());
    hr::registerUserInterfaceComponents(engine_->types());
    registerGameComponents(engine_->types());

    // Input pumps the window's events first in a frame, then the user interface routes the pointers.
    hr::RenderOptions renderOptions;
    renderOptions.headless = options_.headless;
    renderOptions.fullscreen = options_.fullscreen;
    auto render = std::make_unique<hr::RenderSystem>(*engine_, std::move(renderOptions));
    render_ = render.get();
    engine_->addSubsystem(std::move(render));
    auto ui = std::make_unique<hr::UserInterface>(*engine_);
    hr::UserInterface* userInterface = ui.get();
    engine_->addSubsystem(std::make_unique<hr::InputSystem>(*engine_, render_, userInterface));
    engine_->addSubsystem(std::move(ui));

    console_ = std::make_unique<hr::Console>(
        *engine_, [this] { frame(); }, std::cout, std::cerr);
    hr::addAudioCommands(*console_);
    hr::addDeviceCommands(*console_);
    hr::addPhysicsCommands(*console_);
    hr::addRenderCommands(*console_, *render_);
    hr::addUserInterfaceCommands(*console_, *userInterface);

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
