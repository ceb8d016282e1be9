// Repeating quads, particles and the animator: the parts of the picture that move.

#include <gmock/gmock.h>

#include <algorithm>

#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/quad_renderer.h"
#include "tests/engine/ticker.h"
#include "tests/render/render_fixture.h"

namespace hr::testing {
namespace {

using ::testing::HasSubstr;

class EffectsTest : public RenderTest {
  public:
    void sceneWith(const std::string& objects) {
        scene(std::string(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera"}]},)") +
              objects + "]}");
    }
};

TEST_F(EffectsTest, QuadTextureOffsetAndTilingMoveTheRepeatingPicture) {
    startRendering();
    // Left half red, right half blue.
    SpritePicture halves = solidPicture(64, 1, 255, 0, 0);
    for (int x = 32; x < 64; ++x) {
        halves.rgba[x * 4] = 0;
        halves.rgba[x * 4 + 2] = 255;
    }
    renderer->sprites().add("halves", halves);
    sceneWith(
        R"({"name": "Backdrop", "components": [{"type": "QuadRenderer", "sprite": "halves", "size": [40, 20]}]})");
    auto& quad = component<QuadRenderer>("/Backdrop");
    // The view is about 20.5 m wide: its left edge shows texture u ≈ 0.24.
    auto left = [&] { return at(20, 540); };
    draw();
    EXPECT_GT(left().r, 200);
    quad.textureOffset = {0.5f, 0};
    draw();
    EXPECT_GT(left().b, 200);
    // Offsets grow without bound as a background scrolls; only the fraction matters.
    quad.textureOffset = {1000.5f, 0};
    draw();
    EXPECT_GT(left().b, 200);
    // Two repeats across: just left of the centre is the end of the first repeat (blue), just right the
    // start of the second (red).
    quad.textureOffset = {0, 0};
    quad.textureScale = {2, 1};
    draw();
    EXPECT_GT(at(940, 540).b, 200);
    EXPECT_GT(at(980, 540).r, 200);
}

// A tiled quad is drawn as one piece per repeat, and a terrain's fill as one cell per tile and line
// segment; wherever the pieces meet on screen, the background must not show between them. A fill whose
// tile does not divide its line evenly must show at all (SDL refuses a batch with one texture
// coordinate a rounding error outside its range).
TEST_F(EffectsTest, TiledPiecesMeetWithoutGaps) {
    startRendering();
    renderer->sprites().add("green", solidPicture(8, 8, 0, 200, 0));
    std::string flatEveryTwoMetres;
    for (int x = -40; x <= 40; x += 2)
        flatEveryTwoMetres += (flatEveryTwoMetres.empty() ? "[" : ", [") + std::to_string(x) + ", 0]";
    const std::string grounds[] = {
        R"({"type": "QuadRenderer", "sprite": "green", "size": [80, 40], "textureScale": [20, 1]})",
        R"({"type": "TerrainRenderer", "fillSprite": "earth", "fillTileSize": 6, "points": [)" +
            flatEveryTwoMetres + "]}",
        R"({"type": "TerrainRenderer", "fillSprite": "green", "fillTileSize": 1.3,
            "points": [[-40, 0], [-7, 0.2], [6, -0.1], [40, 0.1]]})",
        R"({"type": "TerrainRenderer", "fillSprite": "earth", "fillTileSize": 6, "fillDepth": 20,
            "points": [[-40, -4], [-3, 0], [2, 0.5], [40, 5]]})",
    };
    for (const std::string& ground : grounds) {
        for (float cameraX : {0.0f, 0.013f, 0.37f, -0.61f, 1.1f, 2.3f, 3.7f, 4.9f}) {
            scene(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [)" +
                  std::to_string(cameraX) +
                  R"(, 2, -15], "components": [{"type": "Camera", "backgroundColor": "#ff00ff"}]},
                {"name": "Ground", "components": [)" +
                  ground + "]}]}");
            draw();
            for (int x = 0; x < kCanvasWidth; ++x) {
                Rgb pixel = at(x, 900);
                ASSERT_FALSE(pixel.r == 255 && pixel.g == 0 && pixel.b == 255)
                    << "the background at pixel column " << x << " with the camera at " << cameraX << " in "
                    << ground;
            }
        }
    }
}

