// Bodies follow their objects: teleports from outside, activation, destruction; forces and torques
// act in the next step; the centre of mass can be moved; the same set-up runs the same way.

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "tests/physics/axis_motor_driver.h"
#include "tests/physics/physics_fixture.h"

namespace hr::testing {
namespace {

// start() must follow the base SetUp(), so each test here begins with a running world and adds its
// objects to it while it runs. Steps last 1/60 s, which the expected values below rely on.
class Bodies : public PhysicsTest {
  public:
    void SetUp() override {
        PhysicsTest::SetUp();
        start();
    }
};

TEST_F(Bodies, PhysicsWritesThePoseToTheObject) {
    GameObject& box = dynamicBox("Box", {0, 10});
    box.getComponent<Rigidbody2D>()->setAngularVelocity(90.0f);
    box.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
    seconds(1);
    // Drag of 0.05 per second takes about half of that off the mean turning speed over one second:
    // 90 × (1 - 0.025) = 87.75 degrees. The tolerance of 2 is tight enough that a box without
    // drag, at 90, would fail.
    EXPECT_NEAR(box.transform().rotation(), 90.0f * (1.0f - 0.05f / 2), 2.0f)
        << "a quarter turn, less a little drag";
    box.getComponent<Rigidbody2D>()->setGravityScale(1.0f);
    seconds(1);
    // Gravity was off for the first second, so the fall starts from rest at y = 10 and covers
    // about 4.9 in the second one. The tolerance leaves room for the difference between stepping
    // and the exact formula.
    EXPECT_NEAR(box.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
}

TEST_F(Bodies, MovingTheObjectFromOutsideTeleportsTheBodyAndKeepsItsVelocity) {
    floor();
    GameObject& car = dynamicBox("Car", {0, 0.5f}, {2, 1});
    auto* body = car.getComponent<Rigidbody2D>();
    body->setVelocity({3, 0});
    // Without friction the floor cannot slow the car, so the 3 m/s is still there to compare after
    // the ten steps.
    car.getComponent<BoxCollider2D>()->friction = 0.0f;
    steps(10);
    // What the console's `set /Car.x 40` and `set /Car.rotation 30` do.
    car.transform().setPosition({40, 2, 0});
    // Position and rotation are both set before one step runs, so the body has to take them over
    // together. At y = 2 the turned car clears the floor, and no contact disturbs its rotation or
    // velocity.
    car.transform().setRotation(30);
    steps(1);
    // The body is put at 40 and then moves for one step at its kept velocity: 40 + 3 / 60 = 40.05.
    // A body that lost its velocity would stand at 40.00, outside the tolerance.
    EXPECT_NEAR(body->position().x, 40.0f + 3.0f / 60.0f, 0.01f);
    EXPECT_NEAR(body->rotation(), 30.0f, 0.5f);
    EXPECT_NEAR(body->velocity().x, 3.0f, 0.01f);
    EXPECT_NEAR(car.transform().position().x, body->position().x, 1e-5f);
}

TEST_F(Bodies, MovingTheParentOfABodyTeleportsItToo) {
    GameObject& spawn = object("Spawn", {0, 0});
    GameObject& box = object("Box", {0, 5}, &spawn);
    box.addComponent<Rigidbody2D>().setGravityScale(0);
    box.addComponent<BoxCollider2D>();
    // This step runs the body at its first place, so the parent's move afterwards is a teleport of
    // a body already simulated and not just its starting pose. Zero gravity keeps y at 5
    // throughout.
    steps(1);
    spawn.transform().setPosition({30, 0, 0});
    steps(1);
    EXPECT_NEAR(box.getComponent<Rigidbody2D>()->position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-4f);
}

// Put under another parent, a body follows that parent's moves, no longer those of the one it left.
TEST_F(Bodies, ABodyFollowsTheParentItHangsUnderNow) {
    GameObject& spawn = object("Spawn", {0, 0});
    GameObject& other = object("Other", {10, 0});
    GameObject& box = object("Box", {0, 5}, &spawn);
    auto& body = box.addComponent<Rigidbody2D>();
    body.setGravityScale(0);
    box.addComponent<BoxCollider2D>();
    steps(1);
    // The box keeps its world place (0, 5) here, so under a parent at x = 10 its local x becomes
    // -10. Moving that parent to 30 must therefore bring the body to 20.
    box.setParent(&other);
    steps(1);
    other.transform().setPosition({30, 0, 0});
    steps(1);
    EXPECT_NEAR(body.position().x, 20.0f, 1e-4f);
    // The old parent moves far away, so a link left over from before would pull the body well off
    // 20.
    spawn.transform().setPosition({-50, 0, 0});
    steps(1);
    EXPECT_NEAR(body.position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(box.transform().position().x, 20.0f, 1e-4f);
}

// A body at rest falls asleep and is left alone, until its object or a parent of it is moved: then it
// wakes there and its object follows it again.
TEST_F(Bodies, ABodyAsleepWakesWhereItsObjectIsMovedAndIsFollowedAgain) {
    floor();
    GameObject& crate = object("Crate", {0, 0});
    GameObject& box = dynamicBox("Box", {0, 0.5f});
    box.setParent(&crate);
    auto* body = box.getComponent<Rigidbody2D>();
    // Three seconds are enough for the box to settle and fall asleep. The assertion that follows
    // matters: with the box still awake, the test would say nothing about waking.
    seconds(3);
    ASSERT_FALSE(body->awake()) << "a box at rest on the floor sleeps";
    // The settled height serves as the reference instead of an ideal 0.5, as a resting contact may
    // leave the box slightly off it.
    const float resting = box.transform().position().y;
    box.transform().setPosition({4, 3, 0});
    seconds(2);
    EXPECT_TRUE(std::fabs(box.transform().position().y - resting) < 0.02f &&
                std::fabs(box.transform().position().x - 4.0f) < 0.02f)
        << "it fell back onto the floor at its new place: " << box.transform().position().x << ", "
        << box.transform().position().y;
    // The box has to be asleep again before its parent moves, so that this second move also has to
    // wake it.
    seconds(3);
    ASSERT_FALSE(body->awake());
    // The box hangs at x = 4 under a parent at 0, so the parent's move to -6 puts it at 4 - 6 =
    // -2.
    crate.transform().setPosition({-6, 0, 0});
    seconds(2);
    EXPECT_NEAR(box.transform().position().x, -2.0f, 0.02f) << "moved with its parent";
    EXPECT_NEAR(body->position().x, box.transform().position().x, 1e-5f);
    EXPECT_NEAR(box.transform().position().y, resting, 0.02f);
}

TEST_F(Bodies, AStaticColliderMovedFromOutsideMovesWithItsObject) {
    GameObject& ledge = staticBox("Ledge", {0, 0}, {2, 1});
    GameObject& box = dynamicBox("Box", {20, 3});
    // After half a second the box has fallen about 1.2, to y near 1.8, and is still above the
    // place where the ledge's top will be, 0.5. Moving the ledge under it now lets it land with
    // its centre at 0.5 + 0.5 = 1.
    seconds(0.5f);
    ledge.transform().setPosition({20, 0, 0});
    seconds(2);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f) << "it landed on the ledge's new place";
}

TEST_F(Bodies, ABodyLeavesTheWorldWithItsObjectAndComesBackWhereTheObjectIs) {
    floor();
    GameObject& box = dynamicBox("Box", {0, 0.5f});
    auto* body = box.getComponent<Rigidbody2D>();
    steps(2);
    ASSERT_TRUE(body->inWorld());
    ASSERT_TRUE(world->raycast({0, 5}, {0, -1}, 10).has_value());
    ASSERT_EQ(world->raycast({0, 5}, {0, -1}, 10)->rigidbody.get(), body);

    // No step runs between this and the checks below: deactivating takes the body and its collider
    // out of the world at once.
    box.setActive(false);
    EXPECT_FALSE(body->inWorld());
    EXPECT_FALSE(box.getComponent<BoxCollider2D>()->inWorld());
    EXPECT_EQ(world->raycast({0, 5}, {0, -1}, 10)->rigidbody.get(), nullptr)
        << "the ray goes on to the floor";

    // The object is moved while its body is out of the world, so coming back must use the object's
    // present place and not the pose the body left with.
    box.transform().setPosition({5, 3, 0});
    box.setActive(true);
    steps(1);
    EXPECT_TRUE(body->inWorld());
    EXPECT_NEAR(body->position().x, 5.0f, 1e-4f);
    // Falling below 3 within the single step shows that the body is simulated again, not merely
    // placed.
    EXPECT_LT(body->position().y, 3.0f);
}

TEST_F(Bodies, ADestroyedBodyIsGoneAtTheEndOfTheFrame) {
    floor();
    GameObject& box = dynamicBox("Box", {0, 0.5f});
    steps(2);
    engine->destroy(box);
    // Destruction takes effect when the frame ends, so a step has to pass before the lookups. The
    // reference to the box must not be used after it.
    steps(1);
    EXPECT_EQ(engine->findByPath("/Box"), nullptr);
    EXPECT_EQ(world->raycast({0, 5}, {0, -1}, 10)->collider->gameObject().name(), "Floor");
}

TEST_F(Bodies, ACollidersBodyLeavingMakesItWaitNotFallBackToStatic) {
    GameObject& box = dynamicBox("Box", {0, 5});
    auto* body = box.getComponent<Rigidbody2D>();
    auto* collider = box.getComponent<BoxCollider2D>();
    steps(1);
    body->setEnabled(false);
    // If the collider fell back to static while its body is disabled, it would stay in the world
    // as an obstacle hanging in the air. It has to wait outside until the body returns, then
    // attach to that same body.
    steps(1);
    EXPECT_FALSE(collider->inWorld()) << "a disabled body takes its colliders out with it";
    body->setEnabled(true);
    steps(1);
    EXPECT_TRUE(collider->inWorld());
    EXPECT_EQ(collider->attachedRigidbody(), body);
}

TEST_F(Bodies, ForcesAndTorquesAddedBetweenStepsActDuringTheNextOne) {
    GameObject& box = dynamicBox("Box", {0, 0}, {1, 1}, 2.0f);
    auto* body = box.getComponent<Rigidbody2D>();
    // With gravity and angular drag off, the velocities checked below come from the added forces
    // and torque alone.
    body->setGravityScale(0);
    body->setAngularDrag(0);
    steps(1);
    body->addForce({60, 0});
    // Forces added before the same step sum up: 60 + 60 = 120, which on a mass of 2 over 1/60 s
    // gives 1 m/s.
    body->addForce({60, 0});
    body->addTorque(3.0f);
    EXPECT_EQ(body->velocity().x, 0.0f) << "nothing moves before the step";
    steps(1);
    // v = F t / m over one step.
    EXPECT_NEAR(body->velocity().x, 120.0f / 60.0f / 2.0f, 1e-4f);
    // A solid box has the moment of inertia m (w² + h²) / 12, here 2 × 2 / 12 = 1/3. The torque
    // gives 3 / 60 / (1/3) = 0.15 rad/s, about 8.6 degrees per second.
    float inertia = 2.0f * (1.0f + 1.0f) / 12.0f;
    EXPECT_NEAR(body->angularVelocity(), 3.0f / 60.0f / inertia * kRadiansToDegrees, 0.05f);
    // Were the forces kept for another step, the velocity would reach 2 here.
    steps(1);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f) << "a force lasts one step";
}

TEST_F(Bodies, AnImpulseChangesTheVelocityAtOnce) {
    GameObject& box = dynamicBox("Box", {0, 0}, {1, 1}, 4.0f);
    auto* body = box.getComponent<Rigidbody2D>();
    // An impulse changes the velocity by impulse / mass: 32 / 4 = 8 and 12 / 4 = 3. No step runs
    // before the checks, so gravity has no part in them.
    body->addImpulse({32, 12});
    EXPECT_NEAR(body->velocity().x, 8.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 3.0f, 1e-5f);
}

TEST_F(Bodies, MassAndCentreOfMassFollowTheSettings) {
    GameObject& box = dynamicBox("Box", {0, 0}, {2, 1}, 5.0f);
    auto* body = box.getComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(body->mass(), 5.0f);
    body->setUseAutoMass(true);
    EXPECT_FLOAT_EQ(body->mass(), 2.0f) << "area times density";
    // The density is a plain field that announces no change, so the new mass, 2 × 1 × 3 = 6, is
    // there after a step. setUseAutoMass() above showed its result without one.
    box.getComponent<BoxCollider2D>()->density = 3.0f;
    steps(1);
    EXPECT_FLOAT_EQ(body->mass(), 6.0f);

    body->setCenterOfMass({0.5f, -0.25f});
    EXPECT_FLOAT_EQ(body->centerOfMass().x, 0.5f);
    EXPECT_FLOAT_EQ(body->worldCenterOfMass().y, box.transform().position().y - 0.25f);
    // Pushing at the new centre turns nothing; pushing at the object's origin does.
    body->setGravityScale(0);
    body->addForceAtPosition({0, 10}, body->worldCenterOfMass());
    steps(1);
    EXPECT_NEAR(body->angularVelocity(), 0.0f, 1e-4f);
    // The origin lies 0.5 to the left of the centre of mass, so an upward force of 10 there gives
    // a torque of -0.5 × 10 = -5. Negative is clockwise.
    body->addForceAtPosition({0, 10}, body->position());
    steps(1);
    EXPECT_LT(body->angularVelocity(), -0.1f) << "up at a point left of the centre turns clockwise";
}

TEST_F(Bodies, AKinematicBodyMovedToAPointArrivesInOneStepAndKeepsItsOwnVelocity) {
    GameObject& lift = dynamicBox("Lift", {0, 0}, {2, 0.2f});
    auto* body = lift.getComponent<Rigidbody2D>();
    body->setBodyType(BodyType::Kinematic);
    body->setVelocity({1, 0});
    steps(1);
    Vec2 before = body->position();
    // Covering 0.5 in one step takes a speed of 30, which must not stay behind: afterwards the
    // velocity has to read (1, 0) again.
    body->movePosition(before + Vec2{0, 0.5f});
    steps(1);
    EXPECT_NEAR(body->position().y, before.y + 0.5f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-5f);
}

TEST_F(Bodies, AStaticBodyHoldsWhatLandsOnIt) {
    GameObject& table = dynamicBox("Table", {0, 0}, {4, 1});
    // The table was made as a dynamic box, so this also covers a change of type. Its top is at
    // 0.5, and the box on it comes to rest at 1.
    table.getComponent<Rigidbody2D>()->setBodyType(BodyType::Static);
    GameObject& box = dynamicBox("Box", {0, 3});
    seconds(2);
    EXPECT_NEAR(table.transform().position().y, 0.0f, 1e-6f);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);
}

// A busy little scene: a driven cart on a bumpy chain, loose boxes, a trigger row.
uint64_t runScene(PhysicsTest& test) {
    // The caller must have run SetUp() on the fixture but not start(), which happens here.
    test.start();
    GameObject& ground = test.object("Ground", {0, 0});
    std::vector<Vec2> line;
    // 201 points, 0.5 apart, run from x = -20 to x = 80, leaving the cart plenty of ground ahead
    // of its start at -15.
    for (int i = 0; i <= 200; ++i) {
        float x = -20.0f + 0.5f * static_cast<float>(i);
        line.push_back({x, 0.3f * std::sin(x * 0.7f) + 0.1f * std::sin(x * 2.3f)});
    }
    ground.addComponent<ChainCollider2D>().points = line;
    auto cart = test.makeCart("Cart", {-15, 0.5f});
    auto& driver = cart.body->addComponent<AxisMotorDriver>();
    driver.joint = Ref<WheelJoint2D>(cart.drive);
    driver.speed = 600.0f;
    test.engine->input().holdAxis("Horizontal", 1.0f);
    for (int i = 0; i < 6; ++i)
        test.dynamicBox("Box" + std::to_string(i), {-5.0f + 2.0f * static_cast<float>(i), 3.0f});
    for (int i = 0; i < 20; ++i)
        test.staticBox("Coin" + std::to_string(i), {-10.0f + static_cast<float>(i), 1.5f}, {0.5f, 0.5f},
                       true);
    test.steps(600);

    // Each byte is xored in and followed by a multiply that wraps at 64 bits, as in FNV-1a. The
    // result depends on the order of the bytes, so equal hashes also need the objects visited in
    // the same order.
    uint64_t hash = 1469598103934665603ull;
    test.engine->forEachObject([&](GameObject& o) {
        Vec3 p = o.transform().position();
        float values[3] = {p.x, p.y, o.transform().rotation()};
        unsigned char bytes[sizeof(values)];
        // Hashing the raw bytes of the floats makes a difference in the last bit count, which a
        // comparison with a tolerance would hide.
        std::memcpy(bytes, values, sizeof(values));
        for (unsigned char b : bytes)
            hash = (hash ^ b) * 1099511628211ull;
    });
    return hash;
}

// A body asleep far along the level from everything awake is out of the world (rays pass where it lies);
// whatever comes near it finds it there, and whatever moves it moves it in the same step as it moves a
// twin asleep near the awake ones.
struct FarSleeperCase {
    // It becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    std::function<void(Rigidbody2D& body)> act;  // to the sleeper and its twin alike
    // Kept short, so that sleeper and twin are compared while still in the air and a step's delay
    // shows in their heights.
    float seconds;
};

// GoogleTest finds this overload by argument lookup and prints the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const FarSleeperCase& c, std::ostream* out) {
    *out << c.name;
}

