// The engine core's own costs: a frame over many objects, resuming many routines.

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/prefs/memory_preferences.h"

namespace {

class Spin final : public hr::Component {
    HR_COMPONENT(Spin)
  public:
    float angle = 0;
    static void describe(hr::TypeBuilder<Spin>& type) { type.HR_FIELD(angle); }

    hr::Routine sleeper() {
        while (true)
            co_await hr::wait(0.0);
    }

  protected:
    void onFrame() override { angle += 1.0f; }
};

std::unique_ptr<hr::Engine> makeEngine() {
    auto engine = std::make_unique<hr::Engine>(hr::EngineOptions{});
    engine->log().setEchoToStandardError(false);
    engine->setPreferences(std::make_unique<hr::MemoryPreferences>());
    engine->types().add<Spin>();
    return engine;
}

// One frame of 10,000 objects, each with a trivial per-frame hook.
void FrameOfTenThousandObjects(benchmark::State& state) {
    auto engine = makeEngine();
    for (int i = 0; i < 10000; ++i)
        engine->createObject("O").addComponent<Spin>();
    engine->runFrame(1.0 / 60.0);
    for (auto _ : state)
        engine->runFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameOfTenThousandObjects)->Unit(benchmark::kMicrosecond);

// Resuming 10,000 routines that each wait for the next frame, measured as whole frames.
void ResumeTenThousandRoutines(benchmark::State& state) {
    auto engine = makeEngine();
    auto& spin = engine->createObject("Owner").addComponent<Spin>();
    engine->runFrame(1.0 / 60.0);
    for (int i = 0; i < 10000; ++i)
        spin.startRoutine(spin.sleeper());
    engine->runFrame(1.0 / 60.0);
    for (auto _ : state)
        engine->runFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(ResumeTenThousandRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
