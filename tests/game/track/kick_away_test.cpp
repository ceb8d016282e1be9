// Loose objects on the road (cones, tyre stacks) that the player's car kicks away and that blow up a
// while after the first kick, and the effects that remove themselves after their time.

#include <gmock/gmock.h>

#include <algorithm>

#include "game/track/destorye_object.h"
#include "platform/physics/rigidbody_2d.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

// In the air behind the start line, where no car comes.
constexpr hr::Vec2 kAside{-30, 6};

hr::Vec2 where(hr::GameObject& object) {
    hr::Vec3 p = object.transform().position();
    return {p.x, p.y};
}

// A kick-away object held still in the air (no gravity), so each kick shows as its own change of
// velocity, and collectors the test brings onto it and takes away again. A collector sits on the car's
// layer, as the car's own does, so it meets the object's trigger and not its solid part.
class KickAway : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        game.seconds(2.1);
        game.spawn(GetParam(), "Loose", kAside);
        body().setGravityScale(0.0f);
        game.frames(1);
    }
    hr::Rigidbody2D& body() { return game.component<hr::Rigidbody2D>("/Loose"); }
    // Touches the stopped object with a collector of `tag`: its velocity after the touch, or none
    // when it did not move.
    hr::Vec2 touch(const std::string& tag) {
        body().setVelocity({0, 0});
        hr::GameObject& probe = game.collector(tag, where(game.object("/Loose")));
        probe.setLayer(game.engine().layerIndex("Car"));
        game.framesUntil([this] { return body().velocity().length() > 0.0f; }, 3);
        hr::Vec2 velocity = body().velocity();
        body().setVelocity({0, 0});
        game.engine().destroy(probe);
        game.frames(1);
        return velocity;
    }
    int framesSince(double gameTime) {
        return static_cast<int>(std::lround((game.gameTime() - gameTime) * GameSession::kFramesPerSecond));
    }

    GameSession game{"TrackTest"};
};

