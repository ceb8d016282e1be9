// The road of a coin in the Green Road race: the player's collector takes it, leaving its burst where
// it was, the race manager adds its value to the saved balance at once and pulses the coin label, the
// race's tally grows by it, and the level-complete screen shows the tally.

#include <gmock/gmock.h>

#include "tests/game/game_session.h"
#include "tests/game/race/race_steps.h"

namespace hillrace::testing {
namespace {

using ::testing::Contains;

constexpr const char* kCoinLabel = "/Canvas/TopBar/CoinBar/Coins";

class CoinRoad : public ::testing::Test {
  public:
    // A coin from the game's template laid on the player's collector, taken in the next physics step.
    // A car standing still sleeps, and a sleeping body meets nothing new: the coin wakes it, as the
    // car's own driving does on the road.
    void layCoinOnThePlayer(int value = 100) {
        game->spawn("Coin", "Coin", collectorAt());
        if (value != 100) game->run("set /Coin:ScoreItem.Score " + std::to_string(value));
        game->run("call *StartPoint:StartPoint.playerCar:Rigidbody2D.wakeUp");
    }
    hr::Vec2 collectorAt() {
        return {game->number("*StartPoint:StartPoint.playerCar.x"),
                game->number("*StartPoint:StartPoint.playerCar.y")};
    }
    int saved(const std::string& key) {
        game->run("prefs get " + key);
        return hr::Value::parse(game->lines().at(0))["value"].get<int>();
    }

