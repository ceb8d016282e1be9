// The layer matrix from the settings, layer changes at run time, and ray casts.

#include <gmock/gmock.h>

#include "tests/physics/physics_fixture.h"

namespace hr::testing {
namespace {

using ::testing::HasSubstr;

// Checks which objects meet, by dropping boxes and reading the height at which they come to rest,
// and which colliders a ray finds under a mask, a distance limit or an ignored body. The fixture
// starts the engine with a floor whose top is at y 0, so a one metre box rests at 0.5 on the floor
// and at 1.5 on another such box. The ray tests reuse that scene. The settings tests do not,
// because there the start itself must fail.
class Layers : public PhysicsTest {
  public:
    void SetUp() override {
        PhysicsTest::SetUp();
        start();
        floor();
    }
};

TEST_F(Layers, AnOpponentPassesThroughThePlayersCarButLandsOnTheGround) {
    GameObject& player = dynamicBox("Player", {0, 0.5f}, {3, 1});
    player.setLayer(layer("Car"));
    GameObject& opponent = dynamicBox("Opponent", {0, 4}, {1, 1});
    opponent.setLayer(layer("IgnoreRaycast1"));
    // This box stays on its default layer and falls on the second opponent. Resting at 1.5 instead
    // of 0.5 shows that the opponents' layer still collides with others.
    GameObject& box = dynamicBox("Box", {5, 4});
    GameObject& other = dynamicBox("OtherOpponent", {5, 0.5f});
    other.setLayer(layer("IgnoreRaycast1"));
    seconds(2);
    EXPECT_NEAR(opponent.transform().position().y, 0.5f, 0.03f) << "through the car onto the ground";
    EXPECT_NEAR(player.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box.transform().position().y, 1.5f, 0.03f) << "an opponent collides with boxes";
    (void)other;
}

TEST_F(Layers, OpponentsPassThroughEachOther) {
    GameObject& below = dynamicBox("Below", {0, 0.5f});
    below.setLayer(layer("IgnoreRaycast1"));
    GameObject& above = dynamicBox("Above", {0, 3});
    above.setLayer(layer("IgnoreRaycast1"));
    seconds(2);
    // Both boxes end in the same place; had they collided, the upper one would rest at 1.5.
    EXPECT_NEAR(above.transform().position().y, 0.5f, 0.03f);
}

TEST_F(Layers, ALayerChangedAtRunTimeChangesWhatTheObjectMeets) {
    GameObject& player = dynamicBox("Player", {0, 0.5f}, {3, 1});
    player.setLayer(layer("Car"));
    GameObject& opponent = dynamicBox("Opponent", {0, 1.5f});
    seconds(1);
    ASSERT_NEAR(opponent.transform().position().y, 1.5f, 0.03f) << "on the Default layer it rests on the car";
    // What the start grid does to a spawned opponent's parts.
    opponent.setLayer(layer("IgnoreRaycast1"));
    seconds(1);
    EXPECT_NEAR(opponent.transform().position().y, 0.5f, 0.03f);
}

TEST_F(Layers, MasksAreBuiltFromLayerNames) {
    const PhysicsLayers& layers = world->layers();
    // Default is layer 0 and Car is layer 6, so the mask is 1 + 64 = 65.
    EXPECT_EQ(layers.mask({"Default", "Car"}), (1u << 0) | (1u << 6));
    EXPECT_EQ(layers.defaultRaycastMask() & (1u << 2), 0u) << "not Ignore Raycast";
    EXPECT_NE(layers.defaultRaycastMask() & (1u << 5), 0u) << "IgnoreRaycast1 is an ordinary layer for rays";
    EXPECT_THROW(layers.mask({"Nope"}), ValueError);
    // The matrix must be symmetric, so the pair is asked both ways. A layer can also ignore
    // itself, as 5 does and 6 does not.
    EXPECT_FALSE(layers.collide(5, 6));
    EXPECT_FALSE(layers.collide(6, 5));
    EXPECT_FALSE(layers.collide(5, 5));
    EXPECT_TRUE(layers.collide(6, 6));
    EXPECT_TRUE(layers.collide(0, 5));
}

class Raycasts : public Layers {};

TEST_F(Raycasts, TheRayFindsTheNearestSolidColliderAndSaysWhere) {
    staticBox("Zone", {0, 2}, {4, 1}, true);
    GameObject& car = dynamicBox("Car", {0, 4});
    car.getComponent<Rigidbody2D>()->setGravityScale(0);
    // The ray starts inside the car, whose body is passed as the one to ignore. Its direction has
    // length 2, yet the distance expected below is 4: the direction is normalised, and distances
    // are in world units.
    auto hit = world->raycast({0, 4}, {0, -2}, 1000, car.getComponent<Rigidbody2D>());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Floor") << "past the trigger and the caster's own body";
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    // The floor is static and has no Rigidbody2D, so the hit carries none.
    EXPECT_FALSE(hit->rigidbody);

    auto fromAbove = world->raycast({0, 10}, {0, -1}, 1000);
    ASSERT_TRUE(fromAbove.has_value());
    EXPECT_EQ(fromAbove->rigidbody.get(), car.getComponent<Rigidbody2D>()) << "others see the car";
}

TEST_F(Raycasts, MasksAndDistancesLimitWhatIsHit) {
    GameObject& hidden = staticBox("Hidden", {0, 2}, {4, 1});
    hidden.setLayer(layer("Ignore Raycast"));
    // The hidden box spans y 1.5 to 2.5, right in the ray's way, so reaching the floor shows that
    // the mask skipped it.
    auto hit = world->raycast({0, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Floor") << "the default mask leaves Ignore Raycast out";
    auto everything = world->raycast({0, 5}, {0, -1}, 10, PhysicsLayers::kEveryLayer);
    EXPECT_EQ(everything->collider->gameObject().name(), "Hidden");
    EXPECT_FALSE(world->raycast({0, 5}, {0, -1}, 10, world->layers().mask({"Car"})).has_value());
    // The floor is exactly 5 below the start, so 4.9 ends just above it.
    EXPECT_FALSE(world->raycast({0, 5}, {0, -1}, 4.9f).has_value()) << "too short";
    // A zero vector cannot be normalised; the result is no hit instead of a division by zero.
    EXPECT_FALSE(world->raycast({0, 5}, {0, 0}, 10).has_value()) << "no direction";
    EXPECT_FALSE(world->raycast({0, 5}, {0, -1}, 0).has_value());
}

TEST_F(Raycasts, AColliderAddedThisFrameIsSeenAtOnce) {
    // No step runs between adding the crate and casting, so the query must see colliders that no
    // step has processed yet.
    staticBox("Crate", {0, 3}, {1, 1});
    auto hit = world->raycast({0, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Crate");
}

// The physics text is pasted into the settings as the value of that key, and the message is a part
// of the expected error text.
struct BadSettingsCase {
    const char* name;
    const char* physics;
    const char* message;
};

void PrintTo(const BadSettingsCase& c, std::ostream* out) {
    *out << c.name;
}

// Derives from PhysicsTest directly, because the settings file has to be written before start()
// reads it.
class BadSettings : public PhysicsTest, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(BadSettings, AreRejectedNamingTheFileLineAndField) {
    assets.write("settings.json", std::string("{\n\"layers\": [\"Default\", \"Car\"],\n\"physics\":\n") +
                                      GetParam().physics + "\n}");
    try {
        start();
        // Reached only if start() returns. An exception of another type is not caught here and
        // fails the test too.
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), HasSubstr("settings.json"));
        EXPECT_GE(e.line(), 3);
        EXPECT_EQ(e.field(), "physics");
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// UnknownKey is the correct key without its last letter: a misspelt key must be an error, or the
// collisions it was meant to switch off would silently stay on.
INSTANTIATE_TEST_SUITE_P(
    Sections, BadSettings,
    ::testing::Values(BadSettingsCase{"UnknownLayer", R"({"ignoreCollisions": [["Car", "Nope"]]})",
                                      "\"Nope\" is not in the layer list"},
                      BadSettingsCase{"NotAPair", R"({"ignoreCollisions": [["Car"]]})", "expected a pair"},
                      BadSettingsCase{"UnknownKey", R"({"ignoreCollision": []})", "unknown key"},
                      BadSettingsCase{"NotAList", R"({"ignoreCollisions": "Car"})", "expected a list"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hr::testing