TEST_P(KickAway, EveryKickFlingsItButOnlyTheFirstSoundsAndBlowsItUp) {
    const float mass = body().mass();
    double firstKick = 0.0;
    for (int kick = 0; kick < 3; ++kick) {
        hr::Vec2 velocity = touch("CoinTrigger");
        if (kick == 0) firstKick = game.gameTime() - 1.0 / GameSession::kFramesPerSecond;
        EXPECT_NEAR(velocity.x, 32.0f / mass, 1e-3f) << "kick " << kick;
        EXPECT_NEAR(velocity.y, 12.0f / mass, 1e-3f) << "kick " << kick;
        EXPECT_FALSE(game.flag("/Loose:Add_Force.Is_One"));
        EXPECT_TRUE(game.flag("/Loose:AudioSource.isPlaying")) << "kick " << kick;
        // Started by the first kick only: it has been playing since then, at its pitch.
        EXPECT_NEAR(game.number("/Loose:AudioSource.time"),
                    game.number("/Loose:AudioSource.pitch") * (game.gameTime() - firstKick), 1e-3)
            << "kick " << kick;
    }
    const hr::Vec2 still = where(game.object("/Loose"));
    game.frames(150 - framesSince(firstKick) - 1);
    EXPECT_EQ(game.countNamed("Loose"), 1);
    game.frames(1);
    EXPECT_EQ(game.countNamed("Loose"), 0);
    ASSERT_EQ(game.countNamed("KickBlast"), 1);
    EXPECT_NEAR(game.number("/KickBlast.x"), still.x, 1e-4f);
    EXPECT_NEAR(game.number("/KickBlast.y"), still.y, 1e-4f);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

TEST_P(KickAway, OpponentsCollectorsDoNotMoveIt) {
    for (const char* tag : {"CoinTrigger1", "CoinTrigger2", "Car"}) {
        hr::Vec2 velocity = touch(tag);
        EXPECT_EQ(velocity.x, 0.0f) << tag;
        EXPECT_EQ(velocity.y, 0.0f) << tag;
        EXPECT_TRUE(game.flag("/Loose:Add_Force.Is_One")) << tag;
    }
    game.seconds(3);
    EXPECT_EQ(game.countNamed("Loose"), 1);
}

TEST_P(KickAway, TheBlowUpWaitsGameTime) {
    touch("CoinTrigger");
    const double kicked = game.gameTime() - 1.0 / GameSession::kFramesPerSecond;
    auto& time = game.engine().time();
    time.setTimeScale(0.0f);
    game.frames(600);
    EXPECT_EQ(game.countNamed("Loose"), 1);
    // What is left of the 2.5 s takes twice as many frames at half speed.
    time.setTimeScale(0.5f);
    game.frames(2 * (150 - framesSince(kicked)) - 1);
    EXPECT_EQ(game.countNamed("Loose"), 1);
    game.frames(1);
    EXPECT_EQ(game.countNamed("Loose"), 0);
    EXPECT_EQ(game.countNamed("KickBlast"), 1);
}

// On the road with its weight: a kick lifts it a metre or less and it is back down within a second and
// a half, in sight of the car, instead of sailing high over it for seconds.
TEST_P(KickAway, AKickedObjectIsBackOnTheRoadWithinASecondAndAHalf) {
    game.spawn(GetParam(), "OnRoad", {25, 0.45f});
    game.seconds(1);
    const float resting = game.number("/OnRoad.y");
    hr::GameObject& probe = game.collector("CoinTrigger", where(game.object("/OnRoad")));
    probe.setLayer(game.engine().layerIndex("Car"));
    auto& kicked = game.component<hr::Rigidbody2D>("/OnRoad");
    ASSERT_TRUE(game.framesUntil([&] { return kicked.velocity().length() > 1.0f; }, 3));
    game.engine().destroy(probe);
    float highest = resting;
    for (int frame = 0; frame < 90; ++frame) {
        game.frames(1);
        highest = std::max(highest, game.number("/OnRoad.y"));
    }
    EXPECT_GT(highest - resting, 0.3f) << "it flies";
    EXPECT_LT(highest - resting, 1.5f);
    EXPECT_LT(game.number("/OnRoad.y") - resting, 0.3f) << "and is down again";
}

INSTANTIATE_TEST_SUITE_P(Objects, KickAway, ::testing::Values("Cone", "TyreStack"));

// The player's car runs into a cone and a tyre stack: each is flung forward and up, once, blows up
// later, and the car never feels them.
TEST(KickAwayOnTheRoad, TheCarFlingsThemAheadAndDrivesOnUntroubled) {
    GameSession game("TrackTest");
    game.seconds(2.1);
    game.spawn("Cone", "Cone", {15, 0.42f});
    game.spawn("TyreStack", "TyreStack", {22, 0.49f});
    game.run("call /Pedals:CarInput.Gas");
    for (const char* name : {"Cone", "TyreStack"}) {
        const std::string member = std::string("/") + name + ":Add_Force.Is_One";
        ASSERT_TRUE(game.framesUntil([&] { return !game.flag(member); }, 600)) << name << " never kicked";
        auto& body = game.component<hr::Rigidbody2D>(std::string("/") + name);
        EXPECT_NEAR(body.velocity().x, 32.0f / body.mass(), 0.2f) << name;
        EXPECT_NEAR(body.velocity().y, 12.0f / body.mass(), 0.2f) << name;
    }
    ASSERT_TRUE(game.framesUntil([&] { return game.countNamed("TyreStack") == 0; }, 200));
    EXPECT_EQ(game.countNamed("Cone"), 0);
    EXPECT_EQ(game.countNamed("KickBlast"), 2);
    EXPECT_LT(std::fabs(game.number("*StartPoint:StartPoint.playerCar.rotation")), 5.0f);
    EXPECT_GT(game.number("*StartPoint:StartPoint.playerCar.speed"), 15.0f);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

// Every effect the track leaves behind goes by itself after its time of game time; none piles up.
class SelfRemovingEffect : public ::testing::TestWithParam<const char*> {};

TEST_P(SelfRemovingEffect, GoesAfterItsTime) {
    GameSession game("TrackTest");
    game.spawn(GetParam(), "Effect", kAside);
    const float lifetime = game.number("/Effect:Destorye_Object.DestoryeTime");
    ASSERT_GT(lifetime, 0.0f);
    // It first runs in the next frame and its time counts from there.
    game.frames(static_cast<int>(std::lround(lifetime * GameSession::kFramesPerSecond)));
    EXPECT_EQ(game.countNamed("Effect"), 1);
    game.frames(1);
    EXPECT_EQ(game.countNamed("Effect"), 0);
}

INSTANTIATE_TEST_SUITE_P(Templates, SelfRemovingEffect,
                         ::testing::Values("CoinBurst", "FruitBurst", "KickBlast", "BoxWoodBurst",
                                           "BoxSteelBurst"));

TEST(SelfRemoval, APauseHoldsItAndASlowMotionStretchesIt) {
    GameSession game("TrackTest");
    game.spawn("KickBlast", "Effect", kAside);
    game.frames(31);  // first run, and half a second
    game.engine().time().setTimeScale(0.0f);
    game.frames(600);
    EXPECT_EQ(game.countNamed("Effect"), 1);
    game.engine().time().setTimeScale(0.5f);
    game.frames(2 * 60 - 1);
    EXPECT_EQ(game.countNamed("Effect"), 1);
    game.frames(1);
    EXPECT_EQ(game.countNamed("Effect"), 0);
}

// The switchable kind: switched off from the scene, it is still removed at its time.
TEST(SelfRemoval, ASwitchedOffObjectIsStillRemovedAtItsTime) {
    GameSession game("TrackTest");
    hr::GameObject& object = game.engine().createObject("Banner");
    object.addComponent<Destorye_Object1>().DestoryeTime = 1.0f;
    game.frames(1);
    game.run("call /Banner:Destorye_Object1.OnCheckDisableObject");
    EXPECT_FALSE(game.flag("/Banner.active"));
    game.frames(59);
    EXPECT_EQ(game.countNamed("Banner"), 1);
    game.frames(1);
    EXPECT_EQ(game.countNamed("Banner"), 0);
}

}  // namespace
}  // namespace hillrace::testing
