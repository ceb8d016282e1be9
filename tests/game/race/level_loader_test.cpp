// The level loader in the Green Road race: the horn the player sounds from the race display.

#include <gmock/gmock.h>

#include "tests/game/game_session.h"
#include "tests/game/race/race_steps.h"

namespace hillrace::testing {
namespace {

// The horn sits with the pedals, so it shows while the race runs and goes with them at the finish.
TEST(Horn, SoundsFromTheRaceDisplayInPlaceOfAnyOtherHorn) {
    GameSession game("GreenRoad");
    const std::string button = "/Canvas/Pedals/Horn";
    EXPECT_FALSE(game.flag(button + ".activeInHierarchy"));
    game.run("wait 1.1");
    ASSERT_TRUE(game.flag(button + ".activeInHierarchy"));

    game.run("call /LevelLoader:Active_Level.PlayHorn2");
    ASSERT_TRUE(game.flag("/LevelLoader/Horn2:AudioSource.isPlaying"));
    game.run("press " + button);
    EXPECT_TRUE(game.flag("/LevelLoader/Horn:AudioSource.isPlaying"));
    EXPECT_FALSE(game.flag("/LevelLoader/Horn2:AudioSource.isPlaying"));

    driveToANearFinish(game);
    EXPECT_FALSE(game.flag(button + ".activeInHierarchy"));
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace hillrace::testing
