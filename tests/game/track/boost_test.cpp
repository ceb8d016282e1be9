// Boost pads as the player's car meets them: the slow-motion pick-up, the boost with its raised power
// and speed cap, and the car's tuning and throttle at the end, each at its exact moment of game time.

#include <gmock/gmock.h>

#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

constexpr const char* kCar = "*StartPoint:StartPoint.playerCar";

std::string car(std::string_view member) {
    return std::string(kCar) + "." + std::string(member);
}

// A race on the flat test road with a pad ahead of the player's car; the gas is down from 2.1 s and
// the car is on the pad when this returns (the frame its pick-up moment began).
class BoostPad : public ::testing::Test {
  protected:
    void driveOntoThePad() {
        game.seconds(2.1);
        game.spawn("BoostPad", "BoostPad", {20, 0});
        game.run("call /Pedals:CarInput.Gas");
        ASSERT_TRUE(game.framesUntil([this] { return timeScale() != 1.0f; }, 600))
            << "the car never reached the pad";
    }
    float timeScale() { return game.engine().time().timeScale(); }
    void setTimeScale(float scale) { game.engine().time().setTimeScale(scale); }
    bool boosting() { return game.number(car("powerTemp")) == 4200.0f; }

    GameSession game{"TrackTest"};
};

TEST_F(BoostPad, SlowsTheGameThenBoostsTheCarForThreeSecondsAndGoes) {
    driveOntoThePad();
    // The pick-up moment: half speed for 0.5 s of game time, which is a second of real time.
    EXPECT_EQ(timeScale(), 0.5f);
    EXPECT_FALSE(game.flag("*StartPoint:StartPoint.isRace"));
    EXPECT_TRUE(game.flag("/BoostPad/Sparks.active"));
    EXPECT_TRUE(game.flag("/BoostPad/Streak.active"));
    EXPECT_TRUE(game.flag("/BoostPad/Pad.active"));
    game.frames(59);
    EXPECT_EQ(timeScale(), 0.5f);
    EXPECT_EQ(game.number(car("powerTemp")), 3000.0f);
    EXPECT_EQ(game.number(car("maxSpeed")), 25.0f);

    game.frames(1);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(game.number(car("powerTemp")), 4200.0f);
    EXPECT_EQ(game.number(car("maxSpeed")), 34.0f);
    EXPECT_EQ(game.number(car("HoriTemp")), 1.0f);
    EXPECT_TRUE(game.flag(car("booster.activeInHierarchy")));
    EXPECT_TRUE(game.flag("/BoostPad:AudioSource.isPlaying"));
    EXPECT_FALSE(game.flag("/BoostPad:BoxCollider2D.enabled"));
    EXPECT_FALSE(game.flag("/BoostPad/Pad.active"));
    EXPECT_FALSE(game.flag("*StartPoint:StartPoint.isRace"));

    // The pick-up effects go 0.5 s after the boost begins.
    game.frames(29);
    EXPECT_EQ(game.countNamed("Sparks"), 1);
    game.frames(1);
    EXPECT_EQ(game.countNamed("Sparks"), 0);
    EXPECT_EQ(game.countNamed("Streak"), 0);

    game.frames(149);
    EXPECT_TRUE(boosting());
    EXPECT_GT(game.number(car("speed")), 25.0f) << "the boost lifts the car past its normal cap";
    game.frames(1);
    EXPECT_EQ(game.number(car("powerTemp")), 3000.0f);
    EXPECT_EQ(game.number(car("maxSpeed")), 25.0f);
    EXPECT_FALSE(game.flag(car("booster.activeInHierarchy")));
    EXPECT_TRUE(game.flag("*StartPoint:StartPoint.isRace"));
    EXPECT_EQ(game.countNamed("BoostPad"), 0);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

// The pedals are ignored while the pad has the car; what the player's foot does meanwhile decides only
// whether the throttle stays open when the boost ends.
struct PedalCase {
    const char* name;
    std::vector<std::string> duringBoost;  // pedal calls on /Pedals:CarInput
    float throttleAfter;
};

void PrintTo(const PedalCase& c, std::ostream* out) {
    *out << c.name;
}

class BoostPedals : public BoostPad, public ::testing::WithParamInterface<PedalCase> {};

TEST_P(BoostPedals, TheThrottleStaysOpenAfterTheBoostOnlyWhileTheGasIsHeld) {
    const PedalCase& c = GetParam();
    driveOntoThePad();
    game.frames(90);
    for (const std::string& pedal : c.duringBoost)
        game.run("call /Pedals:CarInput." + pedal);
    game.frames(1);
    EXPECT_EQ(game.number(car("HoriTemp")), 1.0f);
    ASSERT_TRUE(game.framesUntil([this] { return !boosting(); }, 300));
    EXPECT_EQ(game.number(car("HoriTemp")), c.throttleAfter);
    // The pedals answer again.
    game.run("call /Pedals:CarInput.Brake");
    EXPECT_EQ(game.number(car("HoriTemp")), -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Foot, BoostPedals,
                         ::testing::Values(PedalCase{"GasHeld", {}, 1.0f},
                                           PedalCase{"GasReleased", {"ReleaseGasBrake"}, 0.0f},
                                           PedalCase{"BrakePressed", {"ReleaseGasBrake", "Brake"}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pause (time scale 0) holds the sequence wherever it is; what follows it runs at its own scale:
// resuming at 1 ends the pick-up slow motion early, a slow motion from elsewhere stretches the boost.
struct ScaleCase {
    const char* name;
    float scale;
    int pickUpFramesLeft;  // after 30 frames of the 60 at half speed, and the pause
    int boostFrames;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class BoostUnderTimeScale : public BoostPad, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(BoostUnderTimeScale, ThePadsWaitsCountGameTime) {
    const ScaleCase& c = GetParam();
    driveOntoThePad();
    game.frames(30);
    setTimeScale(0.0f);
    game.frames(300);
    EXPECT_FALSE(boosting());
    EXPECT_EQ(game.countNamed("Sparks"), 1);
    setTimeScale(c.scale);
    game.frames(c.pickUpFramesLeft - 1);
    EXPECT_FALSE(boosting());
    game.frames(1);
    EXPECT_TRUE(boosting());
    EXPECT_EQ(timeScale(), 1.0f);

    setTimeScale(0.0f);
    game.frames(600);
    EXPECT_TRUE(boosting());
    EXPECT_EQ(game.countNamed("BoostPad"), 1);
    setTimeScale(c.scale);
    game.frames(c.boostFrames - 1);
    EXPECT_TRUE(boosting());
    game.frames(1);
    EXPECT_FALSE(boosting());
    EXPECT_EQ(game.countNamed("BoostPad"), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, BoostUnderTimeScale,
                         ::testing::Values(ScaleCase{"Resumed", 1.0f, 15, 180},
                                           ScaleCase{"HalfSpeed", 0.5f, 30, 360}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostPad, AnOpponentsCollectorLeavesThePadArmed) {
    game.seconds(2.1);
    game.spawn("BoostPad", "BoostPad", {-30, 0});
    for (const char* tag : {"CoinTrigger1", "CoinTrigger2"}) {
        hr::GameObject& collector = game.collector(tag, {-30, 1});
        game.frames(5);
        EXPECT_EQ(timeScale(), 1.0f) << tag;
        EXPECT_TRUE(game.flag("*StartPoint:StartPoint.isRace")) << tag;
        game.engine().destroy(collector);
        game.frames(1);
    }
    game.collector("CoinTrigger", {-30, 1});
    game.frames(5);
    EXPECT_EQ(timeScale(), 0.5f);
}

// The finish freezes the car, but a boost that runs over it still hands back the pad's tuning.
TEST_F(BoostPad, ABoostRunningOverTheFinishStillEndsWithThePadsTuning) {
    game.run("set *GameManager:GameManager.targetDistance 45");
    driveOntoThePad();
    ASSERT_TRUE(game.framesUntil([this] { return game.flag("*GameManager:GameManager.Finished"); }, 300));
    EXPECT_EQ(game.number(car("maxSpeed")), 0.0f);
    ASSERT_TRUE(game.framesUntil([this] { return !boosting(); }, 300));
    EXPECT_EQ(game.number(car("maxSpeed")), 25.0f);
    EXPECT_EQ(game.number(car("powerTemp")), 3000.0f);
    EXPECT_TRUE(game.flag("*StartPoint:StartPoint.isRace"));
}

}  // namespace
}  // namespace hillrace::testing