class FarSleeper : public PhysicsTest, public ::testing::WithParamInterface<FarSleeperCase> {
  public:
    void SetUp() override {
        PhysicsTest::SetUp();
        start();
        floor();
        // Awake all along, at the start of the level.
        dynamicBox("Keeper", {-10, 0.5f}).getComponent<Rigidbody2D>()->setSleepingAllowed(false);
        // The twin lies 20 from the keeper and the sleeper 160, so after three seconds both are
        // asleep but just the sleeper is far from everything awake.
        twin = &dynamicBox("Twin", {-30, 0.5f});
        sleeper = &dynamicBox("Sleeper", {150, 0.5f});
        seconds(3);
    }
    // Where a ray straight down at the sleeper meets something.
    float underTheRay() {
        auto hit = world->raycast({sleeper->transform().position().x, 5}, {0, -1}, 10);
        // The floor gives 0 and the sleeper's top 1, so -100 cannot be mistaken for either.
        return hit ? hit->point.y : -100.0f;
    }
    GameObject* twin = nullptr;
    GameObject* sleeper = nullptr;
};

// As a TEST_F this runs once and has no parameter, so GetParam() must not be called here.
TEST_F(FarSleeper, IsOutOfTheWorldAndPushedByABodyThatComesUp) {
    ASSERT_FALSE(sleeper->getComponent<Rigidbody2D>()->awake());
    EXPECT_NEAR(underTheRay(), 0.0f, 1e-3f) << "out of the world, the ray meets the floor under it";
    // At 20 m/s without friction, the runner needs a little under 8 of the 10 seconds to reach the
    // sleeper.
    GameObject& runner = dynamicBox("Runner", {-5, 0.5f});
    runner.getComponent<BoxCollider2D>()->friction = 0.0f;
    runner.getComponent<Rigidbody2D>()->setVelocity({20, 0});
    seconds(10);
    EXPECT_GT(sleeper->transform().position().x, 150.5f) << "pushed";
    // Two boxes one wide cannot have their centres closer than 1 without overlapping. 0.9 allows
    // for a slight overlap at the contact.
    EXPECT_LT(runner.transform().position().x, sleeper->transform().position().x - 0.9f)
        << "the runner did not pass through it";
    EXPECT_NEAR(sleeper->transform().position().y, 0.5f, 0.05f) << "on the floor";
    EXPECT_NEAR(underTheRay(), 1.0f, 0.05f) << "back in the world";
}

