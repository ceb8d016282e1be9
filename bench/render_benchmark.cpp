// One rendered frame of the sandbox at 1920×1080 with SDL's software renderer (the screenshot path):
// sky, backdrops, terrain, sprites, particles and the whole interface, read back as RGBA.

#include <benchmark/benchmark.h>

#include "game/art/game_pictures.h"
#include "game/sound/game_sounds.h"
#include "platform/audio/audio_module.h"
#include "platform/engine/engine_module.h"
#include "platform/physics/physics_module.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/render/render_module.h"
#include "platform/ui/ui_module.h"
#include "tests/engine/test_module.h"

namespace {

struct Sandbox {
    std::unique_ptr<hr::Engine> engine;
    hr::RenderSystem* render = nullptr;

    Sandbox() {
        hr::EngineOptions options;
        options.assets = HILLRACE_ASSETS_DIR;
        // The sandbox is one of the tests' scenes.
        options.testAssets = HILLRACE_TEST_ASSETS_DIR;
        engine = std::make_unique<hr::Engine>(options);
        engine->log().setEchoToStandardError(false);
        engine->setPreferences(std::make_unique<hr::MemoryPreferences>());
        hr::ModuleList modules;
        modules.push_back(std::make_unique<hr::EngineModule>());
        modules.push_back(std::make_unique<hr::PhysicsModule>());
        modules.push_back(std::make_unique<hr::AudioModule>());
        modules.push_back(std::make_unique<hr::RenderModule>());
        modules.push_back(std::make_unique<hr::UserInterfaceModule>());
        // The sandbox's camera is a test rig's.
        modules.push_back(std::make_unique<hr::TestModule>());
        hr::startModules(*engine, modules);
        render = engine->subsystem<hr::RenderSystem>();
        hillrace::addGamePictures(render->pictures(), hillrace::art::readCarLayouts(engine->resources()));
        hillrace::addGameSounds(engine->subsystem<hr::AudioSystem>()->sounds());
        engine->loadScene("Sandbox");
        // Long enough for the burst and the clouds to be under way.
        for (int i = 0; i < 30; ++i)
            engine->runFrame(1.0 / 60.0);
    }
};

void SandboxFrameSoftware(benchmark::State& state) {
    Sandbox sandbox;
    sandbox.render->drawOffscreen();  // textures and strings made once, as in play
    for (auto _ : state)
        benchmark::DoNotOptimize(sandbox.render->drawOffscreen());
    state.counters["triangles"] = sandbox.render->trianglesLastFrame();
    state.counters["renderers"] = sandbox.render->drawnLastFrame();
}
BENCHMARK(SandboxFrameSoftware)->Unit(benchmark::kMillisecond);

// The same frame with the game simulated in between, as a headless screenshot after play would be.
void SandboxFrameWithSimulation(benchmark::State& state) {
    Sandbox sandbox;
    sandbox.render->drawOffscreen();
    for (auto _ : state) {
        sandbox.engine->runFrame(1.0 / 60.0);
        benchmark::DoNotOptimize(sandbox.render->drawOffscreen());
    }
}
BENCHMARK(SandboxFrameWithSimulation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
