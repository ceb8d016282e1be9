// Every Green Road level can be finished by every car of the roster: the gas pedal held from 1.1 s (the
// race opens at 1 s) reaches the level-complete screen, and the car never sticks anywhere on the way.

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

}  // namespace
}  // namespace hillrace::testing