// A band along the line (a road's turf) covers it on every pixel column, however steep the line and
// wherever its picture starts a new repeat, and neither floats above it nor hides the fill well below it;
// drawn upright in columns on screen, or as triangles where the terrain is mirrored.
TEST_F(EffectsTest, ABandCoversItsLineOnEveryColumn) {
    startRendering();
    struct Case {
        const char* name;
        std::vector<Vec2> line;
        const char* extra;
    };
    const Case cases[] = {
        {"level", {{-40, 0}, {40, 0}}, ""},
        {"gentle", {{-40, -3}, {-4, -0.5f}, {40, 3}}, ""},
        {"steep crest", {{-40, -20}, {0, 2}, {40, -20}}, ""},
        {"mirrored", {{-40, 0}, {40, 0}}, R"(, "scale": [-1, 1, 1])"},
    };
    for (const Case& c : cases) {
        std::string points;
        for (Vec2 p : c.line)
            points += (points.empty() ? "[" : ", [") + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
        for (float cameraX : {0.0f, 0.37f, 1.13f, 2.9f, 4.41f}) {
            scene(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [)" +
                  std::to_string(cameraX) +
                  R"(, 0, -15], "components": [{"type": "Camera", "backgroundColor": "#ff00ff"}]},
                {"name": "Ground")" +
                  c.extra + R"(, "components": [{"type": "TerrainRenderer", "fillSprite": "earth",
                  "topSprite": "turf", "topThickness": 0.8, "topRaise": 0.1, "points": [)" +
                  points + "]}]}]}");
            draw();
            Camera* camera = Camera::main(*engine);
            auto lineAt = [&](float x) {
                for (size_t i = 0; i + 1 < c.line.size(); ++i) {
                    if (x <= c.line[i + 1].x)
                        return c.line[i].y + (c.line[i + 1].y - c.line[i].y) * (x - c.line[i].x) /
                                                 (c.line[i + 1].x - c.line[i].x);
                }
                return c.line.back().y;
            };
            Vec3 left = camera->worldToScreen({0, 0, 0}), right = camera->worldToScreen({1, 0, 0});
            for (int column = 0; column < kCanvasWidth; ++column) {
                float x = (static_cast<float>(column) + 0.5f - left.x) / (right.x - left.x);
                auto rowAt = [&](float metresAbove) {
                    return kCanvasHeight -
                           static_cast<int>(camera->worldToScreen({x, lineAt(x) + metresAbove, 0}).y);
                };
                auto what = [&](float metresAbove) {
                    int row = rowAt(metresAbove);
                    if (row < 0 || row >= kCanvasHeight) return std::string("off");
                    Rgb p = at(column, row);
                    if (p.r == 255 && p.g == 0 && p.b == 255) return std::string("sky");
                    if (p.r == 80 && p.g == 170 && p.b == 60) return std::string("turf");
                    if (p.r == 140 && p.g == 90 && p.b == 50) return std::string("earth");
                    return std::string("other");
                };
                SCOPED_TRACE(std::string(c.name) + ", camera at " + std::to_string(cameraX) + ", column " +
                             std::to_string(column));
                for (auto [above, want] :
                     {std::pair{0.45f, "sky"}, {-0.05f, "turf"}, {-0.35f, "turf"}, {-1.1f, "earth"}}) {
                    std::string seen = what(above);
                    if (seen == "off") continue;
                    ASSERT_EQ(seen, want) << above << " m above the line";
                }
            }
        }
    }
}

// A fill that follows its line ends that far below it; one that does not reaches below the line's
// lowest point.
TEST_F(EffectsTest, FillDepthEndsTheFillUnderTheLine) {
    startRendering();
    auto rowAt = [&](float y) {
        Vec3 screen = Camera::main(*engine)->worldToScreen({0, y, 0});
        return kCanvasHeight - static_cast<int>(screen.y);
    };
    for (const char* depth : {R"("fillDepth": 2)", R"("bottomDepth": 20)"}) {
        sceneWith(std::string(R"({"name": "Ground", "components": [{"type": "TerrainRenderer", "fillSprite":
            "earth", "fillTileSize": 6, "points": [[-40, 0], [40, 0]], )") +
                  depth + "}]}");
        bool alongLine = std::string(depth).find("fill") != std::string::npos;
        draw();
        EXPECT_EQ(at(960, rowAt(-1.5f)).r, 140) << depth;
        Rgb deep = at(960, rowAt(-3.0f));
        EXPECT_EQ(deep.r == 140 && deep.g == 90, !alongLine) << depth;
    }
}

