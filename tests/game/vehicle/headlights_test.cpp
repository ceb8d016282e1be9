// After dark every car of the race drives with its headlights on, the player's and both opponents';
// by day they stay off.

#include <gtest/gtest.h>

#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

struct LightsCase {
    const char* scene;
    int lit;
};

class Headlights : public ::testing::TestWithParam<LightsCase> {};

TEST_P(Headlights, ShineOnEveryCarOnlyAfterDark) {
    GameSession game(GetParam().scene);
    // The opponents are spawned at 0.3 s and 0.5 s.
    game.seconds(1.0);
    int lit = 0, lamps = 0;
    game.engine().forEachObject([&](hr::GameObject& o) {
        if (o.name() != "Headlight") return;
        ++lamps;
        if (o.activeInHierarchy()) ++lit;
    });
    EXPECT_EQ(lamps, 3) << "every car carries its lamp";
    EXPECT_EQ(lit, GetParam().lit);
}

INSTANTIATE_TEST_SUITE_P(Races, Headlights,
                         ::testing::Values(LightsCase{"NightRoad", 3}, LightsCase{"CityRoad", 0},
                                           LightsCase{"GreenRoad", 0}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace hillrace::testing
