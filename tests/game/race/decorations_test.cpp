// The race's and menus' small decorations: a zone that shows the marker of a "Player" object while it
// is inside, a car picture that glides across each time it is shown, and the menu's demo car that the
// seeded random generator picks and that drives itself.

#include <gmock/gmock.h>

#include <set>

#include "platform/engine/random.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Detect_Player, ShowsTheFirstChildOfAPlayerWhileItIsInsideAndIgnoresOthers) {
    GameSession game("TrackMenu");
    game.logLines();
    hr::GameObject& walker = game.object("/Walker");
    hr::GameObject& stranger = game.object("/Stranger");
    const hr::Vec2 inside{-150, 30};

    GameSession::moveTo(stranger, inside);
    game.frames(5);
    EXPECT_FALSE(game.flag("/Stranger/Marker.active"));
    EXPECT_THAT(game.logLines(), IsEmpty());

    GameSession::moveTo(walker, inside);
    game.frames(1);
    EXPECT_TRUE(game.flag("/Walker/Marker.active"));
    EXPECT_FALSE(game.flag("/Walker/Badge.active")) << "only the first child";
    EXPECT_THAT(game.logLines(), ElementsAre("CallZone"));
    game.frames(60);
    EXPECT_TRUE(game.flag("/Walker/Marker.active"));
    EXPECT_THAT(game.logLines(), IsEmpty());

    GameSession::moveTo(stranger, {-180, 30});
    game.frames(5);
    EXPECT_TRUE(game.flag("/Walker/Marker.active"));
    EXPECT_THAT(game.logLines(), IsEmpty());

    GameSession::moveTo(walker, {-170, 30});
    game.frames(1);
    EXPECT_FALSE(game.flag("/Walker/Marker.active"));
    EXPECT_THAT(game.logLines(), ElementsAre("CallZone"));
    EXPECT_THAT(game.problems(), IsEmpty());
}

TEST(Car_Moving, GlidesAcrossEachTimeItIsShownAndHidesItselfSixSecondsLater) {
    GameSession game("TrackMenu");
    const auto x = [&] { return game.number("/Glider.localX"); };
    game.frames(30);
    EXPECT_EQ(x(), -200.0f) << "hidden, it stands where the scene put it";

    // Shown: from −200 to 200 over 6 s of game time, then hidden and back at −200 at once.
    game.run("set /Glider.active true");
    game.seconds(1.5);
    EXPECT_NEAR(x(), -100.0f, 1e-3f);
    game.seconds(1.5);
    EXPECT_NEAR(x(), 0.0f, 1e-3f);
    game.frames(179);
    EXPECT_TRUE(game.flag("/Glider.active"));
    EXPECT_GT(x(), 197.0f);
    game.frames(1);
    EXPECT_FALSE(game.flag("/Glider.active"));
    EXPECT_EQ(x(), -200.0f);

    // Hidden from outside halfway: back at −200 at once, and a new showing runs its own six seconds.
    game.run("set /Glider.active true");
    game.seconds(2);
    game.run("set /Glider.active false");
    EXPECT_EQ(x(), -200.0f);
    game.seconds(1);
    game.run("set /Glider.active true");
    game.seconds(3);
    EXPECT_TRUE(game.flag("/Glider.active")) << "the first showing's hide is gone with it";
    EXPECT_NEAR(x(), 0.0f, 1e-3f);
    game.seconds(3);
    EXPECT_FALSE(game.flag("/Glider.active"));
    EXPECT_EQ(x(), -200.0f);
    EXPECT_THAT(game.problems(), IsEmpty());
}

// The demo spawner of a menu: one car of its four, picked by the seeded generator and set on the
// spawner's spot, that drives itself at the demo's speed cap whatever upgrades are saved for it.
TEST(StartPoint1, SpawnsOneCarOfItsListBySeedAndLetsItDrive) {
    const std::vector<std::string> cars{"Car_Jeep", "Car_Buggy", "Car_Monster", "Car_Truck"};
    GameSession game;
    for (int id = 0; id < 8; ++id)
        game.run("prefs set Speed" + std::to_string(id) + " int 4");
    std::set<std::string> picked;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        game.run("seed " + std::to_string(seed));
        game.run("load TrackMenu");
        const std::string& car = cars[static_cast<size_t>(hr::Random(seed).range(0, 4))];
        picked.insert(car);
        for (const std::string& name : cars)
            EXPECT_EQ(game.countNamed(name), name == car ? 1 : 0) << name << " with seed " << seed;
        EXPECT_EQ(game.get("StartPoint1::instance"), "/Demo");
        EXPECT_EQ(game.get("StartPoint1::instance.playerCar"), "/" + car + "/Body");
        EXPECT_EQ(game.number("/" + car + ".x"), 5.0f);
        EXPECT_EQ(game.number("/" + car + ".y"), 1.5f);
        EXPECT_EQ(game.number("StartPoint1::instance.playerCar.HoriTemp"), 1.0f);
        EXPECT_EQ(game.number("StartPoint1::instance.playerCar.maxSpeed"), 30.0f);
    }
    EXPECT_GT(picked.size(), 1u) << "the seed decides the pick";

    game.seconds(3);
    EXPECT_GT(game.number("StartPoint1::instance.playerCar.x"), 25.0f);
    EXPECT_EQ(game.number("StartPoint1::instance.playerCar.HoriTemp"), 1.0f);
    EXPECT_THAT(game.problems(), IsEmpty());
}

}  // namespace
}  // namespace hillrace::testing
