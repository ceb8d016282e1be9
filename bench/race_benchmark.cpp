// The Green Road race as a player meets it, headless: a whole level-1 race with the gas pedal held, from
// the scene load to the level-complete screen, and one rendered frame of a race under way at 1920×1080
// with the software renderer (the screenshot path): the usual frame, and the first one, which also makes
// every texture and string it shows. The first frame is the window's: its pictures were drawn ahead on
// worker threads while the scene loaded, as a window does.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "platform/render/render_system.h"

namespace {

// A throw-away data folder, so every run starts from fresh saved progress.
struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
        path = std::filesystem::temp_directory_path() /
               ("hillrace-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::unique_ptr<hillrace::Application> startGame(const DataFolder& data) {
    hillrace::ApplicationOptions options;
    options.headless = true;
    options.assets = HILLRACE_ASSETS_DIR;
    options.dataFolder = data.path;
    options.seed = 1;
    options.quietLog = true;
    return std::make_unique<hillrace::Application>(std::move(options));
}

void runLine(hillrace::Application& game, const std::string& line) {
    if (game.console().runLine(line) != 0) throw std::runtime_error("benchmark console line failed: " + line);
}

// Level 1 of Green Road, the gas pedal held from the moment the race opens.
void startLevel1WithGasHeld(hillrace::Application& game) {
    for (const char* line :
         {"prefs set SelectedLevel int 0", "load GreenRoad", "wait 1.1", "down /Canvas/Pedals/Gas"})
        runLine(game, line);
}

void GreenRoadLevel1Race(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        DataFolder data;
        auto game = startGame(data);
        startLevel1WithGasHeld(*game);
        runLine(*game, "until /Canvas/LevelComplete.active == true within 200");
        simulated += game->engine().time().realTime();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    // Wall time per simulated second comes out as the inverse of this rate.
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(GreenRoadLevel1Race)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void GreenRoadRaceFrame(benchmark::State& state) {
    DataFolder data;
    auto game = startGame(data);
    startLevel1WithGasHeld(*game);
    // Under way: opponents, coins, dust and the display all on screen.
    runLine(*game, "wait 8");
    hr::RenderSystem& render = game->render();
    // Textures and strings made once, and the copies of pictures at the sizes they are drawn at, made
    // in the second frame that draws them so: as in play.
    render.drawOffscreen();
    render.drawOffscreen();
    for (auto _ : state)
        benchmark::DoNotOptimize(render.drawOffscreen());
    state.counters["triangles"] = render.trianglesLastFrame();
    state.counters["renderers"] = render.drawnLastFrame();
}
BENCHMARK(GreenRoadRaceFrame)->Unit(benchmark::kMillisecond);

void GreenRoadRaceFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        DataFolder data;
        auto game = startGame(data);
        game->render().setDrawAhead(true);
        startLevel1WithGasHeld(*game);
        runLine(*game, "wait 8");
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(game->render().drawOffscreen());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(GreenRoadRaceFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
