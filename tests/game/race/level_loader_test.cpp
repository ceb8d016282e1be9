// The level loader in the Green Road race: the banner that names the stored level and shrinks away,
// and the horn the player sounds from the race display.

#include <gmock/gmock.h>

#include "tests/game/game_session.h"
#include "tests/game/race/race_steps.h"

namespace hillrace::testing {
namespace {

constexpr const char* kBanner = "/Canvas/LevelBanner";

TEST(LevelBanner, NamesTheLevelAndItsDistanceAndShrinksAwayFromTwoSecondsOn) {
    GameSession game("GreenRoad", {"prefs set SelectedLevel int 3"});
    EXPECT_EQ(game.get(std::string(kBanner) + ":Text.text"), "Level 4 Reached 500 Meter");
    EXPECT_EQ(game.get("/Canvas/Progress/LevelLabel:Text.text"), "Level 4");
    EXPECT_TRUE(game.flag(std::string(kBanner) + ".active"));
    EXPECT_EQ(game.number("*GameManager:GameManager.DitanceSlider.maxValue"), 515.0f);

    // The scene was created at the end of the frame before its first one.
    const double created = game.gameTime() - 1.0 / GameSession::kFramesPerSecond;
    ASSERT_TRUE(game.framesUntil([&] { return game.number(std::string(kBanner) + ".scaleX") < 1.0f; }, 300));
    EXPECT_NEAR(game.gameTime() - created, 2.0, 1.5 / GameSession::kFramesPerSecond);
    game.seconds(0.25);
    EXPECT_NEAR(game.number(std::string(kBanner) + ".scaleX"), 0.5f, 0.05f);
    EXPECT_NEAR(game.number(std::string(kBanner) + ".scaleY"), 0.5f, 0.05f);
    game.seconds(0.3);
    EXPECT_EQ(game.number(std::string(kBanner) + ".scaleX"), 0.0f);
    EXPECT_EQ(game.number(std::string(kBanner) + ".scaleY"), 0.0f);
}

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
