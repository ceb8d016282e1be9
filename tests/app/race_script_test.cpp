// The Green Road race played by the real binary from a script: the first level driven to its end with
// the gas held, and a race that comes out the same to the bit for the same script and seed.

#include <gmock/gmock.h>

#include "platform/engine/value.h"
#include "tests/app/game_process.h"

namespace hr::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

TEST(RaceScript, HoldingTheGasFinishesTheFirstLevelAndOpensTheSecond) {
    TemporaryFolder data;
    GameRun run = runGame(
        "prefs set SelectedLevel int 0\n"
        "load GreenRoad\n"
        "wait 1.1\n"
        "down /Canvas/Pedals/Gas\n"
        "until /Canvas/LevelComplete.active == true within 120\n"
        "prefs get Map1UnlockedLevels\n",
        data.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.lines(), ElementsAre(R"({"prefs":"Map1UnlockedLevels","type":"int","value":1})"));
}

// A few seconds of racing, then the state of every body in the world.
std::string raceAndHash(const std::string& seed, bool gas) {
    TemporaryFolder data;
    GameRun run = runGame(std::string("load GreenRoad\n"
                                      "wait 1.1\n") +
                              (gas ? "down /Canvas/Pedals/Gas\n" : "") + "wait 3\nphysics\n",
                          data.path(), "--seed " + seed);
    EXPECT_EQ(run.status, 0) << run.err;
    if (run.lines().size() != 1) {
        ADD_FAILURE() << run.out;
        return {};
    }
    Value physics = Value::parse(run.lines()[0])["physics"];
    EXPECT_GT(physics["bodies"].get<int>(), 10);
    EXPECT_GT(physics["awake"].get<int>(), 0);
    return physics["hash"].get<std::string>();
}

TEST(RaceScript, TheSameScriptAndSeedGiveTheSameRaceAndAnotherSeedOrInputAnother) {
    const std::string race = raceAndHash("7", true);
    EXPECT_EQ(raceAndHash("7", true), race);
    // Seed 8 puts other opponents on the grid than seed 7.
    EXPECT_NE(raceAndHash("8", true), race);
    EXPECT_NE(raceAndHash("7", false), race);
}

}  // namespace
}  // namespace hr::testing
