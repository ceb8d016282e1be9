// The game killed with SIGKILL while it keeps a faster run as a level's ghost: whenever the kill falls
// (before the save, in the middle of writing it, between saves), the ghost file left is whole, byte for
// byte either the old run or the new one.

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iostream>
#include <iterator>
#include <string>

#include "tests/app/game_process.h"
#include "tests/engine/engine_fixture.h"
#include "tests/reliability/kill_rounds.h"

namespace hr::testing {
namespace {

constexpr int kRounds = 6;
constexpr int kAtOnce = 3;
// Kills fall up to this long after the finish, closer together early on: the level-complete screen
// opens and keeps the run about a tenth of a second after it (in the debug build), the repeated saves
// take about a third of a second more.
constexpr int kSpreadMilliseconds = 450;

std::string raceScript(double gasAfter) {
    std::string script =
        "prefs set SelectedLevel int 0\nload GreenRoad\nwait 1.1\n"
        "set *GameManager:GameManager.targetDistance 20\n";
    if (gasAfter > 0) script += "wait " + std::to_string(gasAfter) + "\n";
    // The first line printed says the car has finished.
    return script +
           "down /Canvas/Pedals/Gas\nuntil *GameManager:GameManager.Finished == true within 20\n"
           "get *GameManager:GameManager.Finished\nuntil /Canvas/LevelComplete.active == true within 20\n"
           "frames 2\n";
}

// The faster race, and then the same run kept again and again, so most kills land in a write.
std::string fasterRaceSavedOverAndOver() {
    std::string script = raceScript(0.0);
    for (int i = 0; i < 30; ++i)
        script += "call *GhostCar:GhostCar.Save\n";
    return script;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void copyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

TEST(KillWhileKeepingAGhost, LeavesTheOldGhostOrTheNewOneWhole) {
    TemporaryFolder work;
    work.write("faster.txt", fasterRaceSavedOverAndOver());
    const std::filesystem::path ghost = "Map1Level0.ghost";

    // The level's old ghost, and the one the faster race keeps when nothing stops it.
    // The run kept depends on the race alone, not on the ghost it replaces, so both are made at once.
    TemporaryFolder oldData, newData;
    auto slower =
        std::async(std::launch::async, [&] { return runGame(raceScript(1.0), oldData.path(), "--seed 1"); });
    auto faster =
        std::async(std::launch::async, [&] { return runGame(raceScript(0.0), newData.path(), "--seed 1"); });
    ASSERT_EQ(slower.get().status, 0);
    ASSERT_EQ(faster.get().status, 0);
    const std::string oldGhost = bytesOf(oldData.path() / ghost);
    ASSERT_FALSE(oldGhost.empty());
    const std::string newGhost = bytesOf(newData.path() / ghost);
    ASSERT_FALSE(newGhost.empty());
    ASSERT_NE(oldGhost, newGhost) << "the faster run is another run";

    int finished = 0, leftOld = 0, leftNew = 0;
    KillRounds rounds;
    rounds.binary = HILLRACE_BINARY;
    rounds.script = work.path() / "faster.txt";
    rounds.arguments = {"--headless", "--seed", "1"};
    rounds.rounds = kRounds;
    rounds.atOnce = kAtOnce;
    rounds.patience = std::chrono::seconds(60);
    rounds.prepare = [&](int index, const std::filesystem::path& data) {
        copyFolder(oldData.path(), data);
        const double along = static_cast<double>(index) / (kRounds - 1);
        return KillPlan{std::chrono::milliseconds(static_cast<int>(kSpreadMilliseconds * along * along))};
    };
    rounds.check = [&](const KilledRound& round) {
        const std::string left = bytesOf(round.data / ghost);
        EXPECT_TRUE(left == oldGhost || left == newGhost)
            << "killed " << round.plan.delay.count() << " ms after the finish, the ghost file holds "
            << left.size() << " bytes that are neither run";
        leftOld += left == oldGhost;
        leftNew += left == newGhost;
        ++finished;
    };
    rounds.run();
    std::cout << "ghost kill rounds: " << finished << ", old ghost left " << leftOld << ", new ghost left "
              << leftNew << '\n';
}

}  // namespace
}  // namespace hr::testing
