// The anchor model: rectangles from anchors, pivot, anchored position and size, relative to the parent,
// with the transform's scale and z rotation about the pivot.

#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "tests/render/render_fixture.h"
#include "tests/ui/ui_test_scene.h"

namespace hr::testing {
namespace {

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 min, max;  // expected, in the parent's space (y up, origin at the parent's bottom-left)
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class AnchorLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchorLayout, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    GameObject object("Element");
    RectTransform& rect = object.addComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    Transform::Affine placement;
    LocalRect own = rect.layout({{0, 0}, {1000, 500}}, placement);
    Vec2 min = placement.apply(own.min), max = placement.apply(own.max);
    EXPECT_NEAR(min.x, c.min.x, 1e-3f);
    EXPECT_NEAR(min.y, c.min.y, 1e-3f);
    EXPECT_NEAR(max.x, c.max.x, 1e-3f);
    EXPECT_NEAR(max.y, c.max.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        LayoutCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225}, {550, 275}},
        LayoutCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {20, -10}, {200, 80}, {20, 410}, {220, 490}},
        LayoutCase{"BottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {-30, 40}, {100, 100}, {870, 40}, {970, 140}},
        LayoutCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {980, 490}},
        LayoutCase{
            "StretchedAcrossTheTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {0, 435}, {1000, 495}},
        LayoutCase{"HalfWidthFill", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutTest : public RenderTest {};

TEST_F(LayoutTest, ScaleAndRotationTurnAboutThePivotAndChildrenFollow) {
    startRendering();
    scene(canvasScene(R"({"name": "Panel", "scale": [2, 0.5], "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [100, 100], "sizeDelta": [200, 100]}],
        "children": [{"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "sizeDelta": [10, 10]}]}]})"));
    auto panel = ui->frameOf(*engine->findByPath("/Canvas/Panel"));
    ASSERT_TRUE(panel);
    // Scaled about the pivot (its bottom-left corner at 100, 100; canvas y runs down on screen).
    EXPECT_EQ(panel->toCanvas.apply(panel->rect.min), (Vec2{100, 980}));
    EXPECT_EQ(panel->toCanvas.apply(panel->rect.max), (Vec2{500, 930}));
    auto corner = ui->frameOf(*engine->findByPath("/Canvas/Panel/Corner"));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->centre(), (Vec2{500, 930}));
    // A quarter turn about z turns the panel's far corner up from the pivot.
    engine->findByPath("/Canvas/Panel")->transform().setLocalScale({1, 1, 1});
    engine->findByPath("/Canvas/Panel")->transform().setLocalRotation(90);
    panel = ui->frameOf(*engine->findByPath("/Canvas/Panel"));
    Vec2 far = panel->toCanvas.apply({200, 0});
    EXPECT_NEAR(far.x, 100, 1e-3f);
    EXPECT_NEAR(far.y, 780, 1e-3f);
}

}  // namespace
}  // namespace hr::testing
