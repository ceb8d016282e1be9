// The end of a race: where the finish lies for each level, the finish sequence that runs once and
// opens the level-complete screen 3 s later, the opponents that stop by themselves, and the buttons of
// the level-complete screen.

#include <gmock/gmock.h>

#include <algorithm>

#include "tests/game/game_session.h"
#include "tests/game/race/race_steps.h"

namespace hillrace::testing {
namespace {

using ::testing::Contains;

// Runs the finish rules on a small scene written by the test, where the player is put at a
// distance by setting its x instead of being driven there. Each test gets its own asset folder and
// builds its session over it, mostly through raceAt; the tests further down use the real GreenRoad
// scene.
class FinishLine : public ::testing::Test {
  public:
    void SetUp() override { writeTestAssets(assets, kFinishScene); }

    // A fresh race of level `level` with the player at `x`, past the manager's 2 s opening.
    std::unique_ptr<GameSession> raceAt(int level, float x) {
        // The level is saved before the scene loads, and the player is moved before the wait. If x
        // lies past the finish, the race comes back with Finished already set and the 3 s delay of
        // the finish sequence already running.
        auto game = std::make_unique<GameSession>(assets);
        game->run("prefs set SelectedLevel int " + std::to_string(level));
        game->run("load A");
        game->run("set /Player.x " + std::to_string(x));
        game->run("wait 2.1");
        return game;
    }

