// The Green Road race played by the real binary from a script: the first level driven to its end with
// the gas held, a race that comes out the same to the bit for the same script and seed, and a headless
// race that starts without the window and sound libraries.

#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/engine/value.h"
#include "tests/app/game_process.h"

namespace hr::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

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

// The system's loader names each library it loads on standard error while LD_DEBUG says "files".
struct LoaderNamesLibraries {
    LoaderNamesLibraries() { setenv("LD_DEBUG", "files", 1); }
    ~LoaderNamesLibraries() { unsetenv("LD_DEBUG"); }
};

// SDL, its text library and OpenAL bring some sixty libraries of display servers, sound servers and
// fonts, which used to be most of a headless run's start-up: they load when something is drawn or
// heard, never for a race nobody looks at.
TEST(RaceScript, AHeadlessRaceLoadsNoWindowTextOrSoundLibraryUntilAPictureIsTaken) {
    TemporaryFolder data;
    const auto picture = data.path() / "race.png";
    GameRun race, pictured;
    {
        LoaderNamesLibraries loader;
        race = runGame("load GreenRoad\nwait 1.1\ndown /Canvas/Pedals/Gas\nwait 3\nup /Canvas/Pedals/Gas\n",
                       data.path());
        pictured = runGame("load GreenRoad\nwait 1.1\nscreenshot " + picture.string() + "\n", data.path());
    }
    EXPECT_EQ(race.status, 0) << race.err;
    ASSERT_THAT(race.err, HasSubstr("libstdc++")) << "the loader said nothing";
    for (const char* library :
         {"libSDL2-2.0", "libSDL2_ttf", "libopenal", "libX11", "libpulse", "libfreetype"})
        EXPECT_THAT(race.err, Not(HasSubstr(library)));

    EXPECT_EQ(pictured.status, 0) << pictured.err;
    EXPECT_THAT(pictured.err, HasSubstr("libSDL2_ttf"));
    EXPECT_EQ(readWhole(picture).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace hr::testing
