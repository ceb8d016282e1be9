// Every input that once crashed or hung the game, replayed through the real binary: each script must
// end by itself within the time allowed, with the exit status and the log line its header names.
//
// A script's header says what it must do:
//   # expect-exit: N        0, 1 or 2
//   # expect-log: TEXT      a line of the log or of the output contains TEXT (any number of these)

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/game_process.h"

namespace hr::testing {
namespace {

// Far more than any of them needs under the sanitizers; a hang runs into it.
constexpr int kSecondsAllowed = 60;

struct Reproducer {
    std::string name;
    std::filesystem::path file;
    int exitStatus = 0;
    std::vector<std::string> logLines;
};

void PrintTo(const Reproducer& reproducer, std::ostream* out) {
    *out << reproducer.name;
}

std::vector<Reproducer> reproducers() {
    std::vector<Reproducer> found;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HILLRACE_TEST_DIR) /
                                                                 "reliability/reproducers")) {
        if (entry.path().extension() != ".txt") continue;
        Reproducer reproducer;
        reproducer.name = entry.path().stem().string();
        reproducer.file = entry.path();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("# expect-exit: ", 0) == 0) reproducer.exitStatus = std::stoi(line.substr(15));
            if (line.rfind("# expect-log: ", 0) == 0) reproducer.logLines.push_back(line.substr(14));
        }
        found.push_back(std::move(reproducer));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return found;
}

class ReproducerTest : public ::testing::TestWithParam<Reproducer> {};

TEST_P(ReproducerTest, EndsWithinTheTimeWithItsStatusAndMessage) {
    const Reproducer& reproducer = GetParam();
    TemporaryFolder data;
    GameRun run = runGame(readWhole(reproducer.file), data.path(), "", kSecondsAllowed);
    ASSERT_NE(run.status, kTimedOut) << "still running after " << kSecondsAllowed << " s\n" << run.err;
    EXPECT_EQ(run.status, reproducer.exitStatus) << run.err;
    for (const std::string& text : reproducer.logLines)
        EXPECT_THAT(run.err + run.out, ::testing::HasSubstr(text));
}

INSTANTIATE_TEST_SUITE_P(Reproducers, ReproducerTest, ::testing::ValuesIn(reproducers()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hr::testing
