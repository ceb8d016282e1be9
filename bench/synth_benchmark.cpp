// How long the game's sounds take to render. The game renders each clip the first time it
// plays it, so the whole catalogue must come to well under a second in a release build.

#include <benchmark/benchmark.h>

#include <string>

#include "game/sound/game_sounds.h"
#include "platform/audio/synth/sound_catalogue.h"

namespace {

const hr::synth::SoundCatalogue& sounds() {
    static const hr::synth::SoundCatalogue catalogue = [] {
        hr::synth::SoundCatalogue filled;
        hillrace::addGameSounds(filled);
        return filled;
    }();
    return catalogue;
}

void renderOneClip(benchmark::State& state, const std::string& name) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sounds().make(name));
}

void renderWholeCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : sounds().names()) {
            benchmark::DoNotOptimize(sounds().make(name));
        }
    }
}
BENCHMARK(renderWholeCatalogue)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const std::string& name : sounds().names()) {
        benchmark::RegisterBenchmark(("renderOneClip/" + name).c_str(), renderOneClip, name)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