// Large upright pictures are drawn the cheap ways (filled rows for a picture whose rows are each one
// colour, empty rows left out, the opaque run unblended, a copy prepared at the drawn size and tint from
// the second frame on); what shows must not change with them.
TEST_F(EffectsTest, UprightPicturesKeepTheirColoursDrawnTheCheapWays) {
    startRendering();
    // Red at the top fading to blue at the bottom, each row one colour.
    SpritePicture fade = solidPicture(4, 64, 0, 0, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 4; ++x) {
            fade.rgba[(y * 4 + x) * 4] = static_cast<uint8_t>(255 - y * 4);
            fade.rgba[(y * 4 + x) * 4 + 2] = static_cast<uint8_t>(y * 4);
        }
    renderer->sprites().add("fade", fade);
    // Clear above, a green ridge row half covered, solid green below.
    SpritePicture ridge = solidPicture(64, 64, 0, 200, 0);
    for (int i = 0; i < 64 * 32; ++i)
        ridge.rgba[i * 4 + 3] = 0;
    for (int x = 0; x < 64; x += 2)
        ridge.rgba[(32 * 64 + x) * 4 + 3] = 0;
    renderer->sprites().add("ridge", ridge);
    // The quad spans the view's height exactly (the camera 10 m away at 60°), so a row of the screen
    // shows the picture at v = row / 1080.
    auto fadeAt = [](int row, float tint) {
        float texel =
            std::clamp(64.0f * (static_cast<float>(row) + 0.5f) / kCanvasHeight - 0.5f, 0.0f, 63.0f);
        return Rgb{static_cast<int>((255 - 4 * texel) * tint + 0.5f), 0, static_cast<int>(4 * texel + 0.5f)};
    };
    struct Case {
        const char* quad;
        Rgb top, middle, bottom;
    };
    const Case cases[] = {
        {R"("sprite": "fade")", fadeAt(30, 1), fadeAt(560, 1), fadeAt(1050, 1)},
        {R"("sprite": "fade", "color": [0.5, 1, 1, 1])", fadeAt(30, 0.5f), fadeAt(560, 0.5f),
         fadeAt(1050, 0.5f)},
        // The camera's background shows above the ridge.
        {R"("sprite": "ridge")", {120, 190, 240}, {0, 200, 0}, {0, 200, 0}},
        {R"("sprite": "ridge", "color": [1, 0.5, 1, 1])", {120, 190, 240}, {0, 100, 0}, {0, 100, 0}},
    };
    for (const Case& c : cases) {
        sceneWith(
            std::string(
                R"({"name": "Backdrop", "components": [{"type": "QuadRenderer", "size": [40, 11.547], )") +
            c.quad + "}]}");
        for (int frame = 0; frame < 3; ++frame) {
            draw();
            for (auto [y, want] : {std::pair{30, c.top}, {560, c.middle}, {1050, c.bottom}}) {
                Rgb got = at(960, y);
                EXPECT_NEAR(got.r, want.r, 6) << c.quad << " frame " << frame << " row " << y;
                EXPECT_NEAR(got.g, want.g, 6) << c.quad << " frame " << frame << " row " << y;
                EXPECT_NEAR(got.b, want.b, 6) << c.quad << " frame " << frame << " row " << y;
            }
        }
    }
}

TEST_F(EffectsTest, ParticlesBurstEmitAndFreezeWithGameTime) {
    startRendering();
    sceneWith(R"(
        {"name": "Burst", "components": [{"type": "ParticleSystem", "burstCount": 12, "rateOverTime": 0, "lifetime": 0.2}]},
        {"name": "Stream", "components": [{"type": "ParticleSystem", "rateOverTime": 60, "lifetime": 5, "playOnAwake": false}]})");
    auto& burst = component<ParticleSystem>("/Burst");
    auto& stream = component<ParticleSystem>("/Stream");
    EXPECT_EQ(burst.particleCount(), 12);
    EXPECT_TRUE(burst.isPlaying());
    engine->time().setTimeScale(0);
    frames(60);
    EXPECT_EQ(burst.particleCount(), 12) << "particles age in game time";
    engine->time().setTimeScale(1);
    frames(20);
    EXPECT_EQ(burst.particleCount(), 0);
    // A second of emission at full quality, then at the lowest.
    EXPECT_FALSE(stream.isPlaying());
    stream.play();
    frames(60);
    int full = stream.particleCount();
    EXPECT_NEAR(full, 60, 2);
    stream.clear();
    renderer->setQualityLevel(0);
    frames(60);
    EXPECT_NEAR(stream.particleCount(), 20, 2);
    // Emission switched off or stopped: nothing new.
    stream.clear();
    stream.emissionEnabled = false;
    frames(30);
    EXPECT_EQ(stream.particleCount(), 0);
    stream.emissionEnabled = true;
    stream.stop();
    frames(30);
    EXPECT_EQ(stream.particleCount(), 0);
    EXPECT_FALSE(stream.isPlaying());
    // Switching the emitter's object off and on starts it clean, playing again when it plays on awake.
    burst.play();
    EXPECT_EQ(burst.particleCount(), 12);
    burst.gameObject().setActive(false);
    burst.gameObject().setActive(true);
    EXPECT_EQ(burst.particleCount(), 12) << "the old particles went, a new burst came";
    EXPECT_TRUE(burst.isPlaying());
}

