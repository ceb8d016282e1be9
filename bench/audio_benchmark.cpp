// The audio module's running costs: the cars' engine pitch set every physics step, and the frame's
// clock advance and hand-over to the device. "Device" runs use OpenAL's null device, which mixes as
// a sound card would but plays to nowhere.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "game/sound/game_sounds.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs/memory_preferences.h"

namespace {

struct Rig {
    std::unique_ptr<hr::Engine> engine;
    hr::AudioSystem* audio = nullptr;
    std::vector<hr::AudioSource*> sources;
};

// `loops` looping sources, all playing; with a device when asked (skipped when there is none).
Rig makeRig(benchmark::State& state, bool device, int loops) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Rig rig;
    rig.engine = std::make_unique<hr::Engine>(hr::EngineOptions{});
    rig.engine->log().setEchoToStandardError(false);
    rig.engine->setPreferences(std::make_unique<hr::MemoryPreferences>());
    hr::AudioOptions options;
    options.openDeviceWhenHeadless = device;
    options.maxDeviceSources = loops;
    hr::AudioModule module(options);
    module.registerTypes(rig.engine->types());
    module.start(*rig.engine);
    rig.audio = rig.engine->subsystem<hr::AudioSystem>();
    hillrace::addGameSounds(rig.audio->sounds());
    if (device && rig.audio->silent()) state.SkipWithError("OpenAL's null device is not available");
    hr::AudioClip clip = rig.audio->clip("engine_loop");
    for (int i = 0; i < loops; ++i) {
        auto& source = rig.engine->createObject("Car").addComponent<hr::AudioSource>();
        source.setClip(clip);
        source.setLoop(true);
        source.Play();
        rig.sources.push_back(&source);
    }
    return rig;
}

// Three cars set their engine pitch in one physics step.
void PitchOfThreeEnginesInOneStep(benchmark::State& state, bool device) {
    Rig rig = makeRig(state, device, 3);
    int step = 0;
    for (auto _ : state) {
        float pitch = 1.0f + static_cast<float>(step++ % 140) * 0.01f;
        for (hr::AudioSource* source : rig.sources)
            source->setPitch(pitch);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK_CAPTURE(PitchOfThreeEnginesInOneStep, silent, false);
BENCHMARK_CAPTURE(PitchOfThreeEnginesInOneStep, device, true);

// The audio system's share of a frame: every playing voice's clock moved on and three changed
// pitches handed to the device, with `range(0)` voices playing.
void AudioFrame(benchmark::State& state, bool device) {
    Rig rig = makeRig(state, device, static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        float pitch = 1.0f + static_cast<float>(step++ % 140) * 0.01f;
        for (int i = 0; i < 3; ++i)
            rig.sources[i]->setPitch(pitch);
        rig.audio->beginFrame();
        rig.audio->render();
    }
}
BENCHMARK_CAPTURE(AudioFrame, silent, false)->Arg(3)->Arg(32);
BENCHMARK_CAPTURE(AudioFrame, device, true)->Arg(3)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
