// The camera's conversions, as the chase camera uses them: a target held at a viewport point, at the
// target's own depth; odd cameras and far geometry drawn without harm, absurd cameras refused.

#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <utility>

#include "platform/render/camera.h"
#include "platform/render/quad_renderer.h"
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

// The frame keeps the main camera it found instead of walking the scene for it, and still finds the
// one Camera::main names after each change.
TEST_F(CameraTest, TheFramesMainCameraFollowsEveryChangeOfWhichCameraIsMain) {
    startRendering();
    scene(R"({"objects": [
        {"name": "Other", "components": [{"type": "Camera"}]},
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Spare", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]}]})");
    GameObject& main = *engine->findByPath("/Camera");
    GameObject& spare = *engine->findByPath("/Spare");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as loaded", [] {}},
        {"main switched off", [&] { main.setActive(false); }},
        {"a tagged one appears", [&] { spare.setActive(true); }},
        {"main back, but later in the scene", [&] { main.setActive(true); }},
        {"spare untagged", [&] { spare.setTag("Untagged"); }},
        {"main's camera disabled", [&] { camera().setEnabled(false); }},
        {"main's camera enabled", [&] { camera().setEnabled(true); }},
        {"main destroyed", [&] { engine->destroy(main); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        engine->runFrame(1.0 / 60);
        EXPECT_EQ(renderer->mainCamera(), Camera::main(*engine)) << what;
    }
    EXPECT_EQ(renderer->mainCamera(), &component<Camera>("/Other"));
}

// A large picture on a backdrop that is the camera's child, as the race's sky is, and a quad of
// thousands of kilometres: turned, mirrored or close, they reached SDL's software renderer as
// geometry it crashed on.
class OddCameras : public CameraTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OddCameras, DrawTheBackdropWhereItIsSeen) {
    startRendering();
    renderer->sprites().add("sky", solidPicture(2048, 1024, 0, 0, 250, 20));
    scene(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "backgroundColor": "#ff0000"}],
        "children": [{"name": "Sky", "position": [0, 0, 110],
                      "components": [{"type": "QuadRenderer", "sprite": "sky", "size": [320, 150]}]}]},
        {"name": "Huge", "position": [0, -1000001, 5],
         "components": [{"type": "QuadRenderer", "sprite": "sky", "size": [1e7, 2e6]}]}]})");
    GameObject& cameraObject = *engine->findByPath("/Camera");
    std::string change = GetParam();
    if (change == "turned") cameraObject.transform().setLocalRotation(-1.0f);
    if (change == "turned far") cameraObject.transform().setLocalRotation(45.0f);
    if (change == "mirrored") cameraObject.transform().setLocalScale({-1, 1, 1});
    if (change == "upside down") cameraObject.transform().setLocalScale({1, -1, 1});
    if (change == "on the track plane") cameraObject.transform().setLocalPosition({0, 0, 0});
    if (change == "far tiles") component<QuadRenderer>("/Camera/Sky").textureScale = {500, 500};
    draw();
    EXPECT_GT(at(960, 540).b, 200) << "the backdrop covers the middle";
    EXPECT_EQ(at(960, 540).r, 0);
    EXPECT_GT(at(960, 1060).b, 200) << "a quad of thousands of kilometres covers the bottom";
}

INSTANTIATE_TEST_SUITE_P(Render, OddCameras,
                         ::testing::Values("turned", "turned far", "mirrored", "upside down",
                                           "on the track plane", "far tiles"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(CameraTest, AnAbsurdCameraDrawsOnlyItsBackgroundAndSaysSoOnce) {
    startRendering();
    renderer->sprites().add("blue", solidPicture(16, 16, 0, 0, 250));
    scene(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "backgroundColor": "#ff0000"}]},
        {"name": "Wall", "components": [{"type": "QuadRenderer", "sprite": "blue", "size": [100, 100]}]}]})");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* field;
        float value;
        const char* logged;
    };
    for (Case c : {Case{"fieldOfView", 0.0f, "camera /Camera: a field of view of 0 degrees"},
                   Case{"fieldOfView", 180.0f, "camera /Camera: a field of view of 180 degrees"},
                   Case{"fieldOfView", nan, "camera /Camera: a field of view of nan degrees"},
                   Case{"nearClip", -1.0f, "camera /Camera: clip planes at -1 and 1000"},
                   Case{"nearClip", 2000.0f, "camera /Camera: clip planes at 2000 and 1000"}}) {
        Camera& cam = camera();
        cam.fieldOfView = 60.0f;
        cam.nearClip = 0.3f;
        (std::string(c.field) == "fieldOfView" ? cam.fieldOfView : cam.nearClip) = c.value;
        engine->log().takeRecentLines();
        draw();
        draw();
        EXPECT_GT(at(960, 540).r, 200) << c.logged;
        EXPECT_THAT(engine->log().takeRecentLines(), ::testing::ElementsAre(::testing::HasSubstr(c.logged)));
        cam.fieldOfView = 60.0f;
        cam.nearClip = 0.3f;
        draw();
        EXPECT_GT(at(960, 540).b, 200) << "sound again";
    }
    camera().transform().setPosition({nan, 0, -10});
    engine->log().takeRecentLines();
    draw();
    EXPECT_THAT(engine->log().takeRecentLines(),
                ::testing::ElementsAre(::testing::HasSubstr("camera /Camera: it stands at no number")));
}

}  // namespace
}  // namespace hr::testing
