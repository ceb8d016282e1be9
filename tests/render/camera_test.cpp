// The camera's conversions, as the chase camera uses them: a target held at a viewport point, at the
// target's own depth.

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "tests/render/render_fixture.h"

namespace hr::testing {
namespace {

class CameraTest : public RenderTest {
  public:
    Camera& camera() { return component<Camera>("/Camera"); }
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ViewportAndWorldConvertBothWays) {
    startRendering();
    scene(
        R"({"objects": [{"name": "Camera", "position": [4, 2, -10], "components": [{"type": "Camera", "fieldOfView": 60}]}]})");
    Camera& c = camera();
    // The point straight ahead is the centre of the view; its depth is the distance along the view.
    expectNear(c.worldToViewport({4, 2, 0}), {0.5f, 0.5f, 10});
    // At depth 10 with a 60° vertical field the view is 2·10·tan 30° high and 16/9 of that wide.
    float halfHeight = 10.0f * std::tan(30.0f * kDegreesToRadians);
    expectNear(c.worldToViewport({4 + halfHeight * 16.0f / 9.0f, 2 + halfHeight, 0}), {1, 1, 10});
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-7.5f, 3.25f, 0}, Vec3{12, -4, 25}, Vec3{4, 2, 90}}) {
        expectNear(c.viewportToWorld(c.worldToViewport(world)), world);
        expectNear(c.screenToWorld(c.worldToScreen(world)), world);
    }
    // Screen pixels of the canvas, y from the bottom.
    expectNear(c.worldToScreen({4, 2 + halfHeight, 0}), {960, 1080, 10});
}

TEST_F(CameraTest, ChaseStepHoldsTheTargetAtThirtyAndFiftyPercent) {
    startRendering();
    scene(
        R"({"objects": [{"name": "Camera", "position": [0, 0, -12], "components": [{"type": "Camera"}]}]})");
    Camera& c = camera();
    Vec3 target{37.25f, 5.5f, 0.0f};
    // The chase camera's step: the world point at (0.3, 0.5) at the target's depth, and the camera moved
    // by the difference.
    float depth = c.worldToViewport(target).z;
    Vec3 held = c.viewportToWorld({0.3f, 0.5f, depth});
    Transform& t = c.transform();
    t.setPosition(t.position() + (target - held));
    expectNear(c.worldToViewport(target), {0.3f, 0.5f, 12.0f});
    EXPECT_FLOAT_EQ(t.position().z, -12.0f);
}

TEST_F(CameraTest, MainPrefersTheCameraTaggedMainCamera) {
    startRendering();
    scene(R"({"objects": [
        {"name": "Other", "components": [{"type": "Camera"}]},
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    EXPECT_EQ(Camera::main(*engine), &camera());
    engine->findByPath("/Camera")->setActive(false);
    EXPECT_EQ(Camera::main(*engine), &component<Camera>("/Other"));
}

}  // namespace
}  // namespace hr::testing
