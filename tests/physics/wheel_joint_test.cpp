// Wheel joints: the motor's units (degrees per second) and sign (negative drives towards +x), the
// axis driver for test rigs, and the springs holding the body up.

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "tests/physics/axis_motor_driver.h"
#include "tests/physics/physics_fixture.h"

namespace hr::testing {
namespace {

class WheelJoints : public PhysicsTest {
  public:
    void SetUp() override {
        PhysicsTest::SetUp();
        start();
        floor();
    }
};

struct MotorCase {
    const char* name;
    float motorSpeed;  // degrees per second
    float wheelRadius;
};

void PrintTo(const MotorCase& c, std::ostream* out) {
    *out << c.name;
}

class MotorSpeed : public WheelJoints, public ::testing::WithParamInterface<MotorCase> {};

TEST_P(MotorSpeed, TheCartRollsAtTheSpeedTheWheelRadiusPredicts) {
    const MotorCase& c = GetParam();
    auto cart = makeCart("Cart", {0, 0}, c.wheelRadius);
    // Enough torque that the wheel keeps the motor's speed on a grippy floor.
    cart.drive->motor = {c.motorSpeed, 2000.0f};
    engine->findByPath("/Floor")->getComponent<BoxCollider2D>()->friction = 1.0f;
    seconds(4);
    float expected = -c.motorSpeed * kDegreesToRadians * c.wheelRadius;
    Vec2 velocity = cart.body->getComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(velocity.x, expected, 0.05f * std::fabs(expected));
    EXPECT_NEAR(cart.drive->jointSpeed(), c.motorSpeed, 0.02f * std::fabs(c.motorSpeed));
    float travelled = cart.body->transform().position().x;
    EXPECT_EQ(travelled > 0, c.motorSpeed < 0) << "negative speeds drive towards +x";
}

INSTANTIATE_TEST_SUITE_P(Speeds, MotorSpeed,
                         ::testing::Values(MotorCase{"OneTurnASecondForward", -360.0f, 0.5f},
                                           MotorCase{"TwoTurnsASecondForward", -720.0f, 0.5f},
                                           MotorCase{"OneTurnASecondBackward", 360.0f, 0.5f},
                                           MotorCase{"BigWheelForward", -360.0f, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelJoints, ANegativeSpeedTurnsTheWheelClockwise) {
    auto cart = makeCart("Cart", {0, 0});
    cart.drive->motor = {-360.0f, 2000.0f};
    steps(30);
    EXPECT_LT(cart.back->getComponent<Rigidbody2D>()->angularVelocity(), -300.0f);
    EXPECT_LT(cart.back->transform().rotation(), 0.0f);
}

TEST_F(WheelJoints, TheSpringsHoldTheBodyAboveItsWheels) {
    auto cart = makeCart("Cart", {0, 0});
    seconds(3);
    auto* body = cart.body->getComponent<Rigidbody2D>();
    EXPECT_NEAR(body->velocity().length(), 0.0f, 0.05f) << "settled";
    // The anchors start half a metre apart; the body's weight compresses the springs a little (they
    // are tuned for the reduced mass of body and wheel, about 8 cm here).
    float sag = 0.5f - (cart.body->transform().position().y - cart.back->transform().position().y);
    EXPECT_GT(sag, 0.02f);
    EXPECT_LT(sag, 0.15f);
    EXPECT_NEAR(cart.drive->jointTranslation(), sag, 0.005f);
}

// A landing heavy enough to crush the springs stops the wheels at their upper stop (the solver lets
// a hard knock past it by a couple of centimetres for a step or two), a lift lets them hang no lower
// than the lower one; equal stops are none.
TEST_F(WheelJoints, TheStopsKeepTheWheelsWithinTheirTravel) {
    auto cart = makeCart("Cart", {0, 0});
    auto* body = cart.body->getComponent<Rigidbody2D>();
    for (auto* joint : cart.body->getComponents<WheelJoint2D>()) {
        joint->suspension.lowerTranslation = -0.1f;
        joint->suspension.upperTranslation = 0.04f;
    }
    seconds(1);
    float highest = 0.0f;
    body->setVelocity({0, -12});
    for (int step = 0; step < 30; ++step) {
        steps(1);
        highest = std::max(highest, cart.drive->jointTranslation());
    }
    EXPECT_LT(highest, 0.07f);
    // The body's weight alone would sink it 8 cm: it rests on the stop.
    EXPECT_NEAR(cart.drive->jointTranslation(), 0.04f, 0.005f);

    float lowest = 0.0f;
    for (int step = 0; step < 40; ++step) {
        body->addForce({0, 2000});
        steps(1);
        lowest = std::min(lowest, cart.drive->jointTranslation());
    }
    EXPECT_GT(lowest, -0.105f);
    EXPECT_LT(lowest, -0.095f);

    for (auto* joint : cart.body->getComponents<WheelJoint2D>())
        joint->suspension.lowerTranslation = joint->suspension.upperTranslation = 0.0f;
    seconds(3);
    body->setVelocity({0, -12});
    for (int step = 0; step < 30; ++step) {
        steps(1);
        highest = std::max(highest, cart.drive->jointTranslation());
    }
    EXPECT_GT(highest, 0.1f) << "unstopped, the landing crushes the springs further";
}

TEST_F(WheelJoints, TheAxisDriverMapsTheHorizontalAxisToTheMotor) {
    auto cart = makeCart("Cart", {0, 0});
    auto& driver = cart.body->addComponent<AxisMotorDriver>();
    driver.joint = Ref<WheelJoint2D>(cart.drive);
    driver.speed = 800.0f;
    engine->input().holdAxis("Horizontal", 0.5f);
    steps(1);
    EXPECT_EQ(cart.drive->motor.motorSpeed, -400.0f);
    seconds(2);
    EXPECT_GT(cart.body->transform().position().x, 1.0f);
    engine->input().holdAxis("Horizontal", -1.0f);
    steps(1);
    EXPECT_EQ(cart.drive->motor.motorSpeed, 800.0f);
}

TEST_F(WheelJoints, AJointFollowsItsBodiesOutOfTheWorldAndBack) {
    auto cart = makeCart("Cart", {0, 0});
    steps(1);
    ASSERT_TRUE(cart.drive->inWorld());
    cart.front->setActive(false);
    EXPECT_FALSE(cart.body->getComponents<WheelJoint2D>()[1]->inWorld()) << "the front wheel's joint is down";
    EXPECT_TRUE(cart.drive->inWorld());
    cart.front->setActive(true);
    steps(1);
    EXPECT_TRUE(cart.body->getComponents<WheelJoint2D>()[1]->inWorld());
    engine->destroy(*cart.back);
    steps(1);
    EXPECT_FALSE(cart.drive->inWorld()) << "no connected body, no joint";
    steps(60);
    EXPECT_FALSE(cart.drive->inWorld());
}

TEST_F(WheelJoints, ChangingTheAnchorRebuildsTheJoint) {
    auto cart = makeCart("Cart", {0, 0});
    seconds(1);
    cart.drive->anchor = {-1.3f, -0.5f};
    cart.drive->autoConfigureConnectedAnchor = false;
    cart.drive->connectedAnchor = {0, 0};
    seconds(1);
    float wheelX = cart.back->transform().position().x - cart.body->transform().position().x;
    EXPECT_NEAR(wheelX, -1.3f, 0.02f);
}

}  // namespace
}  // namespace hr::testing