TEST_F(EffectsTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    startRendering();
    sceneWith(
        R"({"name": "Dust", "components": [{"type": "ParticleSystem", "burstCount": 30, "rateOverTime": 0,
        "lifetime": 10, "startSpeed": 0, "startSize": 0.5, "startColor": "#ffffff", "endColor": "#ffffff"}]})");
    auto& dust = component<ParticleSystem>("/Dust");
    CameraView view = CameraView::of(component<Camera>("/Camera"));
    EXPECT_TRUE(dust.inView(view));
    // The emitter leaves; its particles stay where they were made.
    dust.transform().setPosition({100, 0, 0});
    EXPECT_TRUE(dust.inView(view));
    dust.worldSpace = false;
    EXPECT_FALSE(dust.inView(view)) << "local particles move with their emitter";
}

TEST_F(EffectsTest, AnimatorPlaysLoopsFiresEventsAndCrossFades) {
    startRendering();
    sceneWith(R"({"name": "Thing", "components": [
        {"type": "Ticker"},
        {"type": "Animator", "defaultState": "Slide", "states": [
            {"name": "Slide", "positionX": [[0, 0], [1, 10]]},
            {"name": "Pulse", "loop": true, "length": 0.5, "scale": [[0, 1], [0.25, 2], [0.5, 1]],
             "events": [{"time": 0.25, "operation": "Ping"}]},
            {"name": "Far", "positionX": [[0, 20]]}]}]})");
    GameObject& thing = *engine->findByPath("/Thing");
    auto& animator = component<Animator>("/Thing");
    auto& ticker = component<Ticker>("/Thing");
    frames(30);
    EXPECT_NEAR(thing.transform().localPosition().x, 5.0f, 0.3f);
    frames(60);
    EXPECT_FLOAT_EQ(thing.transform().localPosition().x, 10.0f);
    EXPECT_FALSE(animator.isPlaying());
    // A looping state fires its event once per pass.
    animator.play("Pulse");
    frames(60);
    EXPECT_EQ(ticker.pings, 2);
    EXPECT_EQ(animator.currentState(), "Pulse");
    // Cross-fading blends from where the old state stood.
    animator.play("Slide");
    frames(61);
    animator.crossFade("Far", 1.0f);
    frames(30);
    EXPECT_NEAR(thing.transform().localPosition().x, 15.0f, 0.4f);
    frames(40);
    EXPECT_FLOAT_EQ(thing.transform().localPosition().x, 20.0f);
    // Enabling the animator plays its default state from the start.
    animator.setEnabled(false);
    animator.setEnabled(true);
    EXPECT_EQ(animator.currentState(), "Slide");
    EXPECT_FLOAT_EQ(thing.transform().localPosition().x, 0.0f);
}

TEST_F(EffectsTest, AnimatorStatesInDataAreChecked) {
    startRendering();
    struct Case {
        const char* state;
        const char* message;
    };
    for (const Case& c : {Case{R"({"name": "A", "wobble": [[0, 1]]})", "unknown track \"wobble\""},
                          Case{R"({"name": "A", "scaleX": [[1, 1], [0, 2]]})", "keys must run forward"},
                          Case{R"({"name": "A", "alpha": [[0]]})", "expected [time, value]"},
                          Case{R"({"loop": true})", "needs a \"name\""},
                          Case{R"({"name": "A", "sprites": [[0, "no_such_picture"]]})", "no_such_picture"},
                          Case{R"({"name": "A", "events": [{"time": 1}]})", "\"operation\""}}) {
        assets.write(
            "scenes/b.json",
            std::string(R"({"objects": [{"name": "X", "components": [{"type": "Animator", "states": [)") +
                c.state + "]}]}]}");
        EXPECT_TRUE(engine->loadScene("B"));
        frames(1);
        EXPECT_THAT(engine->lastSceneError(), HasSubstr(c.message)) << c.state;
    }
}

}  // namespace
}  // namespace hr::testing