    // A fixture member, so it outlives the sessions, which are locals of the test bodies.
    hr::testing::TemporaryFolder assets;
};

// level counts from 0, while the names count from 1: Level4 is level 3. x is where the player is
// placed, and finishes is the expected outcome.
struct ThresholdCase {
    const char* name;
    int level;
    float x;
    bool finishes;
};

void PrintTo(const ThresholdCase& c, std::ostream* out) {
    *out << c.name;
}

// FinishLine already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FinishThreshold : public FinishLine, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(FinishThreshold, LiesTenMetresBeyondTheLevelDistance) {
    const ThresholdCase& c = GetParam();
    auto game = raceAt(c.level, c.x);
    const int distances[] = {300, 360, 430, 500, 580, 660, 750, 850};
    // The stored target is 15 m beyond the level's distance, and the player finishes once more
    // than 10 m beyond it. For level 0 that is 300 + 15 = 315, with the finish at 310.
    EXPECT_EQ(game->get("*GameManager:GameManager.targetDistance"), distances[c.level] + 15);
    EXPECT_EQ(game->flag("*GameManager:GameManager.Finished"), c.finishes);
    // The sequence began before raceAt returned, so 3.1 s is enough for its 3 s delay. In the
    // cases that do not finish, the same wait shows that the screen stays closed.
    game->seconds(3.1);
    EXPECT_EQ(game->flag("/LevelComplete.active"), c.finishes);
}

// The pairs around a limit pin down a strict comparison: 310 does not finish but 310.01 does, and
// 510 and 510.01 repeat this for a level with another distance. The last level is bracketed by
// 859.9 and 860.5 around 860.
INSTANTIATE_TEST_SUITE_P(Levels, FinishThreshold,
                         ::testing::Values(ThresholdCase{"Level1AtTheDistance", 0, 300.0f, false},
                                           ThresholdCase{"Level1ExactlyTenBeyond", 0, 310.0f, false},
                                           ThresholdCase{"Level1JustPastTenBeyond", 0, 310.01f, true},
                                           ThresholdCase{"Level4ExactlyTenBeyond", 3, 510.0f, false},
                                           ThresholdCase{"Level4JustPastTenBeyond", 3, 510.01f, true},
                                           ThresholdCase{"Level8JustPastTenBeyond", 7, 860.5f, true},
                                           ThresholdCase{"Level8BeforeIt", 7, 859.9f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishLine, DoesNothingBeforeTheRaceManagerStartsCounting) {
    auto game = std::make_unique<GameSession>(assets);
    game->run("load A");
    game->run("set /Player.x 400");
    game->seconds(1.9);
    EXPECT_FALSE(game->flag("*GameManager:GameManager.Finished"));
    game->seconds(0.2);
    EXPECT_TRUE(game->flag("*GameManager:GameManager.Finished"));
}

// Crossing again after rolling back, or staying beyond, starts no second sequence: the unlock (which
// would move on by another level) and its log line happen once.
TEST_F(FinishLine, TheSequenceRunsOnceHoweverOftenTheCarCrosses) {
    auto game = raceAt(0, 311.0f);
    ASSERT_TRUE(game->flag("*GameManager:GameManager.Finished"));
    // Back behind the line at 310, then over it again while the first sequence is still waiting
    // out its 3 s.
    game->run("set /Player.x 200");
    game->seconds(1);
    game->run("set /Player.x 320");
    game->seconds(1);
    game->run("set /Player.x 305");
    // The three waits add up to 3.2 s, so the first sequence has opened the screen by now.
    game->seconds(1.2);
    EXPECT_TRUE(game->flag("/LevelComplete.active"));
    game->run("set /Player.x 330");
    // Longer than the 3 s delay, so a second sequence started by this crossing would have done its
    // unlock before the checks below.
    game->seconds(4);
    game->run("prefs get Map1UnlockedLevels");
    EXPECT_THAT(game->lines(), Contains(R"({"prefs":"Map1UnlockedLevels","type":"int","value":1})"));
    game->run("prefs get SelectedLevel");
    // Finishing level 0 selects level 1. A second run would have moved the selection on to 2.
    EXPECT_THAT(game->lines(), Contains(R"({"prefs":"SelectedLevel","type":"int","value":1})"));
    std::vector<std::string> log = game->logLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "nextbtnplayer"), 1);
    // The distance label follows the car on after the finish, never backwards.
    EXPECT_FLOAT_EQ(game->number("*GameManager:GameManager.DistanceTemp"), 330.0f);
}

// The bubble loader's end-of-race sequence called by name, as a script or a scene's event can: the
// in-race display goes at once and the level-complete screen opens with the unlock 3 s later.
TEST_F(FinishLine, TheEndOfRaceSequenceRunsWhenCalledByName) {
    auto game = raceAt(0, 0.0f);
    // The small scene's player stands in for the in-race display, so that hiding it can be
    // observed.
    game->run("set *BubbleLoad:BubbleLoad.UiObject [\"/Player\"]");
    game->run("call *BubbleLoad:BubbleLoad.pointLoadBubble");
    EXPECT_FALSE(game->flag("/Player.active"));
    // 2.95 s and then 0.1 s more bracket the 3 s delay of the sequence.
    game->seconds(2.95);
    EXPECT_FALSE(game->flag("/LevelComplete.active"));
    game->seconds(0.1);
    EXPECT_TRUE(game->flag("/LevelComplete.active"));
    game->run("prefs get Map1UnlockedLevels");
    EXPECT_THAT(game->lines(), Contains(R"({"prefs":"Map1UnlockedLevels","type":"int","value":1})"));
    // The player stands at 0, far from the finish, so the screen came from the call alone; calling
    // the sequence does not mark the race as finished.
    EXPECT_FALSE(game->flag("*GameManager:GameManager.Finished"));
}

// The whole sequence in the Green Road race.
TEST(FinishSequence, StopsThePlayerHidesTheDisplayAndOpensTheLevelCompleteScreenThreeSecondsLater) {
    GameSession game("GreenRoad", {"prefs set SelectedLevel int 0", "prefs set Coins int 70"});
    driveToANearFinish(game);
    const std::string grid = "*StartPoint:StartPoint";
    EXPECT_TRUE(game.flag("/GameManager/BrakeSound:AudioSource.isPlaying"));
    EXPECT_EQ(game.number(grid + ".playerCar.maxSpeed"), 0.0f);
    EXPECT_EQ(game.number(grid + ".playerCar.HoriTemp"), 0.0f);
    EXPECT_EQ(game.number(grid + ".playerCar.EngineSoundS.volume"), 0.0f);
    // The effects must go out on the opponents as well as on the player's car.
    for (const char* car : {".playerCar", ".CarController1", ".CarController2"}) {
        EXPECT_FALSE(game.flag(grid + car + ".smoke.active")) << car;
        EXPECT_FALSE(game.flag(grid + car + ".wheelParticle.active")) << car;
    }
    // These go at the start of the sequence, whereas the top bar is still up just before the
    // screen opens and is hidden with it.
    for (const char* shown :
         {"/Canvas/Progress", "/Canvas/Speedometer", "/Canvas/Pedals", "/Canvas/PauseButton"})
        EXPECT_FALSE(game.flag(std::string(shown) + ".active")) << shown;
    game.run("prefs get Ad");
    EXPECT_THAT(game.lines(), Contains(R"({"prefs":"Ad","type":"int","value":1})"));

    // Stops just short of the 3 s, so that the horn below can be started before the screen opens
    // and still be sounding when it does.
    game.seconds(2.9);
    EXPECT_FALSE(game.flag("/Canvas/LevelComplete.active"));
    EXPECT_TRUE(game.flag("/Canvas/TopBar.active"));
    // A horn still sounding when the screen opens is stopped.
    game.run("call /LevelLoader:Active_Level.PlayHorn1");
    ASSERT_TRUE(game.flag("/LevelLoader/Horn1:AudioSource.isPlaying"));
    // Brings the total to 3.05 s, just past the opening.
    game.seconds(0.15);
    EXPECT_FALSE(game.flag("/LevelLoader/Horn1:AudioSource.isPlaying"));
    EXPECT_TRUE(game.flag("/Canvas/LevelComplete.active"));
    EXPECT_FALSE(game.flag("/Canvas/TopBar.active"));
    // Compared with the race's own tally rather than a fixed number, so it holds whatever coins
    // the car took on the way.
    EXPECT_EQ(game.get("/Canvas/LevelComplete/Panel/Won:Text.text"),
              std::to_string(game.get("*BubbleLoad:BubbleLoad._coinCount1").get<int>()));
    EXPECT_EQ(game.get(grid + ".Newcar"), nullptr);
    EXPECT_EQ(game.get(grid + ".Newcar1"), nullptr);
    EXPECT_FALSE(game.flag("/GameManager/BrakeSound:AudioSource.isPlaying"));
    EXPECT_TRUE(game.flag("/Canvas/LevelComplete/Panel/Next.activeInHierarchy"));
    game.run("prefs get Map1UnlockedLevels");
    EXPECT_THAT(game.lines(), Contains(R"({"prefs":"Map1UnlockedLevels","type":"int","value":1})"));
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

TEST(FinishSequence, ARaceWithoutCoinsShowsNoneWon) {
    GameSession game("GreenRoad", {"prefs set Coins int 500"});
    game.run("wait 2.1");
    // A target of -10 puts the player's finish at -15, behind the car, so the race ends where it
    // stands and before it reaches a coin.
    game.run("set *GameManager:GameManager.targetDistance -10");
    // Four seconds leave room for the 3 s delay of the sequence.
    game.run("until /Canvas/LevelComplete.active == true within 4");
    EXPECT_EQ(game.get("/Canvas/LevelComplete/Panel/Won:Text.text"), "0");
    EXPECT_EQ(game.get("/Canvas/LevelComplete/Panel/Balance:Text.text"), "500");
}

// The opponents stop at the finish distance itself, 5 m beyond the player's finish.
TEST(Opponents, StopThemselvesAtTheFinishDistance) {
    GameSession game("GreenRoad");
    game.run("wait 1.6");
    // With the target at 75 the player's own finish lies at 70, so the two limits can be told
    // apart.
    game.run("set *GameManager:GameManager.targetDistance 75");
    const std::string grid = "*StartPoint:StartPoint";
    game.run("until " + grid + ".CarController2.isAI == false within 5");
    EXPECT_GE(game.number(grid + ".CarController2.x"), 75.0f);
    // The upper bound shows that the car gave up control within a metre of the line and not some
    // time after it.
    EXPECT_LT(game.number(grid + ".CarController2.x"), 76.0f);
    EXPECT_EQ(game.number(grid + ".CarController2.maxSpeed"), 0.0f);
    // Each opponent is judged by its own position: the second car's arrival leaves the first one
    // driving.
    EXPECT_TRUE(game.flag(grid + ".CarController1.isAI"));
    EXPECT_LT(game.number(grid + ".CarController1.x"), 75.0f);
    game.run("until " + grid + ".CarController1.isAI == false within 8");
    EXPECT_GE(game.number(grid + ".CarController1.x"), 75.0f);
    // Opponents reaching the target do not end the race for the player.
    EXPECT_FALSE(game.flag("*GameManager:GameManager.Finished"));
    // Without power they roll out instead of driving on.
    float speed = game.number(grid + ".CarController1.speed");
    game.seconds(1.5);
    EXPECT_LT(game.number(grid + ".CarController1.speed"), speed);
}

// Level 2 is the newest one unlocked, so finishing it unlocks level 3 and selects it, and the
// vehicle screen must keep that choice.
TEST(LevelCompleteScreen, NextLevelGoesToTheVehicleScreenWithTheNewLevelSelected) {
    GameSession game("GreenRoad", {"prefs set SelectedLevel int 2", "prefs set Map1UnlockedLevels int 2"});
    finishTheRace(game);
    // Whatever the loading screen was set to, the button sends it to the vehicle screen.
    game.run("set /Canvas/Loading:Loading_GamePlay.sceneName [\"New_Menu\"]");
    game.run("press /Canvas/LevelComplete/Panel/Next/Button");
    EXPECT_FALSE(game.flag("/Canvas/LevelComplete.active"));
    EXPECT_TRUE(game.flag("/Canvas/Loading.active"));
    EXPECT_EQ(game.get("/Canvas/Loading:Loading_GamePlay.sceneName.0"), "Vehicle_Setting");
    // An assertion rather than an expectation, since the saved level is only worth reading once
    // the vehicle screen has been reached.
    ASSERT_TRUE(waitForScene(game, "Vehicle_Setting", 8));
    game.run("prefs get SelectedLevel");
    EXPECT_THAT(game.lines(), Contains(R"({"prefs":"SelectedLevel","type":"int","value":3})"));
}

// Levels up to 4 are already open, so finishing level 1 must not move the selection on to 2 as a
// first finish would; the replay relies on that.
TEST(LevelCompleteScreen, ReplayOfAnOlderLevelRacesTheSameLevelAgain) {
    GameSession game("GreenRoad", {"prefs set SelectedLevel int 1", "prefs set Map1UnlockedLevels int 4"});
    finishTheRace(game);
    game.run("press /Canvas/LevelComplete/Panel/Replay");
    game.seconds(2);
    EXPECT_EQ(game.engine().activeScene().name(), "GreenRoad");
    // The scene's name is the same before and after the replay, so the cleared Finished flag and
    // the hidden screen are what show a fresh race.
    EXPECT_FALSE(game.flag("*GameManager:GameManager.Finished"));
    EXPECT_FALSE(game.flag("/Canvas/LevelComplete.active"));
    // Level 1 has a distance of 360, so the target is 360 + 15 = 375. The banner shows the plain
    // distance and counts levels from 1.
    EXPECT_EQ(game.get("*GameManager:GameManager.targetDistance"), 375);
    EXPECT_EQ(game.get("/Canvas/LevelBanner:Text.text"), "Level 2 Reached 360 Meter");
    game.run("prefs get SelectedLevel");
    EXPECT_THAT(game.lines(), Contains(R"({"prefs":"SelectedLevel","type":"int","value":1})"));
    game.run("prefs get Ad");
    // The finish had set this to 1; the new race starts with it back at 0.
    EXPECT_THAT(game.lines(), Contains(R"({"prefs":"Ad","type":"int","value":0})"));
}

TEST(LevelCompleteScreen, HomeHidesTheScreenAndGoesToTheMenu) {
    GameSession game("GreenRoad");
    finishTheRace(game);
    game.run("press /Canvas/LevelComplete/Panel/Home");
    // Both checks come before any frame is run, so the press itself must hide the screen, and it
    // must not leave the pause panel up in its place.
    EXPECT_FALSE(game.flag("/Canvas/LevelComplete.active"));
    EXPECT_FALSE(game.flag("/Canvas/PausePanel.active"));
    EXPECT_EQ(game.get("/Canvas/Loading:Loading_GamePlay.sceneName.0"), "New_Menu");
    EXPECT_TRUE(waitForScene(game, "New_Menu", 8));
}

}  // namespace
}  // namespace hillrace::testing
