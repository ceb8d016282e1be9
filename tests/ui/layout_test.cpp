// The anchor model: rectangles from anchors, pivot, anchored position and size, relative to the parent,
// with the transform's scale and z rotation about the pivot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/slider.h"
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

// A nine-sliced panel is drawn as nine pieces whose edges are shared: wherever it stands between pixels
// and at whatever scale, no pixel of what lies behind shows inside it (a seam between two slices) and
// nothing of it lands outside its rectangle.
TEST_F(LayoutTest, ANineSlicedPanelCoversItsRectangleWithoutSeams) {
    startRendering();
    // Opaque, each pixel of its own colour, none of them the background's: drawn by pieces of rows.
    SpritePicture panel = solidPicture(30, 30, 0, 0, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            panel.rgba[(y * 30 + x) * 4] = static_cast<uint8_t>(40 + 6 * x);
            panel.rgba[(y * 30 + x) * 4 + 1] = 200;
            panel.rgba[(y * 30 + x) * 4 + 2] = static_cast<uint8_t>(40 + 6 * y);
        }
    panel.borders = {4, 4, 4, 4};
    renderer->sprites().add("panel", panel);
    struct Case {
        Vec2 position, size;
        float scale;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {600, 400}, 1},
        {{0.5f, 0.5f}, {600.5f, 400.5f}, 1},
        {{0.25f, -0.75f}, {301, 211}, 1},
        {{-120.5f, 37.5f}, {910, 613}, 1},
        {{0.5f, 0.5f}, {600, 400}, 1.37f},
        {{17.3f, -3.9f}, {333.3f, 177.7f}, 0.61f},
        {{-0.5f, 0.5f}, {1201, 801}, 0.75f},
        {{3.5f, 2.5f}, {240, 90}, 2.5f},
        // Middle rows 732 pixels tall between edges on half pixels (the settings panel's): stretched over
        // the picture's middle rows, a height that comes back a rounding error short.
        {{0, 0.5f}, {600, 740}, 1},
        {{0.5f, 0}, {151, 741}, 1},
    };
    for (const Case& c : cases) {
        const std::string at = "(" + std::to_string(c.position.x) + ", " + std::to_string(c.position.y) +
                               ") size " + std::to_string(c.size.x) + " x " + std::to_string(c.size.y) +
                               " scale " + std::to_string(c.scale);
        scene(canvasScene(
            R"({"name": "Panel", "scale": [)" + std::to_string(c.scale) + ", " + std::to_string(c.scale) +
                R"(, 1], "components": [{"type": "RectTransform", "anchoredPosition": [)" +
                std::to_string(c.position.x) + ", " + std::to_string(c.position.y) + R"(], "sizeDelta": [)" +
                std::to_string(c.size.x) + ", " + std::to_string(c.size.y) +
                R"(]}, {"type": "Image", "sprite": "panel", "imageType": "Sliced"}]})",
            R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
                "components": [{"type": "Camera", "backgroundColor": "#ff00ff"}]})"));
        auto frame = ui->frameOf(*engine->findByPath("/Canvas/Panel"));
        ASSERT_TRUE(frame) << at;
        const Vec2 a = frame->toCanvas.apply(frame->rect.min), b = frame->toCanvas.apply(frame->rect.max);
        const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        // Pixels the rectangle covers wholly, and those it misses wholly; those it cuts may go either way.
        auto within = [&](int x, int y) {
            return x >= std::ceil(left) && x + 1 <= std::floor(right) && y >= std::ceil(top) &&
                   y + 1 <= std::floor(bottom);
        };
        auto beyond = [&](int x, int y) {
            return x + 1 <= std::floor(left) || x >= std::ceil(right) || y + 1 <= std::floor(top) ||
                   y >= std::ceil(bottom);
        };
        // The first frame draws through the renderer's scaler, the second from a copy made at the size.
        for (int drawn = 0; drawn < 2; ++drawn) {
            draw();
            int seams = 0, spills = 0;
            for (int y = std::max(0, static_cast<int>(top) - 2);
                 y < std::min(kCanvasHeight, static_cast<int>(bottom) + 3); ++y) {
                for (int x = std::max(0, static_cast<int>(left) - 2);
                     x < std::min(kCanvasWidth, static_cast<int>(right) + 3); ++x) {
                    const Rgb p = this->at(x, y);
                    const bool background = p.r == 255 && p.g == 0 && p.b == 255;
                    if (background && within(x, y) && seams++ == 0)
                        ADD_FAILURE() << "the background shows at " << x << ", " << y << " inside " << at;
                    if (!background && beyond(x, y) && spills++ == 0)
                        ADD_FAILURE() << "the panel spills to " << x << ", " << y << " outside " << at;
                }
            }
            EXPECT_EQ(seams, 0) << at << " frame " << drawn;
            EXPECT_EQ(spills, 0) << at << " frame " << drawn;
        }
    }
}

// Headless nothing is drawn, so the user interface brings the controls' visuals in step itself: those in
// play on a canvas in play, each with the rectangle a layout gives it, also after they come back.
TEST_F(LayoutTest, HeadlessTheControlsInPlayKeepTheirVisualsInStep) {
    startRendering();
    auto slider = [](const std::string& parent, const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
            {"type": "Slider", "maxValue": 10, "fillRect": ")" +
               parent + "/" + name + R"(/Fill"}],
            "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}]}]})";
    };
    std::string panels;
    for (int i = 0; i < 3; ++i)
        panels += std::string(i ? "," : "") + R"({"name": "Panel)" + std::to_string(i) +
                  R"(", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]})";
    scene(canvasScene(
        slider("/Canvas", "Volume") + R"(,
        {"name": "Frame", "components": [{"type": "RectTransform", "sizeDelta": [600, 300]}],
         "children": [{"name": "Cars", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, 0]},
            {"type": "ScrollSnap", "content": "/Canvas/Frame/Cars/Content"}],
            "children": [{"name": "Content", "components": [{"type": "RectTransform"}], "children": [)" +
            panels + "]}]}]}",
        R"({"name": "Shop", "components": [{"type": "Canvas", "enabled": false}], "children": [)" +
            slider("/Shop", "Price") + "]}"));
    auto fill = [&](const std::string& slider) {
        return component<RectTransform>(slider + "/Fill").anchorMax.x;
    };
    frames(1);
    // The view's pages are as wide as the view itself, which stretches inside its frame less 100.
    EXPECT_FLOAT_EQ(component<RectTransform>("/Canvas/Frame/Cars/Content/Panel2").anchoredPosition.x, 1000);

    component<Slider>("/Canvas/Volume").setValue(4);
    component<Slider>("/Shop/Price").setValue(5);
    frames(1);
    EXPECT_FLOAT_EQ(fill("/Canvas/Volume"), 0.4f);
    EXPECT_FLOAT_EQ(fill("/Shop/Price"), 1.0f) << "its canvas is switched off";

    GameObject& volume = *engine->findByPath("/Canvas/Volume");
    volume.setActive(false);
    component<Slider>("/Canvas/Volume").setValue(8);
    frames(1);
    EXPECT_FLOAT_EQ(fill("/Canvas/Volume"), 0.4f) << "a control out of play is left as it was";
    volume.setActive(true);
    component<Canvas>("/Shop").setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(fill("/Canvas/Volume"), 0.8f);
    EXPECT_FLOAT_EQ(fill("/Shop/Price"), 0.5f);
}

}  // namespace
}  // namespace hr::testing
