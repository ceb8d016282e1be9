// The pause menu of the Green Road race: every way in and out, what stands still and what keeps
// working while paused, the interstitial asked for during a race only, restart and home.

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "platform/input/input_system.h"
#include "tests/game/game_session.h"
#include "tests/game/race/race_steps.h"

namespace hillrace::testing {
namespace {

constexpr const char* kPanel = "/Canvas/PausePanel";
constexpr const char* kEngineSound = "*StartPoint:StartPoint.playerCar.EngineSoundS.enabled";

void pressStartOnAGamepad(GameSession& game) {
    SDL_Event start{};
    start.type = SDL_CONTROLLERBUTTONDOWN;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    game.engine().subsystem<hr::InputSystem>()->handleEvent(start);
    game.frames(1);
}

// The race with its ad manager on the scripted back end, which loads nothing until told: the requests
// are counted by the manager's line for a request that finds no advert ready.
class PauseMenu : public ::testing::Test {
  public:
    void SetUp() override {
        game = std::make_unique<GameSession>("GreenRoad");
        game->logLines();
    }

    long interstitials() {
        std::vector<std::string> log = game->logLines();
        // Nothing has loaded in a race the script started: each request finds no slot ready.
        return std::count(log.begin(), log.end(), "Interstitial ad is not ready yet.");
    }
    float timeScale() { return game->engine().time().timeScale(); }

