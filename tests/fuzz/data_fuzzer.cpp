// The data-file parser and the scene builder on any text: a file is either built into a scene that
// runs a few frames, or refused with its file, line and field; nothing crashes or trips a sanitizer.
// The scene's templates, pictures and sounds are the game's own.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/engine/data_file.h"
#include "platform/engine/engine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// The game's assets, with one more scene in the table: the input.
fs::path assetsWithFuzzScene() {
    fs::path assets = hillrace::fuzzing::scratchFolder("assets");
    fs::path real = HILLRACE_ASSETS_DIR;
    for (const auto& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() == "settings.json") continue;
        std::error_code ec;
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename(), ec);
    }
    hr::Value settings = hr::DataDocument::load(real / "settings.json").root();
    for (auto& scene : settings["scenes"])
        scene["file"] = (real / scene["file"].get<std::string>()).string();
    settings["scenes"].push_back({{"name", "Fuzz"}, {"file", (assets / "fuzz.json").string()}});
    std::ofstream(assets / "settings.json") << settings.dump();
    return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path assets = assetsWithFuzzScene();
    hillrace::Application& game = hillrace::fuzzing::game(assets);
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        hr::DataDocument::parse(text, "fuzz.json");
    } catch (const hr::DataError&) {
        return 0;
    }
    std::ofstream(assets / "fuzz.json", std::ios::binary) << text;
    game.console().runLine("load Fuzz");
    for (int i = 0; i < 3; ++i)
        game.frame();
    return 0;
}
