#pragma once
// What the fuzz harnesses share: one headless game over the real assets (made once per process, as
// making it costs seconds), its saved progress in a throw-away folder, and the bound that keeps any
// one input short.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"

namespace hillrace::fuzzing {

// A folder of its own under the system's temporary folder, for the process's whole life.
inline std::filesystem::path scratchFolder(std::string_view name) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("hillrace-fuzz-" + std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

inline Application& game(const std::filesystem::path& assets = HILLRACE_ASSETS_DIR) {
    static std::unique_ptr<Application> application = [&] {
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ApplicationOptions options;
        options.headless = true;
        options.quietLog = true;
        options.assets = assets;
        options.dataFolder = scratchFolder("data");
        options.seed = 1;
        return std::make_unique<Application>(std::move(options));
    }();
    return *application;
}

}  // namespace hillrace::fuzzing