TEST_P(FarSleeper, MovesInTheStepItIsMovedAsItsTwinNearTheAwakeOnes) {
    ASSERT_FALSE(sleeper->getComponent<Rigidbody2D>()->awake());
    ASSERT_FALSE(twin->getComponent<Rigidbody2D>()->awake());
    // Meeting the floor here proves that the sleeper is out of the world. Otherwise the test would
    // compare two ordinary sleeping bodies.
    ASSERT_NEAR(underTheRay(), 0.0f, 1e-3f);
    GetParam().act(*sleeper->getComponent<Rigidbody2D>());
    GetParam().act(*twin->getComponent<Rigidbody2D>());
    seconds(GetParam().seconds);
    // Without this, a sleeper and a twin that both stayed at 0.5 would pass the comparison below.
    EXPECT_GT(sleeper->transform().position().y, 0.6f) << "it moved";
    EXPECT_NEAR(sleeper->transform().position().y, twin->transform().position().y, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ways, FarSleeper,
                         ::testing::Values(FarSleeperCase{"ItsObjectLifted",
                                                          [](Rigidbody2D& body) {
                                                              Transform& t = body.gameObject().transform();
                                                              // Each body keeps its own x, as the same act runs on
                                                              // the sleeper and on its twin.
                                                              t.setPosition({t.position().x, 3, 0});
                                                          },
                                                          0.3f},
                                           FarSleeperCase{"GivenAVelocity",
                                                          [](Rigidbody2D& body) {
                                                              body.setVelocity({0, 6});
                                                          },
                                                          0.3f},
                                           FarSleeperCase{"GivenAnImpulse",
                                                          [](Rigidbody2D& body) {
                                                              body.addImpulse({0, 6});
                                                          },
                                                          0.3f},
                                           FarSleeperCase{"GivenAForce",
                                                          [](Rigidbody2D& body) {
                                                              // A force lasts one step, so it has to reach the
                                                              // sleeper in that very step or be lost.
                                                              body.addForce({0, 600});
                                                          },
                                                          0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two engines side by side in one test.
struct SceneRun final : PhysicsTest {
    // TestBody() is pure virtual in ::testing::Test. This empty one lets a test create the fixture
    // by hand, and SetUp() then has to be called by hand too.
    void TestBody() override {}
};

TEST(PhysicsDeterminism, TheSameSetUpGivesTheSamePositionsToTheBit) {
    SceneRun first;
    first.SetUp();
    SceneRun second;
    // Both engines exist before either scene runs, so state shared between them could show up as a
    // difference.
    second.SetUp();
    uint64_t a = runScene(first);
    uint64_t b = runScene(second);
    EXPECT_EQ(a, b);
    // Two scenes in which nothing moved would hash alike too. The cart starts at x = -15, so
    // passing 0 shows that the motor drove it.
    EXPECT_GT(first.engine->findByPath("/Cart/Body")->transform().position().x, 0.0f) << "the cart did drive";
}

}  // namespace
}  // namespace hr::testing
