// Colliders: switched off they take no part; chains hold from above whichever way they run and
// follow a polyline source; polygons are cut into convex pieces or rejected clearly.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "platform/engine/polyline_source.h"
#include "platform/physics/convex_decomposition.h"
#include "platform/physics/polygon_collider_2d.h"
#include "tests/physics/physics_fixture.h"

namespace hr::testing {
namespace {

using ::testing::HasSubstr;

class Colliders : public PhysicsTest {
  public:
    void SetUp() override {
        PhysicsTest::SetUp();
        start();
    }
    bool logged(const std::string& text) {
        // Any line containing the text counts, so a test need not spell out whatever the log puts
        // around the message.
        for (const std::string& line : engine->log().takeRecentLines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(Colliders, ADisabledColliderStopsColliding) {
    GameObject& shelf = staticBox("Shelf", {0, 0}, {4, 1});
    auto& shelfLog = shelf.addComponent<ContactLog>();
    // The shelf's top is at 0.5, so the box starts just touching it and must stay at 1.
    GameObject& box = dynamicBox("Box", {0, 1.0f});
    seconds(1);
    ASSERT_NEAR(box.transform().position().y, 1.0f, 0.03f);
    ASSERT_THAT(shelfLog.entries, ::testing::ElementsAre("hit /Box"));
    shelf.getComponent<BoxCollider2D>()->setEnabled(false);
    // The shelf spans x from -2 to 2 and the box from -0.5 to 0.5, so a ray at 1.5 passes beside
    // the box. With no floor in this scene it then meets nothing.
    EXPECT_FALSE(world->raycast({1.5f, 5}, {0, -1}, 10).has_value()) << "rays pass at once";
    seconds(1);
    // A second of free fall covers about 4.9, so -2 is well within reach once the shelf lets go.
    EXPECT_LT(box.transform().position().y, -2.0f) << "it fell through";
    EXPECT_THAT(shelfLog.entries, ::testing::ElementsAre("hit /Box"));
    // Enabling also takes effect without a step, at least for rays.
    shelf.getComponent<BoxCollider2D>()->setEnabled(true);
    EXPECT_TRUE(world->raycast({1.5f, 5}, {0, -1}, 10).has_value());
}

TEST_F(Colliders, AResizedColliderTakesItsNewShapeAtTheNextStep) {
    GameObject& shelf = staticBox("Shelf", {0, 0}, {1, 1});
    GameObject& box = dynamicBox("Box", {3, 2});
    // At its first width the shelf ends at x = 0.5 and the box at x = 3 would fall past it. At 8
    // wide it reaches to 4 and catches the box, if the plain field is read again in time.
    shelf.getComponent<BoxCollider2D>()->size = {8, 1};
    seconds(1.5f);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);
}

struct ChainCase {
    const char* name;
    bool leftToRight;
    // Must be at least 2, since the spacing divides by points - 1. Over a length of 100, 40 points
    // stand about 2.6 apart and 2500 about 0.04.
    int points;
};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

class ChainGround : public Colliders, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainGround, HoldsABodyDroppedOnItWhicheverWayItRuns) {
    GameObject& ground = object("Ground", {0, 0});
    std::vector<Vec2> line;
    int n = GetParam().points;
    for (int i = 0; i < n; ++i) {
        float x = -50.0f + 100.0f * static_cast<float>(i) / static_cast<float>(n - 1);
        line.push_back({x, 0.5f * std::sin(x * 0.3f)});
    }
    // Reversing keeps the shape and changes just the direction of the chain, which must not decide
    // the side that it holds from.
    if (!GetParam().leftToRight) std::reverse(line.begin(), line.end());
    ground.addComponent<ChainCollider2D>().points = line;
    GameObject& box = dynamicBox("Box", {10, 4});
    GameObject& wheel = object("Wheel", {-10, 4});
    wheel.addComponent<Rigidbody2D>();
    wheel.addComponent<CircleCollider2D>();
    seconds(3);
    // The ground at the box's x is 0.5 × sin(3), about 0.07. A box lying on it has its centre well
    // above that.
    float groundAtBox = 0.5f * std::sin(10.0f * 0.3f);
    EXPECT_GT(box.transform().position().y, groundAtBox) << "the box stayed above the ground";
    // The wheel may roll away from where it lands, so it is held against a bound that suits any
    // place: the ground never goes below -0.5.
    EXPECT_GT(wheel.transform().position().y, -1.0f) << "the wheel stayed on the ground";
    auto hit = world->raycast({0, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.has_value()) << "rays from above hit it";
    // At x = 0 the ground rises by about 0.15 per unit, so its upward normal has a y near 0.99. A
    // chain facing the other way would give a negative one.
    EXPECT_GT(hit->normal.y, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Ways, ChainGround,
                         ::testing::Values(ChainCase{"LeftToRight", true, 40},
                                           ChainCase{"RightToLeft", false, 40},
                                           ChainCase{"LongLeftToRight", true, 2500}),
                         [](const auto& info) { return std::string(info.param.name); });

// A terrain that hands out its ground line, as the level's terrain does.
class TestTerrain final : public Component, public PolylineSource {
    HR_COMPONENT(TestTerrain)
  public:
    std::vector<Vec2> line;
    // Returns the member itself by reference, so a test changes the ground by assigning to line,
    // with no call to tell the chain.
    const std::vector<Vec2>& polyline() const override { return line; }
    static void describe(TypeBuilder<TestTerrain>&) {}
};

TEST_F(Colliders, AChainTakesItsPointsFromAPolylineSourceAndFollowsThem) {
    GameObject& level = object("Level", {0, -1});
    auto& terrain = level.addComponent<TestTerrain>();
    terrain.line = {{-20, 0}, {20, 0}};
    GameObject& ground = object("Ground", {0, 0});
    auto& chain = ground.addComponent<ChainCollider2D>();
    // The reference holds the terrain as a Component, the type that Ref takes here, though the
    // chain uses it as a PolylineSource.
    chain.polylineSource = PolylineSourceReference{Ref<Component>(&terrain)};
    GameObject& box = dynamicBox("Box", {0, 3});
    seconds(2);
    // The terrain object stands at y = -1, so its line at 0 lies at -1 in the world and the box
    // rests at -0.5. Read in the chain object's own space, the line would hold it at 0.5.
    EXPECT_NEAR(box.transform().position().y, -0.5f, 0.03f) << "in the terrain object's space";
    EXPECT_EQ(chain.polyline(), terrain.line);

    // The level raises its ground; the chain follows at the next step.
    terrain.line = {{-20, 2}, {20, 2}};
    // The new ground lies at 2 - 1 = 1, above the resting box. Lifting the box to 4 before any
    // step runs lets it land from above instead of being caught below the line.
    box.transform().setPosition({0, 4, 0});
    seconds(2);
    EXPECT_NEAR(box.transform().position().y, 1.5f, 0.03f);
}

TEST_F(Colliders, AConcavePolygonIsCutIntoConvexPiecesThatHoldTogether) {
    floor();
    // An L lying on its back, with the notch up.
    GameObject& piece = object("L", {0, 3});
    piece.addComponent<Rigidbody2D>();
    // The outline starts at the object's origin with its bottom edge at y = 0, so lying flat on
    // the floor means a position of 0 and no rotation.
    piece.addComponent<PolygonCollider2D>().points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};
    seconds(3);
    EXPECT_NEAR(piece.transform().position().y, 0.0f, 0.03f);
    EXPECT_NEAR(piece.transform().rotation(), 0.0f, 0.5f);
    // At x = 2 the base of the L has its top at 1. A hull drawn around the whole outline would run
    // from (3, 1) to (1, 2) and stop the ray at 1.5.
    auto hit = world->raycast({2, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 1.0f, 0.03f) << "the notch is empty";
    // The pieces share the body's mass of 1 and do not each add their own.
    EXPECT_NEAR(piece.getComponent<Rigidbody2D>()->mass(), 1.0f, 1e-5f);
}

TEST_F(Colliders, APolygonWhoseEdgesCrossIsRejectedWithALogLine) {
    GameObject& bowtie = object("Bowtie", {0, 0});
    // The edges from (0, 0) to (2, 2) and from (2, 0) to (0, 2) meet at (1, 1).
    bowtie.addComponent<PolygonCollider2D>().points = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    steps(1);
    EXPECT_FALSE(bowtie.getComponent<PolygonCollider2D>()->inWorld());
    EXPECT_TRUE(logged("PolygonCollider2D on /Bowtie: the polygon's edges cross each other"));
}

TEST_F(Colliders, AShapeTooSmallForThePhysicsIsRejectedWithALogLine) {
    GameObject& dust = object("Dust", {0, 0});
    dust.addComponent<CircleCollider2D>().radius = 0.001f;
    GameObject& flat = object("Flat", {0, 0});
    // A width of 1 does not help: a box with no height has no area and must stay out of the world
    // as well.
    flat.addComponent<BoxCollider2D>().size = {1, 0};
    steps(1);
    EXPECT_FALSE(dust.getComponent<CircleCollider2D>()->inWorld());
    EXPECT_TRUE(logged("CircleCollider2D on /Dust: the radius is too small"));
    EXPECT_FALSE(flat.getComponent<BoxCollider2D>()->inWorld());
}

TEST_F(Colliders, TheObjectsScaleAndTheOffsetShapeTheCollider) {
    GameObject& shelf = staticBox("Shelf", {0, 0}, {1, 1});
    shelf.transform().setLocalScale({4, 2, 1});
    shelf.getComponent<BoxCollider2D>()->offset = {0, 0.25f};
    steps(1);
    // The unscaled shelf ends at x = 0.5, so a hit at 1.8 needs the width scaled by 4. An offset
    // left unscaled would give a top of 0.25 + 1 = 1.25.
    auto hit = world->raycast({1.8f, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f) << "(0.25 + 0.5) × 2";
}

// A static collider is placed again whenever anything along its parent chain moves, however it moved:
// its own place, its parent's place, turn or scale, or a move to another parent.
struct ChainMove {
    const char* name;
    // Gets all three objects, though a case may use just one or two of them.
    std::function<void(GameObject& shelf, GameObject& parent, GameObject& other)> move;
    float top;  // where a ray straight down near the middle meets the shelf afterwards
};

void PrintTo(const ChainMove& c, std::ostream* out) {
    *out << c.name;
}

class StaticColliderChain : public PhysicsTest, public ::testing::WithParamInterface<ChainMove> {};

TEST_P(StaticColliderChain, FollowsTheMoveAtTheNextStep) {
    // This fixture derives from PhysicsTest directly, so the test has to start the engine itself.
    start();
    GameObject& parent = object("Parent", {0, 0});
    GameObject& other = object("Other", {0, 3});
    GameObject& shelf = object("Shelf", {0, 0}, &parent);
    shelf.addComponent<BoxCollider2D>().size = {6, 1};
    steps(2);
    // The ray stays 0.2 from the middle because the shelf turned by 90 degrees is just 1 wide,
    // from -0.5 to 0.5, and reaches up to 3.
    auto before = world->raycast({0.2f, 10}, {0, -1}, 20);
    ASSERT_TRUE(before.has_value());
    EXPECT_NEAR(before->point.y, 0.5f, 1e-3f);
    GetParam().move(shelf, parent, other);
    steps(1);
    auto after = world->raycast({0.2f, 10}, {0, -1}, 20);
    ASSERT_TRUE(after.has_value());
    EXPECT_NEAR(after->point.y, GetParam().top, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StaticColliderChain,
    ::testing::Values(
        ChainMove{"ItsOwnPlace",
                  [](GameObject& s, GameObject&, GameObject&) {
                      s.transform().setLocalPosition({0, 1, 0});
                  },
                  1.5f},
        ChainMove{"ItsParentsPlace",
                  [](GameObject&, GameObject& p, GameObject&) {
                      p.transform().setPosition({0, 2, 0});
                  },
                  2.5f},
        ChainMove{"ItsParentsScale",
                  [](GameObject&, GameObject& p, GameObject&) {
                      // The parent's scale of 3 stretches the shelf's half height from 0.5 to 1.5
                      // while its centre stays at 0.
                      p.transform().setLocalScale({1, 3, 1});
                  },
                  1.5f},
        ChainMove{"ItsParentsTurn",
                  [](GameObject&, GameObject& p, GameObject&) { p.transform().setLocalRotation(90); }, 3.0f},
        ChainMove{"AnotherParentAtTheSameLocalPlace",
                  [](GameObject& s, GameObject&, GameObject& o) { s.setParent(&o, false); }, 3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A static collider hears of changes to the objects it hangs under now, not to those it hung under,
// and of a new layer, each at the next step.
TEST_F(Colliders, AStaticColliderFollowsTheChainItHangsUnderNowAndItsLayer) {
    GameObject& parent = object("Parent", {0, 0});
    GameObject& other = object("Other", {0, 3});
    GameObject& shelf = object("Shelf", {0, 0}, &parent);
    shelf.addComponent<BoxCollider2D>().size = {6, 1};
    auto top = [&] {
        auto hit = world->raycast({0.2f, 20}, {0, -1}, 40);
        // The literal -100 comes back unchanged on a miss, which is why the last check can compare
        // it exactly.
        return hit ? hit->point.y : -100.0f;
    };
    steps(2);
    EXPECT_NEAR(top(), 0.5f, 1e-3f);
    // Passing false keeps the local place, so the shelf goes from the world's origin to its new
    // parent's y of 3, and its top to 3.5.
    shelf.setParent(&other, false);
    steps(1);
    EXPECT_NEAR(top(), 3.5f, 1e-3f);
    other.transform().setPosition({0, 5, 0});
    steps(1);
    EXPECT_NEAR(top(), 5.5f, 1e-3f);
    // A shelf still tied to its old parent would be placed anew by this move. It must stay where
    // the present parent holds it.
    parent.transform().setPosition({0, -4, 0});
    steps(1);
    EXPECT_NEAR(top(), 5.5f, 1e-3f);
    // The ray passes this layer by, so once the shelf's new layer has been taken over there is
    // nothing left to hit.
    shelf.setLayer(layer("Ignore Raycast"));
    steps(1);
    EXPECT_EQ(top(), -100.0f);
}

// A level's coins and props share the world's static bodies, kilometres from its origin: a small move of
// one still moves it, and taking some out or adding more leaves every other one where it stood.
TEST_F(Colliders, StaticCollidersFarOutFollowSmallMovesAndLeaveTheirNeighboursAlone) {
    constexpr int kShelves = 80;
    // Shelves one wide stand 3 apart, leaving gaps of 2, so a ray down at one shelf's x cannot
    // meet its neighbour.
    auto xOf = [](int i) { return 5000.0f + 3.0f * static_cast<float>(i); };
    std::vector<GameObject*> shelves;
    for (int i = 0; i < kShelves; ++i)
        shelves.push_back(&staticBox("Shelf" + std::to_string(i), {xOf(i), 0}, {1, 1}));
    steps(1);
    // 0.04 is about 8 millionths of an x of 5015. A check for movement with a tolerance relative
    // to the coordinates could take it for no move at all.
    shelves[5]->transform().setPosition({xOf(5) + 0.04f, 0, 0});
    for (int i = 10; i < 30; ++i)
        shelves[static_cast<size_t>(i)]->getComponent<BoxCollider2D>()->setEnabled(false);
    // The new shelves arrive in the same step in which twenty others leave, so a mix-up between
    // places freed and places filled would show. They stand at y = 1, with their tops at 1.5.
    for (int i = kShelves; i < kShelves + 10; ++i)
        shelves.push_back(&staticBox("Shelf" + std::to_string(i), {xOf(i), 1}, {1, 1}));
    steps(1);
    for (int i = 0; i < kShelves + 10; ++i) {
        SCOPED_TRACE(shelves[static_cast<size_t>(i)]->name());
        auto hit = world->raycast({xOf(i), 10}, {0, -1}, 20);
        if (i >= 10 && i < 30) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, i >= kShelves ? 1.5f : 0.5f, 2e-3f);
        // Comparing the object as well as the height catches a shape that is in the right place
        // but credited to another collider.
        EXPECT_EQ(&hit->collider->gameObject(), shelves[static_cast<size_t>(i)]);
        // These colliders have no Rigidbody2D of their own, and the static bodies they share must
        // not be reported as one.
        EXPECT_FALSE(hit->rigidbody);
    }
    // The ray starts in the gap to the left of shelf 5 and meets its left side at -0.5 + 0.04 =
    // -0.46 from the old centre. The rays from above could not tell such a small shift.
    auto side = world->raycast({xOf(5) - 1.4f, 0}, {1, 0}, 2);
    ASSERT_TRUE(side.has_value());
    EXPECT_NEAR(side->point.x, xOf(5) - 0.5f + 0.04f, 2e-3f);
}

struct DecompositionCase {
    const char* name;
    std::vector<Vec2> outline;
    // A lower bound, not the exact number, so the way of cutting may change without breaking the
    // test. Twenty corners with at most 8 per piece need 3: each cut adds two corners, and 2
    // pieces would have to hold 22.
    size_t minimumPieces;
};

void PrintTo(const DecompositionCase& c, std::ostream* out) {
    *out << c.name;
}

class Decomposition : public ::testing::TestWithParam<DecompositionCase> {};

// Half the sum of the cross products of neighbouring corners, the last paired with the first. The
// sign tells the direction: positive for counter-clockwise, negative for clockwise.
float areaOf(const std::vector<Vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i)
        twice += points[i].cross(points[(i + 1) % points.size()]);
    return twice * 0.5f;
}

TEST_P(Decomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    std::vector<std::vector<Vec2>> pieces;
    std::string problem;
    ASSERT_TRUE(decomposeIntoConvex(GetParam().outline, 8, pieces, problem)) << problem;
    EXPECT_GE(pieces.size(), GetParam().minimumPieces);
    float total = 0;
    for (const auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), 8u);
        for (size_t i = 0; i < piece.size(); ++i) {
            Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
            // Each corner must turn left or go straight on. The small negative margin lets
            // rounding on straight corners pass.
            EXPECT_GE((b - a).cross(c - b), -1e-5f) << "counter-clockwise and convex";
        }
        total += areaOf(piece);
    }
    // An outline may run clockwise and have a negative area, hence the fabs. The pieces are
    // counter-clockwise, so their areas add up, and a gap or an overlap would shift the total.
    EXPECT_NEAR(total, std::fabs(areaOf(GetParam().outline)), 1e-3f);
}

std::vector<Vec2> circleOf(int corners) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i)
        out.push_back(Vec2{1, 0}.rotated(360.0f * static_cast<float>(i) / corners));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, Decomposition,
    ::testing::Values(DecompositionCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
                      DecompositionCase{"ClockwiseL", {{0, 2}, {1, 2}, {1, 1}, {3, 1}, {3, 0}, {0, 0}}, 2},
                      DecompositionCase{"Star",
                                        {{0, 3},
                                         {1, 1},
                                         {3, 1},
                                         {1.5f, -0.5f},
                                         {2, -3},
                                         {0, -1.5f},
                                         {-2, -3},
                                         {-1.5f, -0.5f},
                                         {-3, 1},
                                         {-1, 1}},
                                        3},
                      DecompositionCase{"TwentyCorners", circleOf(20), 3},
                      DecompositionCase{
                          "RepeatedAndStraightCorners", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecompositionErrors, OutlinesThatAreNoPolygonAreRefusedWithAReason) {
    std::vector<std::vector<Vec2>> pieces;
    std::string problem;
    // Three different points, but all on one line: the middle one is no corner, so fewer than
    // three remain.
    EXPECT_FALSE(decomposeIntoConvex({{0, 0}, {1, 1}, {2, 2}}, 8, pieces, problem));
    EXPECT_THAT(problem, HasSubstr("three distinct corners"));
    EXPECT_FALSE(decomposeIntoConvex({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8, pieces, problem));
    EXPECT_THAT(problem, HasSubstr("cross"));
}

}  // namespace
}  // namespace hr::testing
