// What a player feels of the cars, on made-to-measure ground (the scene TrackHills: a long climb as
// steep as the steepest Green Road, an edge over a long downhill): a steep climb slows every car, a
// bought engine climbs faster, a car that jumps the edge lands on its wheels and keeps its speed, and
// a car left on its roof is set back on its wheels with the flip button, an opponent by itself.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

constexpr const char* kCars[] = {"Jeep", "Pickup", "Buggy", "Monster", "Rally", "Sports", "Police", "Truck"};
constexpr const char* kPlayer = "*StartPoint:StartPoint.playerCar";
// Where the ground of TrackHills turns: the climb from 100 m to 228 m, the edge at 300 m.
constexpr float kClimbFoot = 100.0f;
constexpr float kClimbTop = 215.0f;
constexpr float kEdge = 300.0f;

// The race on TrackHills with the gas held from the release; the finish far away.
std::unique_ptr<GameSession> raceOnTheHills(int car, int engineLevel = 0) {
    auto game = std::make_unique<GameSession>();
    game->run("prefs set SelectedCar int " + std::to_string(car));
    game->run("prefs set Engine" + std::to_string(car) + " int " + std::to_string(engineLevel));
    game->run("load TrackHills");
    game->run("set *GameManager:GameManager.targetDistance 100000");
    game->run("wait 1.1");
    game->run("down /Canvas/Pedals/Gas");
    return game;
}

// The car's speed once it has passed x; fails the test if it does not get there in time.
float speedPast(GameSession& game, float x, double withinSeconds) {
    const std::string player = kPlayer;
    bool passed = game.framesUntil([&] { return game.number(player + ".x") >= x; },
                                   static_cast<int>(withinSeconds * GameSession::kFramesPerSecond));
    EXPECT_TRUE(passed) << "the car stuck at x " << game.number(player + ".x");
    return game.number(player + ".speed");
}

class EveryCar : public ::testing::TestWithParam<int> {};

// The race's motor speed turns a wheel at a fixed rate, so a car's wheels set its top speed: small
// wheels held a car near 21 m/s on the flat while the others ran at 23 to 25.
TEST_P(EveryCar, ReachesRaceSpeedOnTheFlatStart) {
    auto game = raceOnTheHills(GetParam());
    EXPECT_GT(speedPast(*game, kClimbFoot - 5.0f, 15), 22.0f);
}

// The readout shows five times the speed under gas: a quarter off is 30 km/h or more on the dial.
TEST_P(EveryCar, SlowsOnASteepClimbAndStillGetsUpIt) {
    auto game = raceOnTheHills(GetParam());
    const float atTheFoot = speedPast(*game, kClimbFoot, 15);
    const float nearTheTop = speedPast(*game, kClimbTop, 20);
    EXPECT_LT(nearTheTop, atTheFoot * 0.75f) << "at the foot " << atTheFoot;
    EXPECT_GT(nearTheTop, 5.0f);
}

// Off the edge at speed the car flies 30-odd metres; it lands on its wheels on the downhill, its
// wheels no higher in their arches than their stops allow, and rolls on at the speed it had.
TEST_P(EveryCar, LandsAJumpOnItsWheelsAndKeepsItsSpeed) {
    auto game = raceOnTheHills(GetParam());
    const std::string player = kPlayer;
    const float atTheEdge = speedPast(*game, kEdge, 40);
    ASSERT_TRUE(game->framesUntil([&] { return !game->flag(player + ".isGrounded"); }, 60)) << "no jump";
    CarController* car = StartPoint::instance->playerCar.get();
    float deepest = -1.0f, allowed = 0.0f;
    auto watchTheWheels = [&] {
        for (hr::WheelJoint2D* joint : car->gameObject().getComponents<hr::WheelJoint2D>()) {
            deepest = std::max(deepest, joint->jointTranslation() - joint->suspension.upperTranslation);
            allowed = joint->suspension.upperTranslation;
        }
    };
    ASSERT_TRUE(game->framesUntil(
        [&] {
            watchTheWheels();
            return game->flag(player + ".isGrounded");
        },
        4 * GameSession::kFramesPerSecond))
        << "still in the air";
    for (int frame = 0; frame < 30; ++frame) {
        game->frames(1);
        watchTheWheels();
    }
    EXPECT_GT(game->number(player + ".speed"), atTheEdge * 0.85f) << "at the edge " << atTheEdge;
    EXPECT_LT(std::fabs(game->number(player + ".rotation") + 24.6f), 15.0f) << "square to the downhill";
    EXPECT_LT(deepest, 0.05f) << "a wheel rose " << deepest << " m past its stop at " << allowed;
}

INSTANTIATE_TEST_SUITE_P(Roster, EveryCar, ::testing::Range(0, 8),
                         [](const auto& info) { return std::string(kCars[info.param]); });

