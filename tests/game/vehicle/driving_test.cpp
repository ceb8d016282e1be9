// The player's car in the Green Road race: the motor control law of every physics step, the speed
// readout and the dial, the righting aid and the engine pitch. Each case sets up the car's state
// directly, runs one frame (one physics step) and reads what the car made of it.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/euler_get.h"
#include "game/vehicle/speed_meter_controller.h"
#include "platform/physics/rigidbody_2d.h"
#include "tests/game/game_session.h"

namespace hr::testing {
namespace {

using hillrace::testing::GameSession;
using hillrace::testing::writeTestAssets;

using hillrace::CarController;
using hillrace::StartPoint;

// One race, shared by the cases of a suite: the car at rest on the start line, the race power set.
// A case changes the car's controls and the pedals' state; TearDown puts them back, pass or fail, so
// each case starts from the car the race set up.
class DrivingTest : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        session = new GameSession();
        ASSERT_EQ(session->runScript("load GreenRoad\nwait 2\n"), 0) << session->errors();
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }

    void SetUp() override {
        player_ = StartPoint::instance ? StartPoint::instance->playerCar.get() : nullptr;
        pedals_ = session->engine().findObjectOfType<hillrace::CarInput>();
        ASSERT_NE(player_, nullptr);
        ASSERT_NE(pedals_, nullptr);
        controls_ = {player_->powerTemp, player_->maxSpeed, player_->HoriTemp, player_->isMobile};
        pressed_ = {pedals_->isSpeedUp, pedals_->isSpeedDown};
    }
    void TearDown() override {
        EXPECT_EQ(session->runScript("axis 0\n"), 0) << session->errors();
        if (player_) {
            std::tie(player_->powerTemp, player_->maxSpeed, player_->HoriTemp, player_->isMobile) = controls_;
        }
        if (pedals_) std::tie(pedals_->isSpeedUp, pedals_->isSpeedDown) = pressed_;
    }

    CarController& car() { return *player_; }

    static inline GameSession* session = nullptr;

  private:
    CarController* player_ = nullptr;
    hillrace::CarInput* pedals_ = nullptr;
    std::tuple<float, float, float, bool> controls_;
    std::pair<bool, bool> pressed_;
};

struct LawCase {
    const char* name;
    float horiTemp;
    float axis;
    float speed;
    float maxSpeed;
    bool grounded;
    float expectedMotor;  // from a motor speed of -1000 with 3000 of power, after one 1/60 s step
};

void PrintTo(const LawCase& c, std::ostream* out) {
    *out << c.name;
}

class ControlLaw : public DrivingTest, public ::testing::WithParamInterface<LawCase> {};

// blend(m, target, rate) = m + (target - m) * rate / 60.
constexpr float kGas = -1000.0f + (-3000.0f + 1000.0f) * 1.4f / 60.0f;
constexpr float kGasOverCap = -1000.0f + (0.0f + 1000.0f) * 1.4f / 60.0f;
constexpr float kReverse = -1000.0f + (3000.0f + 1000.0f) * 1.4f / 60.0f;
constexpr float kBrakeOverCap = -1000.0f + 1000.0f * 3.0f / 60.0f;
constexpr float kCoast = -1000.0f + 1000.0f * 0.3f / 60.0f;

