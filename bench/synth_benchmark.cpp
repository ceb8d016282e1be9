// How long the synthesizer takes to render its clips. The game renders each clip the first time it
// plays it, so the whole catalogue must come to well under a second in a release build.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/synth/synthesizer.h"

namespace {

void renderOneClip(benchmark::State& state, const std::string& name) {
    for (auto _ : state)
        benchmark::DoNotOptimize(hr::synth::Synthesizer::make(name));
}

void renderWholeCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : hr::synth::Synthesizer::names()) {
            benchmark::DoNotOptimize(hr::synth::Synthesizer::make(name));
        }
    }
}
BENCHMARK(renderWholeCatalogue)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const std::string& name : hr::synth::Synthesizer::names()) {
        benchmark::RegisterBenchmark(("renderOneClip/" + name).c_str(), renderOneClip, name)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