    std::unique_ptr<GameSession> game;
};

struct PauseWay {
    const char* name;
    std::function<void(GameSession&)> pause;
    std::function<void(GameSession&)> resume;
};

void PrintTo(const PauseWay& way, std::ostream* out) {
    *out << way.name;
}

class PauseWays : public PauseMenu, public ::testing::WithParamInterface<PauseWay> {};

TEST_P(PauseWays, FreezeTheRaceAndLetItGoOnWhereItStood) {
    game->run("wait 1.1");
    game->run("down /Canvas/Pedals/Gas");
    game->run("wait 2");
    GetParam().pause(*game);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(game->flag(std::string(kPanel) + ".active"));
    EXPECT_FALSE(game->flag(kEngineSound));
    EXPECT_EQ(interstitials(), 1);

    // Paused: the cars and the game clock stand still; real time goes on.
    game->run("physics");
    const std::string world = game->lines().at(0);
    const double gameTime = game->gameTime();
    const double realTime = game->realTime();
    game->seconds(6);
    game->run("physics");
    EXPECT_EQ(game->lines().at(0), world);
    EXPECT_EQ(game->gameTime(), gameTime);
    EXPECT_NEAR(game->realTime(), realTime + 6.0, 1e-6);

    GetParam().resume(*game);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(game->flag(std::string(kPanel) + ".active"));
    EXPECT_TRUE(game->flag(kEngineSound));
    const float x = game->number("*StartPoint:StartPoint.playerCar.x");
    game->seconds(1);
    EXPECT_GT(game->number("*StartPoint:StartPoint.playerCar.x"), x + 3.0f);
    EXPECT_GT(game->gameTime(), gameTime + 0.9);
    EXPECT_EQ(interstitials(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PauseWays,
    ::testing::Values(PauseWay{"Buttons", [](GameSession& g) { g.run("press /Canvas/PauseButton"); },
                               [](GameSession& g) { g.run("press /Canvas/PausePanel/Panel/Resume"); }},
                      PauseWay{"EscapeKey", [](GameSession& g) { g.run("key Escape\nframes 1"); },
                               [](GameSession& g) { g.run("key Escape\nframes 1"); }},
                      PauseWay{"GamepadStart", pressStartOnAGamepad, pressStartOnAGamepad},
                      PauseWay{"EscapeThenResumeButton",
                               [](GameSession& g) { g.run("key Escape\nframes 1"); },
                               [](GameSession& g) { g.run("press /Canvas/PausePanel/Panel/Resume"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseMenu, EveryPauseOfTheRaceAsksForAnInterstitialAndNoneAfterTheFinish) {
    game->run("wait 1.5");
    for (int pause = 0; pause < 2; ++pause) {
        game->run("press /Canvas/PauseButton");
        game->run("press /Canvas/PausePanel/Panel/Resume");
    }
    EXPECT_EQ(interstitials(), 2);
    game->run("set *GameManager:GameManager.targetDistance -10");
    game->run("until *GameManager:GameManager.Finished == true within 2");
    game->run("key Escape\nframes 1");
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(interstitials(), 0);
    // The finish wait stands still while paused.
    game->seconds(5);
    EXPECT_FALSE(game->flag("/Canvas/LevelComplete.active"));
    game->run("key Escape\nframes 1");
    game->run("until /Canvas/LevelComplete.active == true within 3.1");
}

TEST_F(PauseMenu, ResumingDuringABoostsSlowMotionRunsAtFullSpeed) {
    game->run("wait 2");
    game->spawn("BoostPad", "Boost",
                {game->number("*StartPoint:StartPoint.playerCar.x"),
                 game->number("*StartPoint:StartPoint.playerCar.y")});
    // The car stands still and sleeps; a sleeping body meets nothing new.
    game->run("call *StartPoint:StartPoint.playerCar:Rigidbody2D.wakeUp");
    game->frames(2);
    ASSERT_EQ(timeScale(), 0.5f);
    game->run("press /Canvas/PauseButton");
    EXPECT_EQ(timeScale(), 0.0f);
    game->run("press /Canvas/PausePanel/Panel/Resume");
    EXPECT_EQ(timeScale(), 1.0f);
}

// The righting aid pushes a tilted car every frame; a pause must not store up its pushes for the first
// step after it, which flung the car round at hundreds of degrees a second.
TEST_F(PauseMenu, ACarPausedOnItsSideIsNotFlungRoundOnResume) {
    game->run("wait 2");
    game->run("set *StartPoint:StartPoint.playerCar.y 8");
    game->run("set *StartPoint:StartPoint.playerCar.rotation 90");
    game->run("frames 1");
    game->run("press /Canvas/PauseButton");
    game->run("wait 5");
    game->run("press /Canvas/PausePanel/Panel/Resume");
    game->run("frames 1");
    EXPECT_LT(std::fabs(game->number("*StartPoint:StartPoint.playerCar:Rigidbody2D.angularVelocity")),
              100.0f);
}

TEST_F(PauseMenu, RetryRestartsTheRaceAfterAThirdOfASecondWithTheClockRunning) {
    driveToANearFinish(*game);
    game->run("key Escape\nframes 1");
    ASSERT_EQ(timeScale(), 0.0f);
    hr::Ref<hr::GameObject> finishedRace = &game->object("/GameManager");
    game->run("press /Canvas/PausePanel/Panel/Retry");
    EXPECT_EQ(timeScale(), 1.0f);
    game->seconds(0.25);
    EXPECT_TRUE(finishedRace);
    for (int frame = 0; frame < 3 * GameSession::kFramesPerSecond && finishedRace; ++frame)
        game->frames(1);
    ASSERT_FALSE(finishedRace);
    game->frames(1);  // the new scene's first frame
    EXPECT_EQ(game->engine().activeScene().name(), "GreenRoad");
    EXPECT_FALSE(game->flag("*GameManager:GameManager.Finished"));
    EXPECT_FALSE(game->flag("/Canvas/LevelComplete.active"));
    game->run("prefs get Ad");
    EXPECT_EQ(game->lines().at(0), R"({"prefs":"Ad","type":"int","value":0})");
}

// The level-complete screen and the loading screen cover the pause panel: a pause there would stop
// the clock behind them, and the loading screen, which waits in game time, would never move on.
TEST_F(PauseMenu, EscapeDoesNotPauseOverTheLevelCompleteAndLoadingScreens) {
    finishTheRace(*game);
    game->run("key Escape\nframes 1");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(game->flag(std::string(kPanel) + ".active"));
    game->run("press /Canvas/LevelComplete/Panel/Next/Button");
    game->run("key Escape\nframes 1");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(waitForScene(*game, "Vehicle_Setting", 8));
}

// The interstitial slot whose advert is on screen, or "" when none is.
std::string interstitialShown(GameSession& game) {
    game.run("ads state");
    hr::Value ads = hr::Value::parse(game.lines().at(0))["ads"];
    for (const char* slot : {"interstitial1", "interstitial2"}) {
        if (ads[slot]["visible"].get<bool>()) return slot;
    }
    return "";
}

void pressBOnAGamepad(GameSession& game) {
    SDL_Event back{};
    back.type = SDL_CONTROLLERBUTTONDOWN;
    back.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    game.engine().subsystem<hr::InputSystem>()->handleEvent(back);
    game.frames(1);
}

struct BackWay {
    const char* name;
    std::function<void(GameSession&)> press;
};

void PrintTo(const BackWay& way, std::ostream* out) {
    *out << way.name;
}

class BackOverTheInterstitial : public ::testing::TestWithParam<BackWay> {};

// The advert shown as the race pauses lies over the pause panel: Escape closed nothing and resumed the
// race unseen behind it, which then ran to its finish while the player looked at the advert.
TEST_P(BackOverTheInterstitial, ClosesTheAdvertAndLeavesTheRacePaused) {
    GameSession game("GreenRoad");
    game.run("ads init ok\nframes 2\nads load interstitial1 ok\nads load interstitial2 ok");
    game.run("wait 1.1\ndown /Canvas/Pedals/Gas\nwait 2");
    game.run("key Escape\nwait 2");
    ASSERT_NE(interstitialShown(game), "");
    GetParam().press(game);
    game.frames(1);
    EXPECT_EQ(interstitialShown(game), "");
    EXPECT_TRUE(game.flag(std::string(kPanel) + ".active"));
    EXPECT_EQ(game.engine().time().timeScale(), 0.0f);
    // With the advert gone the keys reach the pause panel again.
    GetParam().press(game);
    EXPECT_FALSE(game.flag(std::string(kPanel) + ".active"));
    EXPECT_EQ(game.engine().time().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Controls, BackOverTheInterstitial,
                         ::testing::Values(BackWay{"EscapeKey",
                                                   [](GameSession& g) { g.run("key Escape\nframes 1"); }},
                                           BackWay{"GamepadB", pressBOnAGamepad}),
                         [](const auto& info) { return std::string(info.param.name); });

// The local network holds the close button back for a few seconds; Escape waits for it as a finger must.
TEST(BackOverTheLocalInterstitial, DoesNothingUntilTheCloseButtonIsOffered) {
    GameSession game("GreenRoad", hr::AdBackEnd::Local);
    game.run("wait 1.1\ndown /Canvas/Pedals/Gas\nwait 2");
    game.run("key Escape\nwait 1.5");
    const std::string slot = interstitialShown(game);
    ASSERT_NE(slot, "");
    game.run("key Escape\nframes 2");
    EXPECT_EQ(interstitialShown(game), slot);
    EXPECT_TRUE(game.flag(std::string(kPanel) + ".active"));
    game.run("until /AdScreen_" + slot + "/Close.active == true within 5");
    game.run("key Escape\nframes 2");
    EXPECT_EQ(interstitialShown(game), "");
    EXPECT_TRUE(game.flag(std::string(kPanel) + ".active"));
    EXPECT_EQ(game.engine().time().timeScale(), 0.0f);
}

TEST_F(PauseMenu, HomeLeavesForTheMenuThroughTheLoadingScreen) {
    game->run("wait 1.5");
    game->run("press /Canvas/PauseButton");
    game->run("press /Canvas/PausePanel/Panel/Home");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(game->flag(std::string(kPanel) + ".active"));
    EXPECT_TRUE(game->flag("/Canvas/Loading.active"));
    EXPECT_EQ(game->get("/Canvas/Loading:Loading_GamePlay.sceneName.0"), "New_Menu");
    EXPECT_TRUE(waitForScene(*game, "New_Menu", 8));
}

}  // namespace
}  // namespace hillrace::testing
