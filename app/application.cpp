#include "app/application.h"

#include <fstream>
#include <iostream>
#include <random>

#include "platform/audio/audio_module.h"
#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/device/device_module.h"
#include "platform/engine/basic_components.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/open_preferences.h"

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

    console_ = std::make_unique<hr::Console>(*engine_, [this] { frame(); }, std::cout, std::cerr);
    hr::addAudioCommands(*console_);
    hr::addDeviceCommands(*console_);

    std::string scene = options_.scene;
    if (scene.empty() && !engine_->sceneTable().empty()) scene = engine_->sceneTable().front().name;
    if (!scene.empty()) {
        if (!engine_->hasScene(scene)) throw std::runtime_error("scene '" + scene + "' is not in the scene table");
        engine_->loadScene(scene);
        frame();
        if (engine_->activeScene().name() != scene) {
            throw std::runtime_error("scene '" + scene + "' could not be loaded: " + engine_->lastSceneError());
        }
    }
}

Application::~Application() {
    console_.reset();
    engine_.reset();
}

void Application::frame() { engine_->runFrame(kHeadlessFrame); }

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
    if (!options_.headless) {
        std::cerr << "hillrace: this build cannot open a window yet; run it with --headless\n";
        return 1;
    }
    while (!engine_->quitRequested()) frame();
    return 0;
}

}  // namespace hillrace
