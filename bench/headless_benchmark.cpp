// What a headless run costs, as ratios that hold on any machine: the README's whole race command (start
// the game, load the Green Road, race level 1 to the level-complete screen, exit) and the race alone,
// each as simulated seconds per wall second; the start-up to the first scene, in milliseconds; and the cost
// of a race frame on a level ten times as long as level 1 against level 1 itself, which stays near 1 while
// nothing the engine does per frame grows with the level.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "tools/level_generator/map_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A throw-away folder, removed with everything in it.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& kind) {
        path = fs::temp_directory_path() /
               ("hillrace-bench-" + kind + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

// The README's race, line for line.
constexpr const char* kReadmeRace[] = {"load GreenRoad", "wait 1.1", "down /Canvas/Pedals/Gas",
                                       "until /Canvas/LevelComplete.active == true within 120",
                                       "prefs get Map1UnlockedLevels"};

std::unique_ptr<hillrace::Application> startGame(const fs::path& data, const fs::path& assets) {
    hillrace::ApplicationOptions options;
    options.headless = true;
    options.assets = assets;
    options.dataFolder = data;
    options.seed = 1;
    options.quietLog = true;
    return std::make_unique<hillrace::Application>(std::move(options));
}

void runLine(hillrace::Application& game, const std::string& line) {
    if (game.console().runLine(line) != 0) throw std::runtime_error("benchmark console line failed: " + line);
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Headless runs are reproducible, so the simulated length of the README's race is the same in every
// process: learn it once in this one.
double readmeRaceSimulatedSeconds() {
    static const double simulated = [] {
        Folder data("readme-length");
        auto game = startGame(data.path, HILLRACE_ASSETS_DIR);
        for (const char* line : kReadmeRace)
            runLine(*game, line);
        return game->engine().time().realTime();
    }();
    return simulated;
}

// The command itself, as a player types it: a fresh process with fresh saved progress each time.
void ReadmeRaceCommand(benchmark::State& state) {
    const double simulated = readmeRaceSimulatedSeconds();
    Folder work("readme");
    const fs::path script = work.path / "race.txt";
    {
        std::ofstream out(script);
        for (const char* line : kReadmeRace)
            out << line << '\n';
    }
    double wall = 0;
    int run = 0;
    for (auto _ : state) {
        const fs::path data = work.path / ("data" + std::to_string(run++));
        const std::string command = std::string("'") + HILLRACE_BINARY + "' --headless --data-dir '" +
                                    data.string() + "' --script '" + script.string() + "' >/dev/null 2>&1";
        Clock::time_point start = Clock::now();
        if (std::system(command.c_str()) != 0) throw std::runtime_error("the README race command failed");
        wall += seconds(Clock::now() - start);
    }
    state.counters["simulated_s"] = simulated;
    state.counters["simulated_per_wall"] = simulated * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(ReadmeRaceCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);

// A fresh process as far as its first scene: launch and the libraries it loads, the saved progress made
// (a first launch, with a new data folder each time), the boot scene built and its first frame run, when
// it answers the console's "scene"; then its exit, which `whole_ms` includes.
void HeadlessStartUp(benchmark::State& state) {
    Folder work("start");
    const fs::path script = work.path / "scene.txt";
    std::ofstream(script) << "scene\n";
    double toScene = 0, whole = 0;
    int run = 0;
    for (auto _ : state) {
        const fs::path data = work.path / ("data" + std::to_string(run++));
        const std::string command = std::string("'") + HILLRACE_BINARY + "' --headless --data-dir '" +
                                    data.string() + "' --script '" + script.string() + "' 2>/dev/null";
        Clock::time_point start = Clock::now();
        FILE* out = popen(command.c_str(), "r");
        if (!out) throw std::runtime_error("cannot start the game");
        char line[256];
        bool answered = std::fgets(line, sizeof line, out) != nullptr;
        toScene += seconds(Clock::now() - start);
        int status = pclose(out);
        whole += seconds(Clock::now() - start);
        if (!answered || status != 0) throw std::runtime_error("the start-up run failed");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_scene_ms"] = toScene / n * 1e3;
    state.counters["whole_ms"] = whole / n * 1e3;
}
BENCHMARK(HeadlessStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);

// From the gas pedal going down to the level-complete screen: the race without start-up and scene load.
void RaceAlone(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Folder data("race");
        auto game = startGame(data.path, HILLRACE_ASSETS_DIR);
        for (const char* line : {"load GreenRoad", "wait 1.1"})
            runLine(*game, line);
        double from = game->engine().time().realTime();
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        runLine(*game, "down /Canvas/Pedals/Gas");
        runLine(*game, "until /Canvas/LevelComplete.active == true within 120");
        wall += seconds(Clock::now() - start);
        simulated += game->engine().time().realTime() - from;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_per_wall"] = simulated / wall;
}
BENCHMARK(RaceAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);

// A copy of the game's assets whose Green Road level 1 is made from its own recipe with the distance and
// everything on the road ten times over, by the same generator that makes the game's levels.
class LongLevelAssets {
  public:
    LongLevelAssets() : folder_("assets") {
        fs::copy(HILLRACE_ASSETS_DIR, folder_.path, fs::copy_options::recursive);
        auto map = hillrace::levels::readMapRecipes(
            hr::DataDocument::load(fs::path(HILLRACE_ASSETS_DIR) / "level_recipes" / "green_road.json"));
        hillrace::levels::LevelRecipe& level = map.levels.at(0);
        level.distance *= 10;
        for (int* count :
             {&level.coinRows, &level.boostPads, &level.kickers, &level.woodStacks, &level.steelBoxes,
              &level.parkedCars, &level.drums, &level.fruits, &level.jumps.count, &level.gaps.count})
            *count *= 10;
        for (const auto& made : hillrace::levels::mapFiles(map, "the long-level benchmark")) {
            std::ofstream out(folder_.path / "levels" / made.name);
            out << made.text;
            if (!out) throw std::runtime_error("cannot write the long level " + made.name);
        }
    }
    const fs::path& path() const { return folder_.path; }

  private:
    Folder folder_;
};

// What a frame of level 1 of a Green Road race under way costs near its start, where the car is, while
// the rest of the level waits further on.
double raceFrameSeconds(const fs::path& assets) {
    Folder data("frames");
    auto game = startGame(data.path, assets);
    for (const char* line :
         {"prefs set SelectedLevel int 0", "load GreenRoad", "wait 1.1", "down /Canvas/Pedals/Gas", "wait 2"})
        runLine(*game, line);
    constexpr int kFrames = 240;
    Clock::time_point start = Clock::now();
    runLine(*game, "frames " + std::to_string(kFrames));
    return seconds(Clock::now() - start) / kFrames;
}

void RaceFrameCostTenTimesLongerLevel(benchmark::State& state) {
    static const LongLevelAssets longLevel;
    double level1 = 0, tenTimes = 0;
    for (auto _ : state) {
        level1 += raceFrameSeconds(HILLRACE_ASSETS_DIR);
        tenTimes += raceFrameSeconds(longLevel.path());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["level1_frame_us"] = level1 / n * 1e6;
    state.counters["long_frame_us"] = tenTimes / n * 1e6;
    state.counters["long_over_level1"] = tenTimes / level1;
}
BENCHMARK(RaceFrameCostTenTimesLongerLevel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
