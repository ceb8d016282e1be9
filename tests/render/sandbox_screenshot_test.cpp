// What a player sees in the sandbox, drawn headless with the software renderer: sky at the top, ground
// at the bottom, the car where it stands, the interface over it. Checked where it matters, not byte
// for byte.

#include <gtest/gtest.h>

#include <fstream>

#include "game/art/game_pictures.h"
#include "game/sound/game_sounds.h"
#include "platform/physics/chain_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/terrain_renderer.h"
#include "tests/render/render_fixture.h"

namespace hr::testing {
namespace {

// The sandbox shows the game's own pictures and plays its sounds.
class SandboxScreenshot : public RenderTest {
  public:
    void startSandbox() {
        startRendering(HILLRACE_ASSETS_DIR, true, HILLRACE_TEST_ASSETS_DIR);
        hillrace::addGamePictures(renderer->pictures(), hillrace::art::readCarLayouts(engine->resources()));
        hillrace::addGameSounds(engine->subsystem<AudioSystem>()->sounds());
        ASSERT_TRUE(engine->loadScene("Sandbox"));
    }
};

TEST_F(SandboxScreenshot, ShowsSkyGroundCarAndInterface) {
    startSandbox();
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
    // The car body where it stands: the screen shows the sprite's own colour a little below its centre.
    GameObject& car = *engine->findByPath("/Car/Body");
    Vec2 body = car.transform().transformPoint({0, -0.3f});
    Camera* camera = Camera::main(*engine);
    ASSERT_NE(camera, nullptr);
    Vec3 screen = camera->worldToScreen({body.x, body.y, 0});
    Rgb paint = at(static_cast<int>(screen.x), kCanvasHeight - static_cast<int>(screen.y));
    const SpritePicture& picture = renderer->sprites().find("car0_body").data()->picture();
    int texelX = picture.width / 2;
    int texelY = static_cast<int>(picture.height * (1.0f - picture.pivotY) + 0.3f * picture.pixelsPerUnit);
    const uint8_t* texel = &picture.rgba[(static_cast<size_t>(texelY) * picture.width + texelX) * 4];
    EXPECT_NEAR(paint.r, texel[0], 40);
    EXPECT_NEAR(paint.g, texel[1], 40);
    EXPECT_NEAR(paint.b, texel[2], 40);
    EXPECT_GT(std::abs(paint.b - sky.b) + std::abs(paint.r - sky.r), 60) << "the car stands out from the sky";
    // The gas pedal in the bottom-right corner (200×244 canvas units, 40 from the right, 30 from the
    // bottom) shows its picture.
    const SpritePicture& pedal = renderer->sprites().find("ui_pedal_gas").data()->picture();
    for (auto [u, v] : {std::pair{0.5f, 0.25f}, {0.5f, 0.6f}, {0.35f, 0.85f}}) {
        const uint8_t* p = &pedal.rgba[(static_cast<size_t>(v * pedal.height) * pedal.width +
                                        static_cast<size_t>(u * pedal.width)) *
                                       4];
        ASSERT_EQ(p[3], 255) << "a point inside the pedal";
        Rgb shown =
            at(static_cast<int>(1920 - 40 - 200 + u * 200), static_cast<int>(1080 - 30 - 244 + v * 244));
        EXPECT_NEAR(shown.r, p[0], 40) << u << "," << v;
        EXPECT_NEAR(shown.g, p[1], 40) << u << "," << v;
        EXPECT_NEAR(shown.b, p[2], 40) << u << "," << v;
    }

    TemporaryFolder folder;
    auto file = folder.path() / "sandbox.png";
    renderer->screenshot(file);
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(SandboxScreenshot, TheCarDrivesOnTheGroundAndTheCameraKeepsIt) {
    startSandbox();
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
