#pragma once
// Rounds of the game killed with SIGKILL at moments a test picks: each round runs the binary headless on
// a script with a data folder of its own, its standard output read as it comes and its error stream kept
// in a file; a few rounds run at once, so many kills fit in a short test.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hr::testing {

// When to kill a round: `delay` after the first line it prints, or after its start.
struct KillPlan {
    std::chrono::milliseconds delay{0};
    bool fromStart = false;
};

// A round once its game is dead.
struct KilledRound {
    int index = 0;
    KillPlan plan;
    std::filesystem::path data;  // its data folder, as the kill left it
    std::string received;        // what it printed
    std::string errors;          // what it wrote on its error stream
    bool ended = false;          // it exited by itself before the kill
};

struct KillRounds {
    std::filesystem::path binary;
    std::filesystem::path script;
    // Passed before the round's own --data-dir and --script.
    std::vector<std::string> arguments = {"--headless"};
    int rounds = 1;
    int atOnce = 1;
    // A round that has printed no line after this long is killed and reported as a failure.
    std::chrono::seconds patience{120};
    // Fills a round's data folder before its start and says when to kill it.
    std::function<KillPlan(int index, const std::filesystem::path& data)> prepare;
    // Sees each round after its kill, while its data folder is still there.
    std::function<void(const KilledRound&)> check;

    void run() const;
};

}  // namespace hr::testing
