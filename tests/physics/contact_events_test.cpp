// Trigger enter and exit, collision begin with its impact velocity, and who hears of them: both
// objects, the body's object for a collider on a child, never an object being destroyed.

#include <gmock/gmock.h>

#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace hr::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Builds a small scene for each test, hangs ContactLog components on the objects of interest,
// steps the physics and compares what the logs recorded. An entry is a word (enter, exit or hit)
// followed by the path of the other object, so most expectations are lists of strings in the order
// of arrival. SetUp starts the engine before a scene is built, and the tests then add objects to a
// running world. The parameterised suites derive from this fixture and add a case table: drop
// heights, and ways for a collider to leave the world.
class ContactEvents : public PhysicsTest {
  public:
    void SetUp() override {
        PhysicsTest::SetUp();
        start();
    }
};

TEST_F(ContactEvents, ABodyFallingThroughATriggerEntersAndLeavesOnceEach) {
    // The zone spans y 4.5 to 5.5. The ball's bottom starts at 9.75 and meets it after 4.25 m,
    // about 0.93 s; its top starts at 10.25 and is clear after 5.75 m, about 1.08 s. With no floor
    // in the scene, three seconds leave the ball far below zero.
    GameObject& zone = staticBox("Zone", {0, 5}, {4, 1}, true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& ball = dynamicBox("Ball", {0, 10}, {0.5f, 0.5f});
    auto& ballLog = ball.addComponent<ContactLog>();
    seconds(3);
    EXPECT_THAT(zoneLog.entries, ElementsAre("enter /Ball", "exit /Ball"));
    EXPECT_THAT(ballLog.entries, ElementsAre("enter /Zone", "exit /Zone"));
    EXPECT_LT(ball.transform().position().y, 0.0f) << "a trigger holds nothing up";
}

TEST_F(ContactEvents, ATriggerOnAChildOfABodyReportsToTheChildAndToTheBodysObject) {
    floor();
    GameObject& car = dynamicBox("Car", {0, 0.5f}, {2, 1});
    // Without friction the floor does not brake the car, so one push carries it past the coin at
    // about 4 m/s.
    car.getComponent<BoxCollider2D>()->friction = 0.0f;
    auto& carLog = car.addComponent<ContactLog>();
    // The collector has no Rigidbody2D of its own, so its collider belongs to the car's body. That
    // is why the car's log hears the coin twice, once for its own box and once for this one.
    GameObject& collector = object("Collector", {0, 0.8f}, &car);
    auto& collectorBox = collector.addComponent<BoxCollider2D>();
    collectorBox.size = {0.4f, 0.4f};
    collectorBox.isTrigger = true;
    auto& collectorLog = collector.addComponent<ContactLog>();
    // The coin spans x 3.75 to 4.25. The car's front edge starts at 1 and gets there after 2.75 m,
    // the collector's at 0.2 after 3.55 m. The collector's rear edge is clear after 4.45 m, the
    // car's after 5.25 m, which gives the nested order expected below.
    GameObject& coin = staticBox("Coin", {4, 0.8f}, {0.5f, 0.5f}, true);
    auto& coinLog = coin.addComponent<ContactLog>();

    car.getComponent<Rigidbody2D>()->setVelocity({4, 0});
    steps(1);
    EXPECT_EQ(collectorBox.attachedRigidbody(), car.getComponent<Rigidbody2D>());
    seconds(3);
    // The car's solid box reaches the coin first and leaves it last; the collector sits in its middle.
    EXPECT_THAT(coinLog.entries,
                ElementsAre("enter /Car", "enter /Car/Collector", "exit /Car/Collector", "exit /Car"));
    EXPECT_THAT(collectorLog.entries, ElementsAre("enter /Coin", "exit /Coin"));
    // The body's object hears of its own box and of the collector below it.
    EXPECT_THAT(carLog.entries,
                ElementsAre("hit /Floor", "enter /Coin", "enter /Coin", "exit /Coin", "exit /Coin"));
}

// The name also becomes part of the test's name, so it must be unique in the suite and a valid
// identifier part, without spaces.
struct DropCase {
    const char* name;
    float height;  // of the box's bottom above the floor
};

// googletest finds this overload through the namespace of its argument, so it has to stay beside
// the type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.name;
}

class DropImpact : public ContactEvents, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropImpact, TheImpactSpeedIsThatOfTheFall) {
    GameObject& ground = floor();
    auto& groundLog = ground.addComponent<ContactLog>();
    float h = GetParam().height;
    // The box is one metre high, so its centre starts half a metre above the height of its bottom.
    GameObject& box = dynamicBox("Box", {0, h + 0.5f});
    auto& boxLog = box.addComponent<ContactLog>();
    // The fall lasts sqrt(2h/g), and the extra second lets the box rest, so that a begin reported
    // again during contact would be counted. For 5 m that is 1.01 s of falling and 2.01 s in all.
    seconds(std::sqrt(2.0f * h / 9.81f) + 1.0f);

