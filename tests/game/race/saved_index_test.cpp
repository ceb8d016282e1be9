// Saved values that index the race's lists (the car, the level, the map, the upgrade levels) and lie
// outside them, from another build or a hand edit: each falls back to the list's first entry, says so
// in the log, and the race is driven to the level-complete screen as usual.

#include <gmock/gmock.h>

#include "tests/game/game_session.h"
#include "tests/game/race/race_steps.h"

namespace hillrace::testing {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct FallbackCase {
    const char* name;
    const char* saved;    // the console line that writes the value
    const char* warning;  // part of the log line that names it
    const char* member;   // what the fallback shows, read once the scene has started
    hr::Value shown;
};

void PrintTo(const FallbackCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedIndexFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(SavedIndexFallback, UsesTheFirstEntryAndTheRaceRuns) {
    const FallbackCase& c = GetParam();
    GameSession game("GreenRoad", {c.saved});
    EXPECT_EQ(game.get(c.member), c.shown);

    // The car drives off along the level's ground.
    game.run("wait 1.1");
    game.run("down /Canvas/Pedals/Gas");
    game.seconds(4);
    EXPECT_GT(game.number("*StartPoint:StartPoint.playerCar.x"), 20.0f);
    EXPECT_GT(game.number("*StartPoint:StartPoint.playerCar.y"), -2.0f);
    game.run("set *GameManager:GameManager.targetDistance 20");
    game.run("until /Canvas/LevelComplete.active == true within 4");

    EXPECT_THAT(game.problems(), Not(IsEmpty()));
    EXPECT_THAT(game.problems(), Each(HasSubstr(c.warning)));
}

INSTANTIATE_TEST_SUITE_P(
    Values, SavedIndexFallback,
    ::testing::Values(FallbackCase{"CarPastTheRoster", "prefs set SelectedCar int 8",
                                   "saved car 8 is not in the roster of 8",
                                   "*StartPoint:StartPoint.playerCar", "/Car_Jeep/Body"},
                      FallbackCase{"NegativeCar", "prefs set SelectedCar int -1",
                                   "saved car -1 is not in the roster of 8",
                                   "*StartPoint:StartPoint.playerCar", "/Car_Jeep/Body"},
                      FallbackCase{"LevelPastTheMap", "prefs set SelectedLevel int 8",
                                   "saved level 8 is not among the 8 levels", "/Canvas/LevelBanner:Text.text",
                                   "Level 1 Reached 300 Meter"},
                      FallbackCase{"NegativeLevel", "prefs set SelectedLevel int -3",
                                   "saved level -3 is not among the 8 levels",
                                   "*GameManager:GameManager.targetDistance", 315},
                      FallbackCase{"NoMapNumber", "prefs set currentTrack int 12",
                                   "saved map 12 is not a map number",
                                   "*GameManager:GameManager.targetDistance", 315},
                      FallbackCase{"EngineLevelPastItsTable", "prefs set Engine0 int 99",
                                   "stored engine level 99 is outside its table of 5",
                                   "*StartPoint:StartPoint.playerCar.powerTemp", 1400},
                      FallbackCase{"NegativeSpeedLevel", "prefs set Speed0 int -2",
                                   "stored speed level -2 is outside its table of 5",
                                   "*StartPoint:StartPoint.playerCar.maxSpeed", 30},
                      FallbackCase{"SuspensionLevelJustPastItsTable", "prefs set Suspension0 int 5",
                                   "stored suspension level 5 is outside its table of 5",
                                   "*StartPoint:StartPoint.playerCar.RotateForce", 140}),
    [](const auto& info) { return std::string(info.param.name); });

// The level object for each stored level; one outside the map's eight builds the first.
TEST(LevelObject, TheStoredLevelIsBuiltAndOneOutsideTheMapBuildsTheFirst) {
    for (auto [saved, built] : {std::pair{0, "GreenRoad_Level1"}, std::pair{7, "GreenRoad_Level8"},
                                std::pair{8, "GreenRoad_Level1"}, std::pair{-1, "GreenRoad_Level1"}}) {
        GameSession game("GreenRoad", {"prefs set SelectedLevel int " + std::to_string(saved)});
        EXPECT_EQ(game.countNamed(built), 1) << saved;
        int levels = 0;
        for (int n = 1; n <= 8; ++n)
            levels += game.countNamed("GreenRoad_Level" + std::to_string(n));
        EXPECT_EQ(levels, 1) << saved;
    }
}

}  // namespace
}  // namespace hillrace::testing
