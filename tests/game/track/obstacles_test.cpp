// Obstacles the cars smash: crates judged by the speed of the knock, parked cars that crumple and
// stand whole again, and fuel drums that blow up in a moment of slow motion.

#include <gmock/gmock.h>

#include "game/data/saved_data.h"
#include "platform/device/device.h"
#include "platform/physics/rigidbody_2d.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

// In the air behind the start line, where no car comes.
constexpr hr::Vec2 kAside{-30, 6};

int vibrations(GameSession& game) {
    return game.engine().subsystem<hr::Device>()->vibrationCount();
}

// ---- crates ----

enum class Outcome { Holds, Scratches, Bursts };

struct KnockCase {
    const char* name;
    const char* box;   // template
    const char* kind;  // its component
    float speed;
    Outcome outcome;
    int vibrationSetting;
    int vibrations;
};
void PrintTo(const KnockCase& c, std::ostream* out) {
    *out << c.name;
}

// A crate floating in the air (no gravity, so it rests exactly), struck head-on by a ball at an exact
// speed: the impact speed is the ball's.
class Crate : public ::testing::Test {
  protected:
    void place(const std::string& box) {
        game.seconds(2.1);
        game.spawn(box, "Box", kAside);
        game.component<hr::Rigidbody2D>("/Box").setGravityScale(0.0f);
        game.frames(1);
    }
    // Strikes the crate at `speed` and lets the ball go its way; true once it has struck.
    bool strike(float speed) {
        hr::GameObject& ball = game.spawn("TrackBall", "Ball", {kAside.x - 2.0f, kAside.y});
        ball.getComponent<hr::Rigidbody2D>()->setVelocity({speed, 0});
        const float before = game.component<hr::Rigidbody2D>("/Box").velocity().x;
        bool struck = game.framesUntil(
            [&] { return game.component<hr::Rigidbody2D>("/Box").velocity().x != before; }, 60);
        game.engine().destroy(ball);
        game.frames(1);
        return struck;
    }

    GameSession game{"TrackTest"};
};

class CrateKnock : public Crate, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(CrateKnock, TheImpactSpeedDecidesBetweenHoldingScratchingAndBursting) {
    const KnockCase& c = GetParam();
    game.run("prefs set Vibration int " + std::to_string(c.vibrationSetting));
    place(c.box);
    const std::string whole = game.get("/Box:SpriteRenderer.sprite").get<std::string>();
    const std::string scratched =
        game.get(std::string("/Box:") + c.kind + ".ScratchSprite").get<std::string>();
    const std::string burst = std::string(c.box) + "Burst";
    ASSERT_TRUE(strike(c.speed));

    const bool scratches = c.outcome == Outcome::Scratches;
    const bool bursts = c.outcome == Outcome::Bursts;
    EXPECT_EQ(game.get("/Box:SpriteRenderer.sprite"), scratches ? scratched : whole);
    EXPECT_EQ(game.flag("/Box/Crack:AudioSource.isPlaying"), scratches);
    EXPECT_EQ(game.flag("/Box/Blast:AudioSource.isPlaying"), bursts);
    EXPECT_EQ(game.flag("/Box:SpriteRenderer.enabled"), !bursts);
    EXPECT_EQ(game.flag("/Box:BoxCollider2D.enabled"), !bursts);
    EXPECT_EQ(game.countNamed(burst), bursts ? 1 : 0);
    EXPECT_EQ(game.countNamed("temp"), bursts ? 1 : 0);
    EXPECT_EQ(vibrations(game), c.vibrations);
    EXPECT_TRUE(game.flag("/Box.active"));