    // These are assertions, not expectations, because front() on an empty list below would be
    // undefined.
    ASSERT_EQ(boxLog.hits.size(), 1u) << "one begin for the pair, however long it rests";
    ASSERT_EQ(groundLog.hits.size(), 1u);
    float expected = std::sqrt(2.0f * 9.81f * h);
    const ContactLog::Hit& seenByBox = boxLog.hits.front();
    const ContactLog::Hit& seenByGround = groundLog.hits.front();
    // A fall of 5 m ends at about 9.90 m/s, with a tolerance of 0.35. The slack is needed because
    // the speed changes in steps and the contact rarely begins exactly on the ideal moment.
    EXPECT_NEAR(seenByBox.relativeVelocity.length(), expected, 0.03f * expected + 0.05f);
    // Each side sees the other's velocity minus its own, and the normal out of the other collider.
    EXPECT_GT(seenByBox.relativeVelocity.y, 0.0f);
    EXPECT_LT(seenByGround.relativeVelocity.y, 0.0f);
    EXPECT_NEAR(seenByBox.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-4f);
    // A flat box face on a flat floor touches at its two lower corners.
    EXPECT_EQ(seenByBox.contactCount, 2);
    EXPECT_FALSE(seenByBox.otherHasBody) << "the floor is static";
    EXPECT_TRUE(seenByGround.otherHasBody);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f) << "and it rests on the floor";
}

