// Every Green Road level can be finished by every car of the roster: the gas pedal held from 1.1 s (the
// race opens at 1 s) reaches the level-complete screen, and the car never sticks anywhere on the way.
// And on the hardest levels a driver who keeps the car on the ground beats both opponents with any car.

#include <gmock/gmock.h>

#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

constexpr const char* kCars[] = {"Jeep", "Pickup", "Buggy", "Monster", "Rally", "Sports", "Police", "Truck"};

class LevelFinish : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(LevelFinish, GasHeldFromTheOpeningReachesTheLevelCompleteScreen) {
    const auto [level, car] = GetParam();
    GameSession game("GreenRoad", {"prefs set SelectedLevel int " + std::to_string(level),
                                   "prefs set SelectedCar int " + std::to_string(car)});
    game.seconds(1.1);
    game.run("down /Canvas/Pedals/Gas");
    const double limit = 150.0;
    double best = game.number("*StartPoint:StartPoint.playerCar.x");
    double bestAt = game.gameTime();
    while (!game.flag("/Canvas/LevelComplete.active")) {
        game.seconds(0.5);
        double x = game.number("*StartPoint:StartPoint.playerCar.x");
        if (x > best + 1.0) {
            best = x;
            bestAt = game.gameTime();
        }
        ASSERT_LT(game.gameTime() - bestAt, 8.0) << "the car sticks at x " << x << ", turned "
                                                 << game.number("*StartPoint:StartPoint.playerCar.rotation");
        ASSERT_LT(game.gameTime(), limit) << "at x " << x;
    }
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(GreenRoad, LevelFinish,
                         ::testing::Combine(::testing::Range(0, 8), ::testing::Range(0, 8)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param) + 1) + "_" +
                                    kCars[std::get<1>(info.param)];
                         });

class CarefulDriver : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Gas only with the wheels on the ground and below 18 m/s (65 km/h): a car held at full gas flies over
// the crests of these levels and loses on landing what the opponents, capped at 15, keep.
TEST_P(CarefulDriver, BeatsBothOpponentsToTheFinish) {
    const auto [level, car] = GetParam();
    GameSession game("GreenRoad", {"prefs set SelectedLevel int " + std::to_string(level),
                                   "prefs set SelectedCar int " + std::to_string(car)});
    game.seconds(1.1);
    const std::string player = "*StartPoint:StartPoint.playerCar";
    bool gas = false;
    const bool finished = game.framesUntil(
        [&] {
            bool wanted = game.flag(player + ".isGrounded") && game.number(player + ".speed") < 18.0f;
            if (wanted != gas) {
                game.run(wanted ? "down /Canvas/Pedals/Gas" : "up /Canvas/Pedals/Gas");
                gas = wanted;
            }
            return game.flag("*GameManager:GameManager.Finished");
        },
        150 * GameSession::kFramesPerSecond);
    ASSERT_TRUE(finished);
    const float x = game.number(player + ".x");
    EXPECT_LT(game.number("*StartPoint:StartPoint.CarController1.x"), x);
    EXPECT_LT(game.number("*StartPoint:StartPoint.CarController2.x"), x);
}

INSTANTIATE_TEST_SUITE_P(GreenRoad, CarefulDriver,
                         ::testing::Combine(::testing::Values(6, 7), ::testing::Range(0, 8)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param) + 1) + "_" +
                                    kCars[std::get<1>(info.param)];
                         });

}  // namespace
}  // namespace hillrace::testing
