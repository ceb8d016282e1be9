// State the game's components keep and a script reads as a player's run goes on: the start held for a
// countdown, a level's finish, the ghost's file, the dust and smoke of a car pulling away, the race a
// loading screen opens, a control's disabled look. Each is read only, so writing it is a bad script.
// And the controls' quiet setters, which move a slider or a switch without storing anything.

#include <gmock/gmock.h>

#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* kRaceStarts = "wait 1.1\ndown /Canvas/Pedals/Gas\nframes 3";
// Past the speed where the wheels throw dust; the exhaust still smokes.
constexpr const char* kRaceAtSpeed = "wait 1.1\ndown /Canvas/Pedals/Gas\nwait 2";
constexpr const char* kRaceFinishes =
    "wait 1.1\nset *GameManager:GameManager.targetDistance 20\ndown /Canvas/Pedals/Gas\n"
    "until *GameManager:GameManager.Finished == true within 10";

struct ReachCase {
    const char* name;
    const char* before;  // console lines before the scene loads (saved values it reads)
    const char* scene;
    const char* steps;  // what the player does in it
    const char* member;
    const char* value;  // as JSON
};

void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadOnlyReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReadOnlyReach, ReadsWhatThePlayerSeesAndRefusesAWrite) {
    const ReachCase& c = GetParam();
    GameSession game;
    if (*c.before) game.run(c.before);
    game.run(std::string("load ") + c.scene);
    if (*c.steps) game.run(c.steps);
    EXPECT_EQ(game.get(c.member), hr::Value::parse(c.value));

    EXPECT_EQ(game.runScript(std::string("set ") + c.member + " " + c.value), 2);
    EXPECT_THAT(game.errors(), HasSubstr("cannot be set"));
}

INSTANTIATE_TEST_SUITE_P(
    Members, ReadOnlyReach,
    ::testing::Values(ReachCase{"countdown_holds_the_start", "", "TrackCountdownRace", "wait 1",
                                "*StartPoint:StartPoint.heldForCountdown", "true"},
                      ReachCase{"countdown_gave_the_go", "", "TrackCountdownRace", "wait 10.6",
                                "*StartPoint:StartPoint.heldForCountdown", "false"},
                      ReachCase{"countdown_switched_off_holds_nothing", "", "TrackCountdownRace",
                                "set *StartSound_Controller:StartSound_Controller.enabled false",
                                "*StartPoint:StartPoint.heldForCountdown", "false"},
                      ReachCase{"road_without_countdown", "", "GreenRoad", "wait 1",
                                "*StartPoint:StartPoint.heldForCountdown", "false"},
                      ReachCase{"level_under_way", "", "GreenRoad", kRaceStarts,
                                "*LevelRecord:LevelRecord.finished", "false"},
                      ReachCase{"level_finished", "", "GreenRoad", kRaceFinishes,
                                "*LevelRecord:LevelRecord.finished", "true"},
                      ReachCase{"ghost_file_of_the_level", "prefs set SelectedLevel int 2", "GreenRoad",
                                "frames 1", "*GhostCar:GhostCar.fileName", R"("Map1Level2.ghost")"},
                      ReachCase{"no_dust_on_the_grid", "", "GreenRoad", "wait 1.1",
                                "*StartPoint:StartPoint.playerCar.dustEmission", "false"},
                      ReachCase{"dust_pulling_away", "", "GreenRoad", kRaceStarts,
                                "*StartPoint:StartPoint.playerCar.dustEmission", "true"},
                      ReachCase{"no_dust_at_speed", "", "GreenRoad", kRaceAtSpeed,
                                "*StartPoint:StartPoint.playerCar.dustEmission", "false"},
                      ReachCase{"no_smoke_on_the_grid", "", "GreenRoad", "wait 1.1",
                                "*StartPoint:StartPoint.playerCar.smokeEmission", "false"},
                      ReachCase{"smoke_at_speed", "", "GreenRoad", kRaceAtSpeed,
                                "*StartPoint:StartPoint.playerCar.smokeEmission", "true"},
                      ReachCase{"race_of_the_saved_map", "prefs set currentTrack int 3", "Vehicle_Setting",
                                "frames 1", "/Canvas/Loading:Loading_GamePlay.targetScene", R"("CityRoad2")"},
                      ReachCase{"saved_map_outside_the_list", "prefs set currentTrack int 9",
                                "Vehicle_Setting", "frames 1", "/Canvas/Loading:Loading_GamePlay.targetScene",
                                R"("GreenRoad")"},
                      ReachCase{"disabled_button_looks_disabled", "prefs set Loaded int 3", "Main_Page",
                                "set /Canvas/SettingsButton:Button.interactable false\nframes 1",
                                "/Canvas/SettingsButton:Image.tint",
                                R"({"r":0.78,"g":0.78,"b":0.78,"a":0.5})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings panel stores a volume or a switch as the player moves it; the quiet setters only move
// the control, as the panel does itself when it shows the stored values.
class QuietSetters : public ::testing::Test {
  protected:
    GameSession game;
    const std::string box = "/Canvas/Settings/Box/";

    void SetUp() override {
        game.run("prefs set Loaded int 3\nprefs set FirstRun string True\nload Main_Page\nframes 2");
        game.run("press /Canvas/SettingsButton");
    }
};

TEST_F(QuietSetters, MoveTheSliderWithinItsRangeAndStoreNothing) {
    const hr::Value stored = game.pref("EngineVolume");
    game.run("call " + box + "Sound:Slider.SetValueWithoutNotify 0.3\nframes 2");
    EXPECT_FLOAT_EQ(game.number(box + "Sound:Slider.value"), 0.3f);
    EXPECT_EQ(game.pref("EngineVolume"), stored);

    game.run("call " + box + "Sound:Slider.SetValueWithoutNotify 7");
    EXPECT_FLOAT_EQ(game.number(box + "Sound:Slider.value"), 1.0f) << "held to the slider's range";

    EXPECT_EQ(game.runScript("call " + box + "Sound:Slider.SetValueWithoutNotify \"loud\""), 2);
    EXPECT_THAT(game.errors(), HasSubstr("expected a number"));
}

TEST_F(QuietSetters, TurnTheSwitchAndStoreNothing) {
    game.run("set " + box + "ShowDistance:Toggle.isOn true\nframes 2");
    ASSERT_NE(game.prefInt("ShowDistance"), 0);
    game.run("call " + box + "ShowDistance:Toggle.SetIsOnWithoutNotify false\nframes 2");
    EXPECT_FALSE(game.flag(box + "ShowDistance:Toggle.isOn"));
    EXPECT_NE(game.prefInt("ShowDistance"), 0);
}

}  // namespace
}  // namespace hillrace::testing
