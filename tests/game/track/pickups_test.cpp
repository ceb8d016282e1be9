// Coins and fruits on the road: only the player's collector takes them; a coin pays into the saved
// balance and the race's tally once, leaves its burst where it was and goes; a fruit only bursts.

#include <gmock/gmock.h>

#include "game/data/saved_data.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

// In the air behind the start line, where no car comes.
constexpr hr::Vec2 kAside{-30, 6};

int savedCoins(GameSession& game) {
    return SavedData(game.engine().preferences()).getInt("Coins");
}

struct CoinCase {
    const char* name;
    const char* tag;  // of the collider that touches the coin
    int type;         // ScoreType: 0 coin, 1 fuel
    int score;
    bool taken;
};

void PrintTo(const CoinCase& c, std::ostream* out) {
    *out << c.name;
}

class CoinTouch : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinTouch, OnlyThePlayersCollectorTakesACoin) {
    const CoinCase& c = GetParam();
    GameSession game("TrackTest", {"prefs set Coins int 40"});
    game.seconds(2.1);
    game.spawn("Coin", "Coin", kAside);
    game.run("set /Coin:ScoreItem.Score " + std::to_string(c.score));
    game.run("set /Coin:ScoreItem.type " + std::to_string(c.type));
    game.frames(1);
    game.collector(c.tag, kAside);
    game.frames(10);

    const int paid = c.taken ? c.score : 0;
    EXPECT_EQ(game.countNamed("Coin"), c.taken ? 0 : 1);
    EXPECT_EQ(game.get("*GameManager:GameManager.Coins"), 40 + paid);
    EXPECT_EQ(savedCoins(game), 40 + paid);
    EXPECT_EQ(game.get("*BubbleLoad:BubbleLoad._coinCount1"), paid);
    EXPECT_EQ(game.countNamed("CoinBurst"), c.taken ? 1 : 0);
    if (c.taken) {
        EXPECT_EQ(game.number("/CoinBurst.x"), kAside.x);
        EXPECT_EQ(game.number("/CoinBurst.y"), kAside.y);
    }
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Collectors, CoinTouch,
                         ::testing::Values(CoinCase{"Player", "CoinTrigger", 0, 100, true},
                                           CoinCase{"PlayerZeroCoin", "CoinTrigger", 0, 0, true},
                                           CoinCase{"FirstOpponent", "CoinTrigger1", 0, 100, false},
                                           CoinCase{"SecondOpponent", "CoinTrigger2", 0, 100, false},
                                           CoinCase{"CarBody", "Car", 0, 100, false},
                                           CoinCase{"PlayerOnFuelItem", "CoinTrigger", 1, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A race as a player drives it: the first opponent overtakes nothing of the row it runs through, and
// the player's car, a second later on the same road, takes every coin of it.
TEST(CoinRow, TheOpponentPassesThroughAndThePlayerTakesEveryCoin) {
    GameSession game("TrackTest", {"prefs set Coins int 40"});
    game.seconds(2.1);
    for (int i = 0; i < 3; ++i)
        game.spawn("Coin", "Coin", {40.0f + 5.0f * static_cast<float>(i), 1.2f});
    game.run("call /Pedals:CarInput.Gas");
    game.run("until *StartPoint:StartPoint.CarController1.x > 55 within 5");
    ASSERT_LT(game.number("*StartPoint:StartPoint.playerCar.x"), 35.0f);
    EXPECT_EQ(game.countNamed("Coin"), 3);
    EXPECT_EQ(game.get("*GameManager:GameManager.Coins"), 40);

    game.run("until *StartPoint:StartPoint.playerCar.x > 55 within 10");
    EXPECT_EQ(game.countNamed("Coin"), 0);
    EXPECT_EQ(game.get("*GameManager:GameManager.Coins"), 340);
    EXPECT_EQ(savedCoins(game), 340);
    EXPECT_EQ(game.get("*BubbleLoad:BubbleLoad._coinCount1"), 300);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

struct FruitCase {
    const char* fruit;
    const char* tag;
    bool taken;
};
void PrintTo(const FruitCase& c, std::ostream* out) {
    *out << c.fruit << " touched by " << c.tag;
}

class FruitTouch : public ::testing::TestWithParam<FruitCase> {};

// The pickup sound lives on another object, as a level gives it, so it outlives the fruit.
TEST_P(FruitTouch, ThePlayersCollectorBurstsAFruitAndNothingIsPaid) {
    const FruitCase& c = GetParam();
    GameSession game("TrackTest", {"prefs set Coins int 40"});
    game.seconds(2.1);
    game.spawn(c.fruit, "Fruit", kAside);
    game.run("set /Fruit:Fruite_Collide.pickupSound /GameManager:AudioSource");
    game.frames(1);
    game.collector(c.tag, kAside);
    game.frames(10);

    EXPECT_EQ(game.countNamed("Fruit"), c.taken ? 0 : 1);
    EXPECT_EQ(game.countNamed("FruitBurst"), c.taken ? 1 : 0);
    if (c.taken) {
        EXPECT_EQ(game.number("/FruitBurst.x"), kAside.x);
        EXPECT_EQ(game.number("/FruitBurst.y"), kAside.y);
    }
    EXPECT_EQ(game.flag("/GameManager:AudioSource.isPlaying"), c.taken);
    EXPECT_EQ(game.get("*GameManager:GameManager.Coins"), 40);
    EXPECT_EQ(savedCoins(game), 40);
    EXPECT_EQ(game.get("*BubbleLoad:BubbleLoad._coinCount1"), 0);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fruits, FruitTouch,
                         ::testing::Values(FruitCase{"Apple", "CoinTrigger", true},
                                           FruitCase{"Watermelon", "CoinTrigger", true},
                                           FruitCase{"Apple", "CoinTrigger1", false},
                                           FruitCase{"Watermelon", "CoinTrigger2", false}),
                         [](const auto& info) {
                             return std::string(info.param.fruit) + "_" + info.param.tag;
                         });

}  // namespace
}  // namespace hillrace::testing