    // A second after a burst the crate is put away whole, out of sight; otherwise it stays.
    game.seconds(1.0);
    EXPECT_EQ(game.flag("/Box.active"), !bursts);
    EXPECT_TRUE(game.flag("/Box:SpriteRenderer.enabled"));
    EXPECT_TRUE(game.flag("/Box:BoxCollider2D.enabled"));
    EXPECT_EQ(game.countNamed("temp"), 0);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, CrateKnock,
    ::testing::Values(
        KnockCase{"SteelAtTen", "BoxSteel", "BoxCollission", 10.0f, Outcome::Holds, 0, 0},
        KnockCase{"SteelJustAboveTen", "BoxSteel", "BoxCollission", 10.25f, Outcome::Scratches, 0, 0},
        KnockCase{"SteelAtFifteen", "BoxSteel", "BoxCollission", 15.0f, Outcome::Scratches, 0, 0},
        KnockCase{"SteelJustAboveFifteen", "BoxSteel", "BoxCollission", 15.25f, Outcome::Bursts, 0, 1},
        KnockCase{"SteelBurstVibrationOff", "BoxSteel", "BoxCollission", 20.0f, Outcome::Bursts, 1, 0},
        KnockCase{"WoodAtThree", "BoxWood", "BoxCollissio", 3.0f, Outcome::Holds, 0, 0},
        KnockCase{"WoodJustAboveThree", "BoxWood", "BoxCollissio", 3.25f, Outcome::Scratches, 0, 0},
        KnockCase{"WoodAtFive", "BoxWood", "BoxCollissio", 5.0f, Outcome::Scratches, 0, 0},
        KnockCase{"WoodJustAboveFive", "BoxWood", "BoxCollissio", 5.25f, Outcome::Bursts, 0, 0},
        KnockCase{"WoodHardKnock", "BoxWood", "BoxCollissio", 30.0f, Outcome::Bursts, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Crate, AScratchedCrateKnockedAgainStaysScratchedAndCracksOnlyOnce) {
    place("BoxWood");
    ASSERT_TRUE(strike(4.0f));
    ASSERT_TRUE(game.framesUntil([this] { return !game.flag("/Box/Crack:AudioSource.isPlaying"); }, 300));
    game.component<hr::Rigidbody2D>("/Box").setVelocity({0, 0});
    game.object("/Box").transform().setPosition({kAside.x, kAside.y, 0});
    ASSERT_TRUE(strike(4.0f));
    EXPECT_EQ(game.get("/Box:SpriteRenderer.sprite"), "box_scratched");
    EXPECT_FALSE(game.flag("/Box/Crack:AudioSource.isPlaying"));
    EXPECT_TRUE(game.flag("/Box.active"));
}

TEST_F(Crate, TheBurstPutsTheCrateAwayAfterASecondOfGameTime) {
    place("BoxWood");
    ASSERT_TRUE(strike(8.0f));
    game.engine().time().setTimeScale(0.0f);
    game.frames(600);
    EXPECT_TRUE(game.flag("/Box.active"));
    // One frame of the second has passed; the rest at half speed takes twice as long.
    game.engine().time().setTimeScale(0.5f);
    game.frames(2 * 59 - 1);
    EXPECT_TRUE(game.flag("/Box.active"));
    game.frames(1);
    EXPECT_FALSE(game.flag("/Box.active"));
}

// The opponents hit crates like anyone else: the one starting ahead bursts a wooden crate on its way.
TEST(CrateOnTheRoad, AnOpponentBurstsAWoodenCrate) {
    GameSession game("TrackTest");
    game.spawn("BoxWood", "Box", {80, 0.64f});
    game.run("until *StartPoint:StartPoint.CarController2.x > 85 within 10");
    game.frames(1);
    EXPECT_FALSE(game.flag("/Box:SpriteRenderer.enabled"));
    EXPECT_EQ(game.countNamed("BoxWoodBurst"), 1);
    game.seconds(1.0);
    EXPECT_FALSE(game.flag("/Box.active"));
}

// ---- parked cars ----

// A parked car beside the road and a collector the test brings into its trigger and takes away again.
class ParkedCar : public ::testing::Test {
  protected:
    void SetUp() override {
        game.seconds(2.1);
        game.spawn("ParkedCar", "ParkedCar", kAside);
        game.frames(1);
    }
    void touch(const std::string& tag) {
        hr::GameObject& probe = game.collector(tag, {kAside.x, kAside.y + 0.6f});
        game.frames(2);
        game.engine().destroy(probe);
        game.frames(1);
    }
    bool crumpled() { return game.flag("/ParkedCar/Crumpled.active"); }

    GameSession game{"TrackTest"};
};

TEST_F(ParkedCar, CrumplesUnderThePlayerAndStandsWholeAgainThreeSecondsLater) {
    hr::GameObject& probe = game.collector("CoinTrigger", {kAside.x, kAside.y + 0.6f});
    ASSERT_TRUE(game.framesUntil([this] { return crumpled(); }, 3));
    const double smashed = game.gameTime();
    EXPECT_FALSE(game.flag("/ParkedCar/Intact.active"));
    EXPECT_FALSE(game.flag("/ParkedCar:BoxCollider2D.enabled"));
    EXPECT_FALSE(game.flag("/ParkedCar:CarSmash_Controller.IsSmokeCheck"));
    EXPECT_TRUE(game.flag("/ParkedCar/Smoke:ParticleSystem.isPlaying"));
    EXPECT_TRUE(game.flag("/ParkedCar/Crash:AudioSource.isPlaying"));
    EXPECT_EQ(vibrations(game), 1);
    EXPECT_TRUE(game.flag("/ParkedCar/Intact/Hazard.active"));

    // Hit again while crumpled: nothing.
    game.engine().destroy(probe);
    game.frames(30);
    touch("CoinTrigger");
    EXPECT_EQ(vibrations(game), 1);

    game.frames(180 - static_cast<int>(std::lround((game.gameTime() - smashed) * 60)) - 1);
    EXPECT_TRUE(crumpled());
    game.frames(1);
    EXPECT_FALSE(crumpled());
    EXPECT_TRUE(game.flag("/ParkedCar/Intact.active"));
    EXPECT_TRUE(game.flag("/ParkedCar:BoxCollider2D.enabled"));
    EXPECT_TRUE(game.flag("/ParkedCar:CarSmash_Controller.IsSmokeCheck"));
    EXPECT_FALSE(game.flag("/ParkedCar/Intact/Hazard.active"));

    // Ready for the next car.
    touch("CoinTrigger");
    EXPECT_TRUE(crumpled());
    EXPECT_EQ(vibrations(game), 2);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

TEST_F(ParkedCar, OpponentsCollectorsAndTheCarBodyLeaveItStanding) {
    for (const char* tag : {"CoinTrigger1", "CoinTrigger2", "Car"}) {
        touch(tag);
        EXPECT_FALSE(crumpled()) << tag;
    }
    EXPECT_EQ(vibrations(game), 0);
}

TEST_F(ParkedCar, WithVibrationSwitchedOffItCrumplesWithoutShakingThePhone) {
    game.run("prefs set Vibration int 1");
    touch("CoinTrigger");
    EXPECT_TRUE(crumpled());
    EXPECT_EQ(vibrations(game), 0);
}

TEST_F(ParkedCar, ItsThreeSecondsAreGameTime) {
    touch("CoinTrigger");
    game.engine().time().setTimeScale(0.0f);
    game.frames(600);
    EXPECT_TRUE(crumpled());
    game.engine().time().setTimeScale(0.5f);
    ASSERT_TRUE(game.framesUntil([this] { return !crumpled(); }, 400));
    // Its smash began one or two frames before the pause; the rest of the 3 s at half speed.
    EXPECT_NEAR(game.gameTime() - 2.1, 3.0, 0.1);
}

// ---- fuel drums ----

class FuelDrum : public ::testing::Test {
  protected:
    void SetUp() override {
        game.seconds(2.1);
        game.spawn("FuelDrum", "FuelDrum", kAside);
        game.frames(1);
    }
    // Brings the player's collector to the drum: true in the frame the drum is set off.
    bool setOff() {
        probe = &game.collector("CoinTrigger", kAside);
        return game.framesUntil([this] { return timeScale() != 1.0f; }, 3);
    }
    void takeTheCollectorAway() {
        game.engine().destroy(*probe);
        game.frames(1);
    }
    float timeScale() { return game.engine().time().timeScale(); }

    GameSession game{"TrackTest"};
    hr::GameObject* probe = nullptr;
};

TEST_F(FuelDrum, BlowsUpInSlowMotionAndGoesSixAndAHalfSecondsOfGameTimeLater) {
    ASSERT_TRUE(setOff());
    EXPECT_EQ(timeScale(), 0.5f);
    // 0.15 s of game time at half speed.
    game.frames(17);
    EXPECT_TRUE(game.flag("/FuelDrum/Drum.active"));
    EXPECT_FALSE(game.flag("/FuelDrum/Fire.active"));
    game.frames(1);
    EXPECT_FALSE(game.flag("/FuelDrum/Drum.active"));
    EXPECT_TRUE(game.flag("/FuelDrum/Fire.active"));
    EXPECT_TRUE(game.flag("/FuelDrum:AudioSource.isPlaying"));
    // 2 s of game time more at half speed.
    game.frames(239);
    EXPECT_EQ(timeScale(), 0.5f);
    game.frames(1);
    EXPECT_EQ(timeScale(), 1.0f);
    // And 4.5 s at full speed.
    game.frames(269);
    EXPECT_EQ(game.countNamed("FuelDrum"), 1);
    game.frames(1);
    EXPECT_EQ(game.countNamed("FuelDrum"), 0);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

TEST_F(FuelDrum, APauseHoldsTheBlastAndResumingEndsTheSlowMotionEarly) {
    ASSERT_TRUE(setOff());
    game.frames(18 + 120);  // the blast, and half the slow motion
    game.engine().time().setTimeScale(0.0f);
    game.frames(600);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(game.countNamed("FuelDrum"), 1);
    // The pause menu resumes at full speed: the last second of the slow motion takes a second.
    game.engine().time().setTimeScale(1.0f);
    game.frames(60);
    EXPECT_EQ(timeScale(), 1.0f);
    game.frames(270 - 1);
    EXPECT_EQ(game.countNamed("FuelDrum"), 1);
    game.frames(1);
    EXPECT_EQ(game.countNamed("FuelDrum"), 0);
}

TEST_F(FuelDrum, OpponentsCollectorsPassThroughIt) {
    for (const char* tag : {"CoinTrigger1", "CoinTrigger2", "Car"}) {
        game.collector(tag, kAside);
        game.frames(3);
        EXPECT_EQ(timeScale(), 1.0f) << tag;
        EXPECT_TRUE(game.flag("/FuelDrum/Drum.active")) << tag;
    }
}

// The drum stays armed after its blast: a second touch sets off a second blast, and whichever blast
// the drum's removal cuts short, the game does not stay in slow motion.
TEST_F(FuelDrum, ASecondTouchBlastsAgainAndTheGameComesBackToFullSpeed) {
    ASSERT_TRUE(setOff());
    takeTheCollectorAway();
    ASSERT_TRUE(game.framesUntil([this] { return timeScale() == 1.0f; }, 300));
    game.frames(200);  // 70 frames of the 4.5 s left
    ASSERT_TRUE(setOff());
    EXPECT_EQ(timeScale(), 0.5f);
    takeTheCollectorAway();
    ASSERT_TRUE(game.framesUntil([this] { return game.countNamed("FuelDrum") == 0; }, 300));
    EXPECT_EQ(timeScale(), 1.0f);
    game.frames(600);
    EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace hillrace::testing
