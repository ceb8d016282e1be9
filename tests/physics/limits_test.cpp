// Values Box2D cannot take, from data or the console: shapes and places outside the world are left
// out with one log line, materials and motions beyond reason are bounded, and the world keeps
// stepping with every position a number.

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "platform/physics/physics_limits.h"
#include "tests/physics/physics_fixture.h"

namespace hr::testing {
namespace {

using ::testing::HasSubstr;

// Feeds infinite, huge or overflowing values into shapes, transforms, materials, motions and
// joints of a running world, then checks two things: that the log names the problem the expected
// number of times, and that positions stay finite and within reach. Reading the log also empties
// it, so many tests call lines() once before the change and drop the result, to count only what
// the change itself caused. Several tests then restore a usable value and check that the object
// works again.
class Limits : public PhysicsTest {
  public:
    void SetUp() override {
        PhysicsTest::SetUp();
        start();
    }
    std::vector<std::string> lines() { return engine->log().takeRecentLines(); }
    // Counts the lines that contain the text, not its occurrences; the comparison adds 1 or 0.
    static int countWith(const std::vector<std::string>& lines, const std::string& text) {
        int count = 0;
        for (const std::string& line : lines)
            count += line.find(text) != std::string::npos;
        return count;
    }
    // The finite check turns away NaN and infinity, and the reach check turns away numbers that
    // are finite but outside the world. Only x and y are physical here, so z is not looked at.
    static bool sound(const GameObject& o) {
        Vec3 p = o.transform().position();
        return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= PhysicsLimits::kReach &&
               std::fabs(p.y) <= PhysicsLimits::kReach;
    }
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The spoil action is applied to an object that has already been simulated, and the logged text
// must then appear in exactly one line.
struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> spoil;
    const char* logged;
};

class UnusableShapes : public Limits, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(UnusableShapes, AreLeftOutOnceWithTheReasonAndTheWorldSteps) {
    floor();
    Cart cart = makeCart("Cart", {0, 0});
    GameObject& ball = object("Ball", {5, 1});
    ball.addComponent<Rigidbody2D>();
    ball.addComponent<CircleCollider2D>().radius = 0.5f;
    // Lets the scene settle, so the bad value hits shapes and joints already in use.
    seconds(0.5f);
    lines();
    // The target is chosen by the case's name: one that begins with Ball spoils the ball, any
    // other the cart's body. A new case must follow this, since its action may ask for a component
    // that only one of them has.
    GameObject& target = std::string(GetParam().name).find("Ball") == 0 ? ball : *cart.body;
    GetParam().spoil(target);
    // Keeps the drive working against the body after its shape is gone.
    cart.drive->motor = {-720.0f, 500.0f};
    seconds(2);
    EXPECT_EQ(countWith(lines(), GetParam().logged), 1);
    // The untouched objects are checked as well, because one NaN could spread to them through
    // joints and contacts.
    for (GameObject* o : {cart.body, cart.back, cart.front, &ball})
        EXPECT_TRUE(sound(*o)) << o->path();
}

INSTANTIATE_TEST_SUITE_P(
    Physics, UnusableShapes,
    ::testing::Values(ShapeCase{"BodyScaledToInfinity",
                                [](GameObject& o) {
                                    o.transform().setLocalScale({kInfinity, 1, 1});
                                },
                                "BoxCollider2D on /Cart/Body: a shape reaches outside the physics world"},
                      ShapeCase{"BodyScaledAMillionfold",
                                [](GameObject& o) {
                                    // Unlike the case above, this value is finite, so a test for
                                    // infinity alone would let it through.
                                    o.transform().setLocalScale({1e6f, 1, 1});
                                },
                                "BoxCollider2D on /Cart/Body: a shape reaches outside the physics world"},
                      ShapeCase{"BallOfHugeRadius",
                                [](GameObject& o) { o.getComponent<CircleCollider2D>()->radius = 1e20f; },
                                "CircleCollider2D on /Ball: the radius reaches beyond the physics world"},
                      ShapeCase{"BallOfInfiniteRadius",
                                [](GameObject& o) { o.getComponent<CircleCollider2D>()->radius = kInfinity; },
                                "CircleCollider2D on /Ball: the radius reaches beyond the physics world"},
                      ShapeCase{"BallOffsetToInfinity",
                                [](GameObject& o) {
                                    o.getComponent<CircleCollider2D>()->offset = {kInfinity, 0};
                                },
                                "CircleCollider2D on /Ball: a shape reaches outside the physics world"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Limits, AStaticColliderMovedOutOfTheWorldLeavesItOnceAndComesBackWhenMovedBack) {
    GameObject& shelf = staticBox("Shelf", {0, 0}, {4, 1});
    steps(2);
    // Two of the places are finite, the last only a few times further out than the 90000 accepted
    // for a body below. There is no floor in this scene, so a ray can hit nothing but the shelf.
    for (float x : {kInfinity, 1e30f, 2e5f}) {
        shelf.transform().setPosition({x, 0, 0});
        steps(3);
        EXPECT_FALSE(world->raycast({0, 5}, {0, -1}, 10).has_value()) << x;
    }
    // One line for all three places: moving from one outside position to another is not reported
    // again.
    EXPECT_EQ(countWith(lines(), "BoxCollider2D on /Shelf: it stands outside the physics world"), 1);
    shelf.transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_TRUE(world->raycast({0, 5}, {0, -1}, 10).has_value());
}

TEST_F(Limits, ABodyMovedOutOfTheWorldStaysWhereItWasAndSaysSo) {
    floor();
    GameObject& box = dynamicBox("Box", {2, 0.5f});
    seconds(0.5f);
    lines();
    for (float x : {1e20f, kInfinity, -2e5f}) {
        // A rejected move is undone: after one step the transform is back at x 2. In contrast to
        // the static shelf, each attempt is a new event with its own line, so three are expected.
        box.transform().setPosition({x, 0.5f, 0});
        steps(1);
        EXPECT_NEAR(box.transform().position().x, 2.0f, 0.01f) << x;
    }
    EXPECT_EQ(countWith(lines(), "Rigidbody2D on /Box: "), 3);
    box.transform().setPosition({90000, 0.5f, 0});
    steps(1);
    // Floats near 90000 are about 0.008 apart, so the tight tolerance used near the origin would
    // not suit this place.
    EXPECT_NEAR(box.transform().position().x, 90000, 1) << "far, but inside the world";
}

TEST_F(Limits, AbsurdMaterialsAreBoundedWithALogLine) {
    floor();
    GameObject& box = dynamicBox("Box", {0, 0.5f});
    auto& collider = *box.getComponent<BoxCollider2D>();
    collider.friction = 3.4e38f;
    collider.density = kInfinity;
    collider.bounciness = 1e30f;
    // Sliding at speed makes the contact really use the friction.
    box.getComponent<Rigidbody2D>()->setVelocity({30, 0});
    seconds(3);
    // Kept in a variable because the three counts need the same lines, and a second call would
    // find them gone.
    auto logged = lines();
    EXPECT_EQ(countWith(logged, "friction 3.4e+38 is beyond what the physics takes; it uses 100"), 1);
    EXPECT_EQ(countWith(logged, "density inf is beyond what the physics takes"), 1);
    EXPECT_EQ(countWith(logged, "bounciness 1e+30 is beyond what the physics takes; it uses 10"), 1);
    EXPECT_TRUE(sound(box));
    collider.friction = -1.0f;
    steps(1);
    // Density and bounciness still hold their absurd values, so an empty log also shows that they
    // are not reported a second time.
    EXPECT_TRUE(lines().empty()) << "a negative friction has always quietly meant none";
}

TEST_F(Limits, MotionsThatOverflowStayNumbersAndInsideTheWorld) {
    floor();
    Cart cart = makeCart("Cart", {0, 0});
    seconds(0.5f);
    auto& body = *cart.body->getComponent<Rigidbody2D>();
    // The largest float is about 3.4e38, so one such force is still finite but the sum of two,
    // 6e38, overflows to infinity. The torques below do the same.
    body.addForce({3e38f, 3e38f});
    body.addForce({3e38f, 3e38f});
    body.addTorque(3e38f);
    body.addTorque(3e38f);
    // Points against the forces in x. Once values have overflowed, adding infinities of opposite
    // sign would give NaN.
    body.addImpulse({-3e38f, 3e38f});
    body.setVelocity({3e38f, 0});
    body.setAngularVelocity(3e38f);
    body.setMass(3e38f);
    body.setGravityScale(3e38f);
    cart.drive->motor = {3e38f, 3e38f};
    cart.drive->suspension = {3e38f, 3e38f, 90.0f};
    seconds(3);
    for (GameObject* o : {cart.body, cart.back, cart.front})
        EXPECT_TRUE(sound(*o)) << o->path();
    EXPECT_LE(body.velocity().length(), PhysicsLimits::kMaxSpeed);
    EXPECT_LE(body.mass(), PhysicsLimits::kMaxMass);
}

TEST_F(Limits, AWheelWithAnAnchorOutsideTheWorldIsNotAttachedAndSaysItOnce) {
    floor();
    Cart cart = makeCart("Cart", {0, 0});
    seconds(0.5f);
    lines();
    // Changes the anchor of a joint that already holds its wheel, so the wheel has to be let go
    // while the world runs.
    cart.drive->anchor = {1e30f, 0};
    seconds(1);
    EXPECT_EQ(countWith(lines(), "WheelJoint2D on /Cart/Body: its anchors lie outside the physics world"), 1);
    // The loose wheel is still simulated and must keep a usable position.
    EXPECT_TRUE(sound(*cart.back));
    cart.drive->anchor = {-1.1f, -0.5f};
    // Gives the joint time to draw the wheel back to 1.1 behind the body's centre. Attaching it
    // again is not worth a log line, so the log must stay empty.
    seconds(1);
    EXPECT_TRUE(lines().empty());
    EXPECT_NEAR(cart.back->transform().position().x - cart.body->transform().position().x, -1.1f, 0.1f);
}

}  // namespace
}  // namespace hr::testing