    std::unique_ptr<GameSession> game;
};

TEST_F(CoinRoad, ACoinGoesIntoTheSavedBalanceAtOnceAndIntoTheRaceTally) {
    game = std::make_unique<GameSession>("GreenRoad",
                                         std::initializer_list<std::string_view>{"prefs set Coins int 40"});
    game->run("wait 2.1");
    EXPECT_EQ(game->get(std::string(kCoinLabel) + ":Text.text"), "40");
    const hr::Vec2 coinAt = collectorAt();
    layCoinOnThePlayer();
    game->frames(1);
    EXPECT_EQ(game->countNamed("Coin"), 0);
    ASSERT_EQ(game->countNamed("CoinBurst"), 1);
    EXPECT_EQ(game->number("/CoinBurst.x"), coinAt.x);
    EXPECT_EQ(game->number("/CoinBurst.y"), coinAt.y);
    EXPECT_EQ(saved("Coins"), 140);
    EXPECT_EQ(game->get("*GameManager:GameManager.Coins"), 140);
    EXPECT_EQ(game->get(std::string(kCoinLabel) + ":Text.text"), "140");
    EXPECT_EQ(game->get("*BubbleLoad:BubbleLoad._coinCount1"), 100);
    EXPECT_TRUE(game->flag("/GameManager/CoinSound:AudioSource.isPlaying"));
}

TEST_F(CoinRoad, ACoinBeforeTheRaceManagerStartsCountingIsKept) {
    game = std::make_unique<GameSession>("GreenRoad",
                                         std::initializer_list<std::string_view>{"prefs set Coins int 40"});
    game->run("wait 0.5");
    layCoinOnThePlayer(30);
    game->frames(1);
    EXPECT_EQ(saved("Coins"), 70);
    game->run("wait 1.6");
    ASSERT_TRUE(game->flag("*GameManager:GameManager.Started"));
    EXPECT_EQ(game->get("*GameManager:GameManager.Coins"), 70);
    EXPECT_EQ(game->get(std::string(kCoinLabel) + ":Text.text"), "70");
}

// Another screen (a rewarded grant) raising the saved balance during the race: the next coin adds to
// the raised balance instead of writing the race's own older total over it.
TEST_F(CoinRoad, AGrantDuringTheRaceIsKeptAndTheTallyCountsOnlyTheRacesCoins) {
    game = std::make_unique<GameSession>("GreenRoad",
                                         std::initializer_list<std::string_view>{"prefs set Coins int 40"});
    game->run("wait 1.1");
    layCoinOnThePlayer();
    game->frames(1);
    game->run("prefs set Coins int 1140");
    layCoinOnThePlayer(25);
    game->frames(1);
    EXPECT_EQ(saved("Coins"), 1165);
    EXPECT_EQ(game->get("*GameManager:GameManager.Coins"), 1165);
    EXPECT_EQ(game->get(std::string(kCoinLabel) + ":Text.text"), "1165");
    ASSERT_EQ(game->get("*BubbleLoad:BubbleLoad._coinCount1"), 125);

    // The finish comes before any coin of the track: the screen shows this race's two.
    game->run("set *GameManager:GameManager.targetDistance -10");
    game->run("until /Canvas/LevelComplete.active == true within 6");
    EXPECT_EQ(game->get("/Canvas/LevelComplete/Panel/Won:Text.text"), "125");
    EXPECT_EQ(game->get("/Canvas/LevelComplete/Panel/Balance:Text.text"), "1165");
}

// The car rolls on after the finish and can still take coins, even with the level-complete screen
// up: each one pays, and the screen's coins won and balance follow at once, before and after the
// double-coins video, so they always say what the race paid.
TEST_F(CoinRoad, CoinsTakenWithTheLevelCompleteScreenUpShowAndAreDoubled) {
    game = std::make_unique<GameSession>("GreenRoad",
                                         std::initializer_list<std::string_view>{"prefs set Coins int 1000"});
    game->run("wait 2.1");
    if (game->runScript("ads init ok") == 0) game->frames(2);
    game->run("ads load rewarded ok");
    game->frames(1);
    layCoinOnThePlayer();
    game->frames(1);
    game->run("set *GameManager:GameManager.targetDistance -10");
    game->run("until /Canvas/LevelComplete.active == true within 6");
    ASSERT_EQ(game->get("/Canvas/LevelComplete/Panel/Won:Text.text"), "100");
    const std::string won = "/Canvas/LevelComplete/Panel/Won:Text.text";
    const std::string balance = "/Canvas/LevelComplete/Panel/Balance:Text.text";

    layCoinOnThePlayer(30);
    game->frames(1);
    ASSERT_EQ(game->get("*BubbleLoad:BubbleLoad._coinCount1"), 130);
    EXPECT_EQ(saved("Coins"), 1130);
    EXPECT_EQ(game->get(won), "130");
    EXPECT_EQ(game->get(balance), "1130");

    game->run("press /Canvas/LevelComplete/DoubleCoins");
    game->run("ads event rewarded reward");
    game->frames(1);
    game->run("ads event rewarded close");
    game->frames(2);
    EXPECT_EQ(saved("Coins"), 1260);
    EXPECT_EQ(game->get(won), "260");
    EXPECT_EQ(game->get(balance), "1260");

    // A coin after the doubling pays once: the doubled part stays as it was paid.
    layCoinOnThePlayer(5);
    game->frames(1);
    EXPECT_EQ(saved("Coins"), 1265);
    EXPECT_EQ(game->get(won), "265");
    EXPECT_EQ(game->get(balance), "1265");
    EXPECT_THAT(game->problems(), ::testing::IsEmpty());
}

TEST_F(CoinRoad, TheLabelPulsesPerCoinAndComesBackToItsHeight) {
    game = std::make_unique<GameSession>("GreenRoad");
    game->run("wait 2.1");
    float height = game->number(std::string(kCoinLabel) + ".scaleY");
    layCoinOnThePlayer();
    layCoinOnThePlayer();
    game->frames(1);
    ASSERT_EQ(saved("Coins"), 200);
    EXPECT_NEAR(game->number(std::string(kCoinLabel) + ".scaleY"), height + 1.4f, 1e-5f);
    game->frames(3);
    EXPECT_NEAR(game->number(std::string(kCoinLabel) + ".scaleY"), height, 1e-5f);
    game->seconds(1);
    EXPECT_NEAR(game->number(std::string(kCoinLabel) + ".scaleY"), height, 1e-5f);
}

}  // namespace
}  // namespace hillrace::testing