TEST_P(ControlLaw, BlendsTheMotorTowardsItsTarget) {
    const LawCase& c = GetParam();
    ASSERT_EQ(session->runScript("axis " + std::to_string(c.axis) + "\n"), 0);
    CarController& player = car();
    player.powerTemp = 3000.0f;
    player.maxSpeed = c.maxSpeed;
    player.HoriTemp = c.horiTemp;
    player.speed = c.speed;
    player.isGrounded = c.grounded;
    player.motorBack.motorSpeed = -1000.0f;
    session->frames(1);
    EXPECT_NEAR(player.motorBack.motorSpeed, c.expectedMotor, 0.01f);
    EXPECT_NEAR(player.motorWheel->motor.motorSpeed, c.expectedMotor, 0.01f);
    EXPECT_EQ(player.motorWheel->motor.maxMotorTorque, player.motorBack.maxMotorTorque);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, ControlLaw,
    ::testing::Values(LawCase{"Gas", 1, 0, 10, 25, true, kGas},
                      LawCase{"GasAboveTheCapAimsAtZero", 1, 0, 26, 25, true, kGasOverCap},
                      LawCase{"GasAtACapOfZero", 1, 0, 3, 0, true, kGasOverCap},
                      LawCase{"GasInTheAirKeepsTheMotor", 1, 0, 10, 25, false, -1000},
                      LawCase{"GasFromTheKeyboard", 0, 1, 10, 25, true, kGas},
                      LawCase{"GasWinsOverAReverseKey", 1, -1, 10, 25, true, kGas},
                      LawCase{"BrakeReverses", -1, 0, -10, 25, true, kReverse},
                      LawCase{"BrakeAboveTheCapDecays", -1, 0, -26, 25, true, kBrakeOverCap},
                      LawCase{"BrakeAtExactlyTheCapReverses", -1, 0, -25, 25, true, kReverse},
                      LawCase{"BrakeInTheAirKeepsTheMotor", -1, 0, -10, 25, false, -1000},
                      LawCase{"CoastDecaysSlowly", 0, 0, 10, 25, true, kCoast},
                      LawCase{"CoastInTheAirKeepsTheMotor", 0, 0, 10, 25, false, -1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingTest, DustShowsOnlyUnderGasOnTheGroundBelowWalkingPace) {
    CarController& player = car();
    auto dustAfter = [&](float horiTemp, float speed, bool grounded) {
        player.HoriTemp = horiTemp;
        player.speed = speed;
        player.isGrounded = grounded;
        session->frames(1);
        return player.dustEmission();
    };
    EXPECT_TRUE(dustAfter(1, 4.2f, true));
    EXPECT_FALSE(dustAfter(1, 4.3f, true));
    EXPECT_FALSE(dustAfter(1, 2, false));
    EXPECT_TRUE(dustAfter(1, 2, true));
    // Brake leaves the dust as it was.
    EXPECT_TRUE(dustAfter(-1, 2, true));
}

TEST_F(DrivingTest, WithoutTouchControlsTheKeyboardAxisBecomesTheCommand) {
    CarController& player = car();
    player.isMobile = false;
    player.HoriTemp = 1;
    ASSERT_EQ(session->runScript("axis -0.5\nframes 1\naxis 0\n"), 0);
    EXPECT_FLOAT_EQ(player.HoriTemp, -0.5f);
    session->frames(1);
    EXPECT_FLOAT_EQ(player.HoriTemp, 0.0f);
}

TEST_F(DrivingTest, TheSignedSpeedIsNegativeWhileBrakeIsCommanded) {
    CarController& player = car();
    auto* body = player.gameObject().getComponent<Rigidbody2D>();
    player.HoriTemp = -1;
    body->setVelocity({3, 4});
    session->frames(1);
    EXPECT_NEAR(player.speed, -body->velocity().length(), 1e-4f);
    EXPECT_LT(player.speed, -4.0f);
    player.HoriTemp = 0;
    session->frames(1);
    EXPECT_GT(player.speed, 0.0f);
}

TEST_F(DrivingTest, TheEnginePitchRisesWithGasAndFallsBackWhenReleased) {
    CarController& player = car();
    ASSERT_NE(player.EngineSoundS, nullptr);
    float idle = player.EngineSoundS->pitch();
    player.HoriTemp = 1;
    session->frames(120);
    float revving = player.EngineSoundS->pitch();
    EXPECT_GT(revving, idle + 0.6f);
    EXPECT_LE(revving, player.maxP);
    player.HoriTemp = 0;
    session->frames(120);
    EXPECT_LT(player.EngineSoundS->pitch(), revving - 0.4f);
    EXPECT_GE(player.EngineSoundS->pitch(), player.minP);
}

// The jump: a grounded car is pushed up along its own up vector and can jump again from the next step on
// the ground; a computer-driven car never jumps.
TEST_F(DrivingTest, TheJumpPushesAGroundedPlayerUpAndNeverAnOpponent) {
    CarController& player = car();
    auto* body = player.gameObject().getComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(player.IsJump);
    const float before = body->velocity().y;
    player.isAI = true;
    player.CheckJump();
    EXPECT_TRUE(player.IsJump) << "an opponent does not jump";
    EXPECT_FLOAT_EQ(body->velocity().y, before);
    player.isAI = false;
    ASSERT_EQ(session->runScript("call @Car:CarController.CheckJump\n"), 0) << session->errors();
    EXPECT_FALSE(player.IsJump);
    const float jumped = body->velocity().y;
    EXPECT_GT(jumped, before + 1.0f);
    player.CheckJump();
    EXPECT_FLOAT_EQ(body->velocity().y, jumped) << "one jump until the car is back on the ground";
    player.isGrounded = true;
    session->frames(1);
    EXPECT_TRUE(player.IsJump) << "the next step on the ground gives the jump back";
    ASSERT_EQ(session->runScript("wait 2\n"), 0) << "back on its wheels for the next case";
}

// The readout: the nearest whole number, halves to the even neighbour; five times the speed with gas
// held, seven times coasting; 0 for a car that stands, rocking on its springs below 0.75 m/s.
struct ReadoutCase {
    const char* name;
    bool gas;
    bool brake;
    float speed;
    const char* shown;
};

void PrintTo(const ReadoutCase& c, std::ostream* out) {
    *out << c.name;
}

class SpeedReadout : public DrivingTest, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(SpeedReadout, ShowsTheRoundedMultipleOfTheSpeed) {
    const ReadoutCase& c = GetParam();
    auto* input = session->engine().findObjectOfType<hillrace::CarInput>();
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(input->carController.get(), &car());
    input->isSpeedUp = c.gas;
    input->isSpeedDown = c.brake;
    // The car measures its speed after the frame's readout, so the value set here is the one read.
    car().speed = c.speed;
    car().HoriTemp = 0;
    session->frames(1);
    EXPECT_EQ(input->SpeedText->text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, SpeedReadout,
    ::testing::Values(ReadoutCase{"GasHalfGoesDown", true, false, 2.5f, "12"},
                      ReadoutCase{"GasHalfGoesUp", true, false, 3.5f, "18"},
                      ReadoutCase{"Gas", true, false, 24.3f, "122"},
                      ReadoutCase{"CoastingHalfGoesUp", false, false, 2.5f, "18"},
                      ReadoutCase{"Coasting", false, false, 10.0f, "70"},
                      ReadoutCase{"BrakingShowsTheNegativeSpeed", false, true, -2.0f, "-14"},
                      ReadoutCase{"AStandingCarReadsZero", false, false, 0.7f, "0"},
                      ReadoutCase{"AStandingCarReadsZeroOnTheGas", true, false, 0.5f, "0"},
                      ReadoutCase{"ACreepingCarReadsItsSpeed", false, false, 0.8f, "6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingTest, TheNeedleTurnsFourDegreesClockwisePerUnitOfSpeed) {
    auto* dial = session->engine().findObjectOfType<hillrace::SpeedMeter_Controller>();
    auto* input = session->engine().findObjectOfType<hillrace::CarInput>();
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(StartPoint::isReadCarData);
    EXPECT_FLOAT_EQ(dial->maxSpeed, 100.0f);
    input->isSpeedUp = true;
    car().speed = 25.0f;
    session->frames(1);
    EXPECT_FLOAT_EQ(dial->CheckSpeedo, 25.0f);
    EXPECT_FLOAT_EQ(dial->needleTransform->transform().localEulerAngles().z, -100.0f);
    // Released with the needle clockwise of zero, it still follows the car.
    input->isSpeedUp = false;
    car().speed = 5.0f;
    session->frames(1);
    EXPECT_FLOAT_EQ(dial->needleTransform->transform().localEulerAngles().z, -20.0f);
    // A negative reading swings it the other way; from there it is left alone until gas is pressed.
    car().speed = -3.0f;
    session->frames(1);
    EXPECT_FLOAT_EQ(dial->needleTransform->transform().localEulerAngles().z, 12.0f);
    car().speed = 6.0f;
    session->frames(1);
    EXPECT_FLOAT_EQ(dial->needleTransform->transform().localEulerAngles().z, 12.0f);
    input->isSpeedUp = true;
    car().speed = 6.0f;
    session->frames(1);
    EXPECT_FLOAT_EQ(dial->needleTransform->transform().localEulerAngles().z, -24.0f);
}

// The righting aid on a lone body floating free (no gravity, no drag, nothing to touch), so every turn
// it makes comes from the aid: a torque of 160 back towards level from a tilt of 40 degrees either way.
class RightingAidFixture : public ::testing::Test {
  public:
    void SetUp() override {
        writeTestAssets(assets, R"({"objects": [
            {"name": "Body", "position": [0, 10], "components": [
                {"type": "Rigidbody2D", "mass": 10, "gravityScale": 0, "angularDrag": 0},
                {"type": "BoxCollider2D", "size": [4, 1]},
                {"type": "EulerGet"}]}]})");
        session = std::make_unique<GameSession>(assets);
        ASSERT_EQ(session->runScript("load A\n"), 0) << session->errors();
        body = &component<Rigidbody2D>();
        aid = &component<hillrace::EulerGet>();
    }
    template <class T>
    T& component() {
        GameObject* object = session->engine().findByPath("/Body");
        EXPECT_NE(object, nullptr);
        return *object->getComponent<T>();
    }

    TemporaryFolder assets;
    std::unique_ptr<GameSession> session;
    Rigidbody2D* body = nullptr;
    hillrace::EulerGet* aid = nullptr;
};

struct TiltCase {
    float degrees;
    double simple;  // the angle reduced to [0, 360)
    float torque;
};

void PrintTo(const TiltCase& c, std::ostream* out) {
    *out << c.degrees << " degrees";
}

class RightingAid : public RightingAidFixture, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(RightingAid, PushesBackFromFortyDegreesEitherWay) {
    const TiltCase& c = GetParam();
    body->transform().setEulerAngles({0, 0, c.degrees});
    // The aid reads the tilt after the frame's step; its torque acts in the next frame's step.
    session->frames(1);
    EXPECT_NEAR(aid->eularSimple, c.simple, 1e-3);
    EXPECT_FLOAT_EQ(body->angularVelocity(), 0.0f);
    session->frames(1);
    float expected = c.torque / body->inertia() * (1.0f / 60.0f) * 57.29578f;
    EXPECT_NEAR(body->angularVelocity(), expected, 1e-3f) << c.degrees;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, RightingAid,
    ::testing::Values(TiltCase{39.9f, 39.9, 0}, TiltCase{40, 40, -160}, TiltCase{90, 90, -160},
                      TiltCase{180, 180, -160}, TiltCase{270, 270, 160}, TiltCase{320, 320, 160},
                      TiltCase{320.1f, 320.1, 0}, TiltCase{-50, 310, 160}, TiltCase{0, 0, 0}),
    [](const auto& info) {
        std::string name = "Tilt" + std::to_string(static_cast<int>(std::lround(info.param.degrees * 10)));
        std::replace(name.begin(), name.end(), '-', 'M');
        return name;
    });

// Paused, frames go on but no physics step comes: the tilted body gathers no torque meanwhile, so on
// resume it turns as from a single frame's push instead of being flung round.
TEST_F(RightingAidFixture, AStoppedClockGathersNoTorqueForTheStepAfterIt) {
    body->transform().setEulerAngles({0, 0, 90});
    session->frames(1);
    session->engine().time().setTimeScale(0.0f);
    session->frames(120);
    EXPECT_FLOAT_EQ(body->angularVelocity(), 0.0f);
    session->engine().time().setTimeScale(1.0f);
    session->frames(1);
    float oneFrame = -160.0f / body->inertia() * (1.0f / 60.0f) * 57.29578f;
    EXPECT_NEAR(body->angularVelocity(), oneFrame, 1e-3f);
}

TEST_F(RightingAidFixture, AFullTurnCountsOnceAndTheReducedAngleComesBackToZero) {
    body->setBodyType(BodyType::Kinematic);
    double previous = aid->EulerZ;
    for (int step = 1; step <= 36; ++step) {
        body->transform().setEulerAngles({0, 0, static_cast<float>(step * 10)});
        session->frames(1);
        ASSERT_NEAR(aid->EulerZ, previous + 10.0, 0.01) << step;
        previous = aid->EulerZ;
    }
    EXPECT_NEAR(aid->EulerZ, 360.0, 0.01);
    EXPECT_EQ(aid->euler_z_360_pass, 1.0);
    EXPECT_NEAR(std::min(aid->eularSimple, 360.0 - aid->eularSimple), 0.0, 0.01);
}

}  // namespace
}  // namespace hr::testing
