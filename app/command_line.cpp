/*
 * Turns the arguments and environment variables into one ApplicationOptions, builds the
 * Application from it and returns its exit status. Parsing writes either straight into the options
 * or into locals, which are checked and copied over afterwards, so a bad command line ends before
 * the game is built. The data folders are settled last, once parsing has succeeded. A standard
 * exception from building or running the game becomes one line on standard error.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/application.h"
#include "platform/device/data_folder.h"

#ifndef HILLRACE_VERSION
#define HILLRACE_VERSION "0.0.0"
#endif

#ifndef HILLRACE_INSTALLED_ASSETS
// Relative to the folder that holds the binary: from /usr/bin it gives /usr/bin/../share/hillrace,
// which findAssets normalises to /usr/share/hillrace.
#define HILLRACE_INSTALLED_ASSETS "../share/hillrace"
#endif

namespace hillrace {

namespace {

// The game's data: the folder HILLRACE_ASSETS names; else, for an installed game, the data folder
// installed beside the binary; else the source tree's, for a build that was not installed.
std::filesystem::path findAssets() {
    const char* named = std::getenv("HILLRACE_ASSETS");
    // An empty variable counts as unset. A folder named here is returned without a look at what is
    // in it.
    if (named && *named) return named;
    // The binary's own path, as SDL_GetBasePath reads it on Linux, without loading SDL just for that.
    std::error_code error;
    // With the error code a failed read does not throw, so a system without /proc falls through to
    // the source tree's assets.
    std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path installed = binary.parent_path() / HILLRACE_INSTALLED_ASSETS;
        if (std::filesystem::is_regular_file(installed / "settings.json", error))
            return installed.lexically_normal();
    }
    return HILLRACE_ASSETS_DIR;
}

}  // namespace

int runFromCommandLine(int argc, char** argv, hr::ModuleList extraModules) {
    CLI::App cli{"hillrace: a 2D side-view hill racing game"};
    cli.set_version_flag("--version", std::string("hillrace ") + HILLRACE_VERSION);
    ApplicationOptions options;
    std::string dataFolder;
    uint64_t seed = 0;
    cli.add_flag("--headless", options.headless, "run without a window or sound");
    cli.add_option("--script", options.script,
                   "run console commands from FILE (- for standard input) and exit")
        ->type_name("FILE");
    cli.add_option("--scene", options.scene, "start in the scene NAME")->type_name("NAME");
    auto* dataFolderOption =
        cli.add_option("--data-dir", dataFolder, "keep saved progress and logs in DIR")->type_name("DIR");
    auto* seedOption =
        cli.add_option("--seed", seed, "fix every random choice with the seed N")->type_name("N");
    cli.add_flag("--fullscreen", options.fullscreen, "play in full screen (F11 switches)");
    cli.add_flag("--developer", options.developer,
                 "developer mode: in the main page, H deletes all saved progress and V adds coins");
    std::string testAssets;
    cli.add_option("--test-assets", testAssets,
                   "lay the asset folder DIR over the game's (the tests' scenes; also HILLRACE_TEST_ASSETS)")
        ->type_name("DIR");
    std::string ads;
    cli.add_option("--ads", ads,
                   "who serves the adverts: local (in the window), scripted (by the console) or off")
        ->type_name("local|scripted|off")
        ->check(CLI::IsMember({"local", "scripted", "off"}));
    bool noAds = false;
    cli.add_flag("--no-ads", noAds, "play without adverts (as --ads off)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests derive from CLI::ParseError, so their handlers must stand
        // before that one, or asking for help would be reported as a bad command line.
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "hillrace: " << e.what() << "\nRun hillrace --help for the options.\n";
        return 2;
    }
    // An empty folder name would quietly put the run's progress in the player's own folder.
    if (dataFolderOption->count() > 0 && dataFolder.empty()) {
        std::cerr << "hillrace: --data-dir needs a folder name\nRun hillrace --help for the options.\n";
        return 2;
    }
    // Zero is a seed like any other, so the option's count, not its value, tells whether one was
    // given.
    if (seedOption->count() > 0) options.seed = seed;
    // The dereference relies on the IsMember check above: a new name in that list must also be one
    // that enumFromName knows.
    if (!ads.empty()) options.ads = *hr::enumFromName<hr::AdBackEnd>(ads);
    // Comes after --ads so that it wins: "--ads local --no-ads" plays without adverts.
    if (noAds) options.ads = hr::AdBackEnd::Off;
    options.dataFolder = dataFolder.empty() ? hr::defaultDataFolder() : std::filesystem::path(dataFolder);
    options.assets = findAssets();
    const char* testAssetsVariable = std::getenv("HILLRACE_TEST_ASSETS");
    // The option beats the variable, which is read just when the option is missing or empty.
    if (testAssets.empty() && testAssetsVariable) testAssets = testAssetsVariable;
    options.testAssets = testAssets;
    options.extraModules = std::move(extraModules);
    try {
        Application application(std::move(options));
        return application.run();
    } catch (const std::exception& e) {
        std::cerr << "hillrace: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace hillrace
