// How long the game's pictures take to draw: the whole catalogue (what a first run of the game pays,
// spread over the pictures it uses), each picture on its own, and the raster operations they are made of.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "game/art/game_pictures.h"
#include "platform/render/art/picture_catalogue.h"
#include "platform/render/art/raster.h"

namespace {

using namespace hr::art;

// Filled on the first call and then shared by every benchmark. That first call is the one main
// makes to list the names, so reading the car layouts falls outside the timed loops.
const PictureCatalogue& pictures() {
    static const PictureCatalogue catalogue = [] {
        PictureCatalogue filled;
        hillrace::addGamePictures(
            filled, hillrace::art::readCarLayouts(std::filesystem::path(HILLRACE_ASSETS_DIR) / "templates"));
        return filled;
    }();
    return catalogue;
}

// One iteration draws each picture once, so the time reported is that of the whole catalogue; the
// counter below gives the number of pictures to divide it by.
void drawCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : pictures().names())
            benchmark::DoNotOptimize(pictures().draw(name));
    }
    state.counters["pictures"] = static_cast<double>(pictures().names().size());
}

void drawPicture(benchmark::State& state, const std::string& name) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures().draw(name));
}

// One iteration counts as 2048 * 512 = 1,048,576 items, so the item rate reads as pixels per
// second. The raster, path and paint are made before the loop and are not timed.
void fillLayerSizedGradient(benchmark::State& state) {
    Raster raster(2048, 512);
    Path shape = Path().addRect(0, 0, 2048, 512);
    Paint paint = Paint::linear({0, 0}, {2048, 512}, Color::hex(0x3f9cf0), Color::hex(0xe4f5ff, 0.5f));
    for (auto _ : state)
        raster.fill(shape, paint);
    state.SetItemsProcessed(state.iterations() * 2048 * 512);
}

// The centres run from x = 0 to 495 with a radius of 40, so the circles overlap and the outermost
// ones reach past both sides of the raster. Each path is built inside the loop, so its cost is
// part of the result.
void fillCircles(benchmark::State& state) {
    Raster raster(512, 512);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            raster.fill(Path().addCircle({static_cast<float>(i * 5), 256}, 40), Color::hex(0xff7d17, 0.5f));
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

void strokeCurves(benchmark::State& state) {
    Raster raster(512, 512);
    Path wave;
    // 65 points, 8 apart, swing between y = 156 and 356 in about four waves. The path is built
    // once, so the loop times the stroke alone.
    for (int x = 0; x <= 512; x += 8)
        wave.lineTo({static_cast<float>(x), 256 + 100 * std::sin(static_cast<float>(x) * 0.05f)});
    for (auto _ : state)
        raster.stroke(wave, 6, Color::hex(0x221f2b));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Pictures/catalogue", drawCatalogue)->Unit(benchmark::kMillisecond);
    for (const std::string& name : pictures().names())
        benchmark::RegisterBenchmark(("Pictures/" + name).c_str(), drawPicture, name)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Raster/fill_2048x512_gradient", fillLayerSizedGradient)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Raster/fill_100_circles", fillCircles)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Raster/stroke_wave", strokeCurves)->Unit(benchmark::kMicrosecond);
    // Takes the library's own flags out of argv, so whatever is left for the next check is a
    // mistake and ends the run with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