// The engine level scales the driven wheel's torque (the race power replaces its motor speed).
TEST(EngineUpgrade, AFullyUpgradedEngineClimbsTheSteepHillMuchFaster) {
    const std::string torque = std::string(kPlayer) + ".motorBack.maxMotorTorque";
    auto stock = raceOnTheHills(0, 0);
    const float stockTorque = stock->number(torque);
    const float stockSpeed = speedPast(*stock, kClimbTop, 30);
    stock.reset();
    auto upgraded = raceOnTheHills(0, 4);
    const float factor = upgraded->get(std::string(kPlayer) + ":UpgradeLoader.torqueUpgrade")[4].get<float>();
    EXPECT_GT(factor, 1.0f);
    EXPECT_FLOAT_EQ(upgraded->number(torque), stockTorque * factor);
    const float upgradedSpeed = speedPast(*upgraded, kClimbTop, 30);
    EXPECT_GT(upgradedSpeed, stockSpeed + 3.0f) << "stock " << stockSpeed;
}

// Turned over in the air above where it is, a car falls onto its roof and stays there: the righting
// aid cannot turn it back.
void turnOver(CarController* car) {
    hr::Vec3 centre = car->transform().position() + hr::Vec3{0.0f, 1.5f, 0.0f};
    for (hr::Rigidbody2D* part : car->gameObject().parent()->getComponentsInChildren<hr::Rigidbody2D>()) {
        hr::Vec3 p = part->transform().position();
        part->transform().setPosition({2 * centre.x - p.x, 2 * centre.y - p.y, p.z});
        part->transform().setRotation(part->transform().rotation() + 180.0f);
        part->setVelocity({0.0f, 0.0f});
        part->setAngularVelocity(0.0f);
    }
}

// The flip button is pressed with the pointer, or with Return (a gamepad's A) as the one control the
// keyboard reaches while it shows.
class CarOnItsRoof : public ::testing::TestWithParam<const char*> {};

TEST_P(CarOnItsRoof, GetsTheFlipButtonAfterThreeSecondsAndIsSetBackOnItsWheels) {
    GameSession game("TrackHills", {"prefs set SelectedCar int 0"});
    const std::string player = kPlayer;
    game.run("set *GameManager:GameManager.targetDistance 100000");
    game.run("wait 1.1");
    game.run("down /Canvas/Pedals/Gas");
    game.run("wait 2");
    EXPECT_FALSE(game.flag("/Canvas/Flip.active")) << "no button for a car on its wheels";
    game.run("up /Canvas/Pedals/Gas");
    turnOver(StartPoint::instance->playerCar.get());
    game.run("wait 2.5");
    EXPECT_GT(std::fabs(game.number(player + ".rotation")), 150.0f) << "on its roof";
    EXPECT_FALSE(game.flag("/Canvas/Flip.active")) << "not yet";
    game.run("wait 1.5");
    EXPECT_GT(std::fabs(game.number(player + ".rotation")), 150.0f)
        << "still on its roof: no one but the player rights it";
    ASSERT_TRUE(game.flag("/Canvas/Flip.active"));
    const float x = game.number(player + ".x");

    game.run(GetParam());
    EXPECT_NEAR(game.number(player + ".x"), x, 0.5f) << "where it lay";
    game.run("wait 1");
    EXPECT_LT(std::fabs(game.number(player + ".rotation")), 5.0f);
    EXPECT_FALSE(game.flag("/Canvas/Flip.active"));
    game.run("down /Canvas/Pedals/Gas");
    game.run("wait 2");
    EXPECT_GT(game.number(player + ".x"), x + 10.0f) << "and drives on";
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pressed, CarOnItsRoof,
                         ::testing::Values("press /Canvas/Flip", "key Return\nframes 1"),
                         [](const auto& info) { return info.index == 0 ? "ByPointer" : "ByKeyboard"; });

// An opponent has no flip button: turned over, it lies on its roof as long as the player would wait for
// the button, then sets itself back on its wheels where it lies and drives on at its own race power.
TEST(OpponentOnItsRoof, IsSetBackOnItsWheelsAfterThreeSecondsAndDrivesOn) {
    GameSession game("TrackHills", {"prefs set SelectedCar int 0"});
    const std::string opponent = "*StartPoint:StartPoint.CarController1";
    const std::string righting = opponent + ":OpponentRighting";
    game.run("set *GameManager:GameManager.targetDistance 100000");
    game.run("wait 3");
    EXPECT_TRUE(game.flag(righting + ".enabled"));
    EXPECT_FALSE(game.flag("*StartPoint:StartPoint.playerCar:OpponentRighting.enabled"));
    turnOver(StartPoint::instance->CarController1.get());
    game.run("wait 2.5");
    EXPECT_GT(std::fabs(game.number(opponent + ".rotation")), 150.0f) << "on its roof";
    EXPECT_GT(game.number(righting + ".timeTipped"), 1.0f);
    EXPECT_EQ(game.number(righting + ".timesRighted"), 0);
    game.run("wait 1.5");
    EXPECT_EQ(game.number(righting + ".timesRighted"), 1);
    const float x = game.number(opponent + ".x");
    game.run("wait 1");
    EXPECT_LT(std::fabs(game.number(opponent + ".rotation")), 5.0f);
    EXPECT_EQ(game.number(righting + ".timeTipped"), 0.0f);
    game.run("wait 2");
    EXPECT_GT(game.number(opponent + ".x"), x + 10.0f) << "and drives on";
    EXPECT_EQ(game.number(opponent + ".maxSpeed"), 15.0f);
    EXPECT_EQ(game.number(opponent + ".powerTemp"), 2500.0f);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace hillrace::testing
