// What a player sees in the sandbox, drawn headless with the software renderer: sky at the top, ground
// at the bottom, the car where it stands, the interface over it. Checked where it matters, not byte
// for byte.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/physics/chain_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/terrain_renderer.h"
#include "tests/render/render_fixture.h"

namespace hr::testing {
namespace {

class SandboxScreenshot : public RenderTest {};

TEST_F(SandboxScreenshot, ShowsSkyGroundCarAndInterface) {
    startRendering(HILLRACE_ASSETS_DIR, true);
    ASSERT_TRUE(engine->loadScene("Sandbox"));
    frames(2);
    ASSERT_EQ(engine->activeScene().name(), "Sandbox") << engine->lastSceneError();
    draw();
    Rgb sky = at(960, 190);
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(sky.b, sky.r + 40);
    Rgb ground = at(1500, 1060);
    EXPECT_GT(ground.r, 100);
    EXPECT_GT(ground.r, ground.g);
    EXPECT_GT(ground.g, ground.b);
    // The car body, a little below its centre (its windows are above).
    GameObject& car = *engine->findByPath("/Car/Body");
    Vec2 body = car.transform().transformPoint({0, -0.3f});
    Camera* camera = Camera::main(*engine);
    ASSERT_NE(camera, nullptr);
    Vec3 screen = camera->worldToScreen({body.x, body.y, 0});
    Rgb paint = at(static_cast<int>(screen.x), kCanvasHeight - static_cast<int>(screen.y));
    EXPECT_GT(paint.r, 170);
    EXPECT_LT(paint.g, 100);
    // The green gas pedal in the bottom-right corner.
    Rgb gas = at(1880 - 40, 1040 - 40);
    EXPECT_GT(gas.g, 150);
    EXPECT_GT(gas.g, gas.r + 40);

    TemporaryFolder folder;
    auto file = folder.path() / "sandbox.png";
    renderer->screenshot(file);
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(SandboxScreenshot, TheCarDrivesOnTheGroundAndTheCameraKeepsIt) {
    startRendering(HILLRACE_ASSETS_DIR, true);
    ASSERT_TRUE(engine->loadScene("Sandbox"));
    frames(120);
    ASSERT_EQ(engine->activeScene().name(), "Sandbox") << engine->lastSceneError();
    GameObject& body = *engine->findByPath("/Car/Body");
    Vec3 settled = body.transform().position();
    EXPECT_GT(settled.y, 0.0f) << "the chain under the terrain holds the car up";
    // The terrain draws the chain collider's own line.
    auto& ground = component<TerrainRenderer>("/Ground");
    EXPECT_EQ(&ground.line(), &component<ChainCollider2D>("/Ground").polyline());
    EXPECT_LT(ground.heightAt(settled.x), settled.y);
    engine->input().holdAxis("Horizontal", 1.0f);
    frames(240);
    Vec3 driven = body.transform().position();
    EXPECT_GT(driven.x, settled.x + 5.0f);
    // The camera follows: the car stays near 30 % across the view.
    Vec3 viewport = Camera::main(*engine)->worldToViewport(driven);
    EXPECT_NEAR(viewport.x, 0.3f, 0.1f);
    EXPECT_NEAR(viewport.y, 0.45f, 0.1f);
}

}  // namespace
}  // namespace hr::testing