INSTANTIATE_TEST_SUITE_P(Heights, DropImpact,
                         ::testing::Values(DropCase{"OneMetre", 1.0f}, DropCase{"FiveMetres", 5.0f},
                                           DropCase{"TwentyMetres", 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEvents, TouchingASecondEdgeOfTheSameGroundIsNoNewCollision) {
    GameObject& ground = object("Ground", {0, 0});
    std::vector<Vec2> line;
    // Makes 41 points one metre apart, from x -20 to 20, which is 40 edges in one straight line.
    // Box2D makes contacts with the edges separately, so the log stays at one hit only if they are
    // counted together per collider.
    for (int i = 0; i <= 40; ++i)
        line.push_back({-20.0f + static_cast<float>(i), 0.0f});
    ground.addComponent<ChainCollider2D>().points = line;
    GameObject& box = dynamicBox("Box", {-10, 0.5f});
    auto& log = box.addComponent<ContactLog>();
    box.getComponent<Rigidbody2D>()->setVelocity({5, 0});
    // Friction would slow the box. Without it, 5 m/s for 3 s takes it from -10 to about 5, past
    // the limit of 4 checked below.
    box.getComponent<BoxCollider2D>()->friction = 0.0f;
    seconds(3);
    EXPECT_GT(box.transform().position().x, 4.0f) << "it slid over many edges";
    EXPECT_THAT(log.entries, ElementsAre("hit /Ground"));
}

// How a collider that leaves the world while it overlaps a trigger is reported.
struct LeaveCase {
    const char* name;
    // Runs between two steps and must end the overlap by itself, before it returns.
    std::function<void(GameObject& ball)> leave;
    std::vector<std::string> ballSees;  // after the enter
    // False if leave destroys the object, since its log can then no longer be read.
    bool ballRemains = true;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class LeavingTheWorld : public ContactEvents, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheWorld, TheTriggerHearsTheExitOnce) {
    GameObject& zone = staticBox("Zone", {0, 0}, {10, 10}, true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& ball = dynamicBox("Ball", {0, 0});
    // Without gravity the ball stays inside the zone, so only the leave action can cause an exit.
    ball.getComponent<Rigidbody2D>()->setGravityScale(0);
    auto& ballLog = ball.addComponent<ContactLog>();
    steps(2);
    ASSERT_THAT(zoneLog.entries, ElementsAre("enter /Ball"));

    GetParam().leave(ball);
    EXPECT_THAT(zoneLog.entries, ElementsAre("enter /Ball", "exit /Ball")) << "at once, not a step later";
    // Further steps would bring out a second exit, for instance if the step also noticed the ended
    // overlap.
    steps(3);
    EXPECT_THAT(zoneLog.entries, ElementsAre("enter /Ball", "exit /Ball"));
    // The reference ballLog points into the destroyed object here, so the test must return before
    // using it.
    if (!GetParam().ballRemains) return;
    std::vector<std::string> ballSees{"enter /Zone"};
    ballSees.insert(ballSees.end(), GetParam().ballSees.begin(), GetParam().ballSees.end());
    EXPECT_EQ(ballLog.entries, ballSees);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheWorld,
    ::testing::Values(
        // The ball's own log is on the same object: an inactive object's components hear nothing.
        LeaveCase{"ColliderDisabled",
                  [](GameObject& b) { b.getComponent<BoxCollider2D>()->setEnabled(false); },
                  {"exit /Zone"}},
        LeaveCase{"ObjectDeactivated", [](GameObject& b) { b.setActive(false); }, {}},
        LeaveCase{"BodyDisabled",
                  [](GameObject& b) { b.getComponent<Rigidbody2D>()->setEnabled(false); },
                  {"exit /Zone"}},
        LeaveCase{"ObjectDestroyed",
                  [](GameObject& b) {
                      b.engine().destroy(b);
                      // A destroyed object goes at the end of the frame, so one frame has to run
                      // before the ball is really gone.
                      b.engine().runFrame(1.0 / 60.0);
                  },
                  {},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEvents, AColliderEnabledAgainEntersAgain) {
    GameObject& zone = staticBox("Zone", {0, 0}, {10, 10}, true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& ball = dynamicBox("Ball", {0, 0});
    ball.getComponent<Rigidbody2D>()->setGravityScale(0);
    steps(1);
    auto* collider = ball.getComponent<BoxCollider2D>();
    collider->setEnabled(false);
    steps(1);
    // The ball has not moved, but its collider left the world, so the same overlap counts as a new
    // one.
    collider->setEnabled(true);
    steps(1);
    EXPECT_THAT(zoneLog.entries, ElementsAre("enter /Ball", "exit /Ball", "enter /Ball"));
}

TEST_F(ContactEvents, AnObjectBeingDestroyedMeetsNothingInTheStepsLeftInItsFrame) {
    GameObject& ground = floor();
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& zone = staticBox("Zone", {0, 1}, {4, 2}, true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    // The ball starts inside the zone, which spans y 0 to 2, so it enters in the first step. Its
    // bottom is at 0.45 and falls a little over 0.1 per step, so it would touch the floor in the
    // fifth of the six steps.
    GameObject& ball = dynamicBox("Ball", {0, 0.7f}, {0.5f, 0.5f});
    ball.getComponent<Rigidbody2D>()->setVelocity({0, -6});
    auto& ballLog = ball.addComponent<ContactLog>();
    // A pickup that removes what it touches, in the first of several steps of one long frame (the
    // object goes at the frame's end); the ball would reach the floor a few steps later.
    zoneLog.atEnter = [&](Collider2D& other) { engine->destroy(other.gameObject()); };
    // Steps the world directly, so that no frame ends between the steps and the ball is still
    // waiting to be removed.
    for (int i = 0; i < 6; ++i)
        world->physicsStep(1.0f / 60.0f);
    EXPECT_THAT(zoneLog.entries, ElementsAre("enter /Ball", "exit /Ball"));
    EXPECT_THAT(groundLog.entries, IsEmpty());
    EXPECT_THAT(ballLog.entries, IsEmpty()) << "its own side was already being destroyed";
}

TEST_F(ContactEvents, AHookThatDisablesAColliderGetsItsExitInTheSameStep) {
    GameObject& zone = staticBox("Zone", {0, 0}, {10, 10}, true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& first = dynamicBox("First", {-1, 0});
    GameObject& second = dynamicBox("Second", {1, 0});
    first.getComponent<Rigidbody2D>()->setGravityScale(0);
    second.getComponent<Rigidbody2D>()->setGravityScale(0);
    // Like a pickup that switches itself off when collected: the hook runs after the step, so the
    // world is free to change.
    zoneLog.atEnter = [](Collider2D& other) { other.setEnabled(false); };
    steps(1);
    // The slices below use begin() + 2, which is valid only if the list is long enough.
    ASSERT_EQ(zoneLog.entries.size(), 4u);
    // The order of the two boxes within a step is left open, but both enters must come before both
    // exits.
    EXPECT_THAT(std::vector<std::string>(zoneLog.entries.begin(), zoneLog.entries.begin() + 2),
                UnorderedElementsAre("enter /First", "enter /Second"));
    EXPECT_THAT(std::vector<std::string>(zoneLog.entries.begin() + 2, zoneLog.entries.end()),
                UnorderedElementsAre("exit /First", "exit /Second"));
    EXPECT_FALSE(first.getComponent<BoxCollider2D>()->inWorld());
}

TEST_F(ContactEvents, AThrowingHookIsLoggedAndTheOthersStillHear) {
    GameObject& zone = staticBox("Zone", {0, 0}, {10, 10}, true);
    auto& throwing = zone.addComponent<ContactLog>();
    throwing.atEnter = [](Collider2D&) { throw std::runtime_error("broken pickup"); };
    // A second log on the same object, added after the throwing one, shows that the exception does
    // not cut off the remaining listeners.
    auto& listening = zone.addComponent<ContactLog>();
    dynamicBox("Ball", {0, 0}).getComponent<Rigidbody2D>()->setGravityScale(0);
    steps(1);
    EXPECT_THAT(listening.entries, ElementsAre("enter /Ball"));
    bool logged = false;
    for (const std::string& line : engine->log().takeRecentLines()) {
        logged = logged ||
                 line.find("ContactLog.onTriggerEnter on /Zone threw: broken pickup") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace hr::testing
