// The level-complete screen tells the player how the race went: the place against the two opponents
// when the player crossed the finish, stars for that place, and after a map's last level "Map
// Complete!" with the buttons left spaced evenly. The race's panels take the keyboard and a gamepad.

#include <gmock/gmock.h>

#include <string>

#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

constexpr const char* kResult = "/Canvas/Driver:RaceResult";
constexpr const char* kPanel = "/Canvas/LevelComplete/Panel";

// Level 1 with the gas held from the release, to the level-complete screen; `finish` moves the
// finish (the race ends 5 m before it) when it is not 0.
void raceToTheEnd(GameSession& game, int finish = 0) {
    if (finish != 0) game.run("set *GameManager:GameManager.targetDistance " + std::to_string(finish));
    game.seconds(1.1);
    game.run("down /Canvas/Pedals/Gas");
    ASSERT_TRUE(game.framesUntil([&] { return game.flag("/Canvas/LevelComplete.active"); },
                                 60 * GameSession::kFramesPerSecond));
    game.frames(1);
}

float buttonX(GameSession& game, const std::string& button) {
    return game.get(std::string(kPanel) + "/" + button + ":RectTransform.anchoredPosition")["x"].get<float>();
}

struct PlaceCase {
    const char* name;
    int finish;
    int place;
    const char* shown;
};

class FinishingPlace : public ::testing::TestWithParam<PlaceCase> {};

// The opponents leave the grid 30 and 60 m ahead of the player and drive slower: a finish close by
// comes before the player has passed either, one a little further after the first only, and the
// level's own after both.
TEST_P(FinishingPlace, IsShownWithAStarForEachPlaceFromTheBottom) {
    const PlaceCase& c = GetParam();
    GameSession game("GreenRoad", {"prefs set SelectedLevel int 0"});
    raceToTheEnd(game, c.finish);
    EXPECT_EQ(game.number(std::string(kResult) + ".place"), c.place);
    EXPECT_EQ(game.get(std::string(kPanel) + "/Place:Text.text").get<std::string>(), c.shown);
    for (int star = 1; star <= 3; ++star) {
        const float alpha =
            game.get(std::string(kPanel) + "/Stars/Star" + std::to_string(star) + ":Image.color")["a"]
                .get<float>();
        if (star <= 4 - c.place) {
            EXPECT_EQ(alpha, 1.0f) << "star " << star << " is earned";
        } else {
            EXPECT_LT(alpha, 0.5f) << "star " << star << " is not";
        }
    }
    EXPECT_EQ(game.get(std::string(kPanel) + "/Title:Text.text").get<std::string>(), "Level Complete!");
    EXPECT_THAT((std::vector{buttonX(game, "Replay"), buttonX(game, "Home"), buttonX(game, "Rate"),
                             buttonX(game, "Next")}),
                ::testing::ElementsAre(-255.0f, -85.0f, 85.0f, 255.0f));
}

INSTANTIATE_TEST_SUITE_P(Race, FinishingPlace,
                         ::testing::Values(PlaceCase{"BehindBoth", 60, 3, "3rd place"},
                                           PlaceCase{"BehindOne", 150, 2, "2nd place"},
                                           PlaceCase{"AheadOfBoth", 0, 1, "1st place"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapComplete, TheLastLevelSaysSoAndSpacesTheThreeButtonsLeft) {
    GameSession game("GreenRoad", {"prefs set currentTrack int 1", "prefs set SelectedLevel int 7"});
    raceToTheEnd(game, 40);
    EXPECT_TRUE(game.flag(std::string(kResult) + ".mapComplete"));
    EXPECT_EQ(game.get(std::string(kPanel) + "/Title:Text.text").get<std::string>(), "Map Complete!");
    EXPECT_EQ(game.number(std::string(kPanel) + "/Next.scaleX"), 0.0f) << "the next-level button is gone";
    EXPECT_THAT((std::vector{buttonX(game, "Replay"), buttonX(game, "Home"), buttonX(game, "Rate")}),
                ::testing::ElementsAre(-170.0f, 0.0f, 170.0f));
}

TEST(RacePanels, TheKeyboardMovesThroughThePauseMenuAndResumes) {
    GameSession game("GreenRoad");
    game.seconds(1.5);
    game.run("key Down\nframes 1");
    EXPECT_EQ(game.focused(), "") << "racing, the arrows drive and focus nothing";
    game.run("key Escape\nframes 1");
    ASSERT_TRUE(game.flag("/Canvas/PausePanel.active"));
    game.run("key Down\nframes 1");
    EXPECT_EQ(game.focused(), "/Canvas/PausePanel/Panel/Resume");
    game.run("key Down\nframes 1");
    EXPECT_EQ(game.focused(), "/Canvas/PausePanel/Panel/Retry");
    game.run("key Up\nframes 1\nkey Return\nframes 1");
    EXPECT_FALSE(game.flag("/Canvas/PausePanel.active"));
    game.run("timescale");
    EXPECT_EQ(hr::Value::parse(game.lines().at(0))["timescale"].get<float>(), 1.0f);
}

TEST(RacePanels, TheKeyboardTakesTheLevelCompleteScreenToTheNextLevel) {
    GameSession game("GreenRoad", {"prefs set SelectedLevel int 0"});
    raceToTheEnd(game, 40);
    game.run("key Right\nframes 1");
    EXPECT_EQ(game.focused(), std::string(kPanel) + "/Next/Button");
    game.run("key Return\nframes 1");
    EXPECT_TRUE(game.flag("/Canvas/Loading.active"));
    EXPECT_EQ(game.number("/Canvas/Loading/Bar/Fill:Image.fillAmount"), 0.0f) << "the bar starts empty";
    EXPECT_EQ(game.get("/Canvas/Loading:Loading_GamePlay.sceneName")[0].get<std::string>(),
              "Vehicle_Setting");
}

}  // namespace
}  // namespace hillrace::testing
