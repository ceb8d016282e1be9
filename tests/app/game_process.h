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

// Runs `hillrace --headless --script <script> --data-dir <dataFolder> <extra>`.
inline GameRun runGame(const std::string& script, const std::filesystem::path& dataFolder,
                       const std::string& extra = "") {
    TemporaryFolder work;
    work.write("script.txt", script);
    std::string command = std::string("'") + HILLRACE_BINARY + "' --headless --script '" +
                          (work.path() / "script.txt").string() + "' --data-dir '" + dataFolder.string() +
                          "' " + extra + " > '" + (work.path() / "out.txt").string() + "' 2> '" +
                          (work.path() / "err.txt").string() + "'";
    GameRun run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readWhole(work.path() / "out.txt");
    run.err = readWhole(work.path() / "err.txt");
    return run;
}

}  // namespace hr::testing
