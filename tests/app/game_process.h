#pragma once
// Runs the hillrace binary headless on a script, as a player's scripted session would, and captures
// what it prints and how it ends.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace hr::testing {

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
};

inline std::string readWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The status of a run that was still going when its time ran out.
constexpr int kTimedOut = 124;

// How a run shows itself: headless, in a window of SDL's dummy video driver, which needs no display
// (the window's frames then take real time), or asking for a window where there is no display at all.
enum class Display { Headless, DummyWindow, NoDisplay };

// Runs `BINARY --headless --script <script> --data-dir <dataFolder> <extra>`, in a folder of its own
// (where relative file names of the script land); with a time limit, a run still going then is killed
// and reports kTimedOut.
inline GameRun runBinary(const std::string& binary, const std::string& script,
                         const std::filesystem::path& dataFolder, const std::string& extra,
                         int secondsAllowed, Display display = Display::Headless) {
    TemporaryFolder work;
    work.write("script.txt", script);
    std::string limit = secondsAllowed > 0 ? "timeout -s KILL " + std::to_string(secondsAllowed) + " " : "";
    std::string launch = "'" + binary + "'";
    if (display == Display::Headless) launch += " --headless";
    if (display == Display::DummyWindow) launch = "SDL_VIDEODRIVER=dummy " + launch;
    if (display == Display::NoDisplay)
        launch = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + launch;
    std::string command = "cd '" + work.path().string() + "' && " + limit + launch + " --script '" +
                          (work.path() / "script.txt").string() + "' --data-dir '" + dataFolder.string() +
                          "' " + extra + " > '" + (work.path() / "out.txt").string() + "' 2> '" +
                          (work.path() / "err.txt").string() + "'";
    GameRun run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // timeout(1) reports a killed run as 128 + 9.
    if (secondsAllowed > 0 && run.status == 128 + 9) run.status = kTimedOut;
    run.out = readWhole(work.path() / "out.txt");
    run.err = readWhole(work.path() / "err.txt");
    return run;
}

// The hillrace binary as it ships.
inline GameRun runGame(const std::string& script, const std::filesystem::path& dataFolder,
                       const std::string& extra = "", int secondsAllowed = 0) {
    return runBinary(HILLRACE_BINARY, script, dataFolder, extra, secondsAllowed);
}

// The hillrace binary in a window of SDL's dummy video driver.
inline GameRun runInWindow(const std::string& script, const std::filesystem::path& dataFolder,
                           const std::string& extra = "") {
    return runBinary(HILLRACE_BINARY, script, dataFolder, extra, 0, Display::DummyWindow);
}

// The option that lays the tests' assets (the sandbox, the engine's examples) over the game's.
inline std::string testAssetsOption() {
    return std::string("--test-assets '") + HILLRACE_TEST_ASSETS_DIR + "'";
}

// The testbed binary (the game with the tests' component types) over the test assets, for the engine's
// example scenes and the sandbox.
inline GameRun runTestbed(const std::string& script, const std::filesystem::path& dataFolder,
                          const std::string& extra = "") {
    return runBinary(HILLRACE_TESTBED, script, dataFolder, testAssetsOption() + " " + extra, 0);
}

}  // namespace hr::testing
