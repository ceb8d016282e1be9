// Sprites: sizes from pixels per unit, names in data, caching and release; and how the frame puts
// renderers on top of each other and leaves out what the camera cannot see.

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_renderer.h"
#include "platform/ui/text.h"
#include "tests/render/render_fixture.h"

namespace hr::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* kCamera = R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "backgroundColor": "#000000"}]})";

class SpriteTest : public RenderTest {
  public:
    void addSprites() {
        renderer->sprites().add("wide", solidPicture(200, 100, 255, 255, 255, 100, 0.5f, 0.0f));
        renderer->sprites().add("red", solidPicture(100, 100, 255, 0, 0));
        renderer->sprites().add("green", solidPicture(100, 100, 0, 255, 0));
        renderer->sprites().add("blue", solidPicture(100, 100, 0, 0, 255));
    }
    void sceneWith(const std::string& objects) {
        scene(std::string(R"({"objects": [)") + kCamera + "," + objects + "]}");
    }
    // A 40x20 picture of one colour named "counted" whose drawing calls `drawn` each time, and a scene
    // that shows it at 8x4 units in the middle of the frame.
    void sceneWithCountedPicture(art::Pixel colour, std::function<void()> drawn) {
        renderer->pictures().add("counted", {}, [colour, drawn = std::move(drawn)] {
            drawn();
            art::Bitmap bitmap(40, 20);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 40; ++x)
                    bitmap.setPixel(x, y, colour);
            return bitmap;
        });
        sceneWith(
            R"({"name": "S", "scale": [20, 20], "components": [{"type": "SpriteRenderer", "sprite": "counted"}]})");
    }
};

TEST_F(SpriteTest, SizeComesFromPixelsPerUnitTimesScaleAndThePivotPlacesIt) {
    startRendering();
    addSprites();
    sceneWith(
        R"({"name": "S", "position": [1, 2], "scale": [2, 3], "components": [{"type": "SpriteRenderer", "sprite": "wide"}]})");
    auto& sprite = component<SpriteRenderer>("/S");
    EXPECT_EQ(sprite.worldSize(), (Vec2{4, 3}));
    Vec2 c[4];
    sprite.worldCorners(c);
    // Pivot at the bottom centre: the picture stands on its position.
    EXPECT_EQ(c[0], (Vec2{-1, 5}));
    EXPECT_EQ(c[2], (Vec2{3, 2}));
    // A quarter turn about z turns the corners about the pivot.
    sprite.transform().setLocalRotation(90);
    sprite.worldCorners(c);
    EXPECT_NEAR(c[3].x, 1, 1e-4f);
    EXPECT_NEAR(c[3].y, 0, 1e-4f);
    // A turn about y shows as a squeeze of the width.
    sprite.transform().setLocalEulerAngles({0, 60, 0});
    sprite.worldCorners(c);
    EXPECT_NEAR(c[1].x - c[0].x, 2.0f, 1e-3f);
}

TEST_F(SpriteTest, NamesInDataAreLoadedOnceAndReleasedWhenNothingHoldsThem) {
    startRendering();
    Sprite dot = renderer->sprites().find("dot");
    EXPECT_EQ(renderer->sprites().find("dot"), dot);
    EXPECT_EQ(dot.name(), "dot");
    Sprite decoded;
    FieldCodec<Sprite>::fromValue(decoded, Value("dot"), engine->resolver());
    EXPECT_EQ(decoded, dot);
    FieldCodec<Sprite>::fromValue(decoded, Value(nullptr), engine->resolver());
    EXPECT_FALSE(decoded);
    try {
        FieldCodec<Sprite>::fromValue(decoded, Value("no_such_picture"), engine->resolver());
        FAIL() << "an unknown sprite name was taken";
    } catch (const ValueError& e) {
        EXPECT_THAT(e.what(), HasSubstr("no_such_picture"));
    }
    renderer->sprites().find("square");
    EXPECT_EQ(engine->resources().releaseUnused(), 1);  // the square; the dot is still held
    EXPECT_TRUE(renderer->sprites().loaded("dot"));
    dot = Sprite();
    decoded = Sprite();
    EXPECT_EQ(engine->resources().releaseUnused(), 1);
    EXPECT_FALSE(renderer->sprites().loaded("dot"));
}

// A scene names many pictures a headless run never shows: naming one draws nothing, and it is drawn
// once, when its pixels or its size are first wanted.
TEST_F(SpriteTest, APictureIsDrawnOnlyWhenItsPixelsOrSizeAreWanted) {
    startRendering();
    int drawings = 0;
    sceneWithCountedPicture({0, 0, 255, 255}, [&drawings] { ++drawings; });
    frames(3);
    EXPECT_TRUE(renderer->sprites().loaded("counted"));
    EXPECT_EQ(drawings, 0);
    // The console's width and height read the size: it is the drawn picture's.
    EXPECT_EQ(component<SpriteRenderer>("/S").worldSize(), (Vec2{8, 4}));
    EXPECT_EQ(drawings, 1);
    draw();
    EXPECT_EQ(drawings, 1);
    Rgb centre = at(960, 540);
    EXPECT_GT(centre.b, 200);
    EXPECT_LT(centre.r, 50);
}

// In a window the pictures a scene names are drawn on worker threads while it loads, so its first frame
// finds them ready; they are drawn once all the same.
TEST_F(SpriteTest, PicturesDrawnAheadAreDrawnOnceOffTheMainThreadBeforeAnyoneAsks) {
    startRendering();
    renderer->setDrawAhead(true);
    std::atomic<int> drawings = 0;
    std::atomic<bool> onMainThread = false;
    const std::thread::id main = std::this_thread::get_id();
    sceneWithCountedPicture({0, 0, 255, 255}, [&] {
        onMainThread = std::this_thread::get_id() == main;
        ++drawings;
    });
    for (int waited = 0; waited < 1000 && drawings == 0; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(drawings, 1) << "nobody asked, yet it was drawn";
    EXPECT_FALSE(onMainThread);
    EXPECT_EQ(component<SpriteRenderer>("/S").worldSize(), (Vec2{8, 4}));
    draw();
    EXPECT_EQ(drawings, 1);
    EXPECT_GT(at(960, 540).b, 200);
}

// Once a renderer holds a picture our copy of its pixels is let go; its size stays known, and another
// renderer (a screenshot in a window) draws it again. A picture added ready-made cannot be drawn again and
// keeps its pixels.
TEST_F(SpriteTest, PixelsLetGoAreDrawnAgainWhenWantedAndTheSizeStaysKnown) {
    startRendering();
    int drawings = 0;
    sceneWithCountedPicture({255, 0, 0, 255}, [&drawings] { ++drawings; });
    const SpriteData& data = *component<SpriteRenderer>("/S").sprite.data();
    EXPECT_EQ(data.picture().width, 40);
    data.releasePixels();
    EXPECT_FALSE(data.drawn());
    EXPECT_EQ(component<SpriteRenderer>("/S").worldSize(), (Vec2{8, 4}));
    EXPECT_EQ(drawings, 1) << "the size is known without drawing";
    draw();
    EXPECT_EQ(drawings, 2);
    EXPECT_GT(at(960, 540).r, 200);
    EXPECT_FALSE(data.drawn()) << "the renderer keeps the pixels it was given";

    Sprite made = renderer->sprites().add("made", solidPicture(10, 10, 0, 255, 0));
    made.data()->releasePixels();
    EXPECT_TRUE(made.data()->drawn());
    EXPECT_EQ(made.data()->picture().rgba[1], 255);
}

TEST_F(SpriteTest, APictureWhosePixelsDoNotFitItsSizeIsRefusedByName) {
    startRendering();
    renderer->pictures().add("short", {}, [] {
        art::Bitmap bitmap(8, 8);
        bitmap.rgba.resize(10);
        return bitmap;
    });
    Sprite sprite = renderer->sprites().find("short");
    try {
        (void)sprite.width();
        FAIL() << "a picture with missing pixels was taken";
    } catch (const ValueError& e) {
        EXPECT_THAT(e.what(), HasSubstr("short"));
    }
}

TEST_F(SpriteTest, DrawOrderIsSortingOrderThenFartherFirstThenSceneOrder) {
    startRendering();
    addSprites();
    sceneWith(R"(
        {"name": "Back", "scale": [4, 4], "components": [{"type": "SpriteRenderer", "sprite": "blue"}]},
        {"name": "Near", "position": [0, 0, -2], "scale": [3, 3], "components": [{"type": "SpriteRenderer", "sprite": "green"}]},
        {"name": "Front", "position": [0, 0, 5], "components": [{"type": "SpriteRenderer", "sprite": "red", "sortingOrder": 1}]},
        {"name": "TieA", "position": [6, 0], "components": [{"type": "SpriteRenderer", "sprite": "blue"}]},
        {"name": "TieB", "position": [6, 0], "components": [{"type": "SpriteRenderer", "sprite": "green"}]})");
    draw();
    // The higher sorting order wins although it stands farther away.
    Rgb centre = at(960, 540);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 50);
    // In one sorting order the nearer sprite covers the farther one.
    Rgb ring = at(960 + 110, 540);
    EXPECT_GT(ring.g, 200);
    EXPECT_LT(ring.b, 50);
    // Equal order and depth: the later in the scene is on top.
    Vec3 tie = component<Camera>("/Camera").worldToScreen({6, 0, 0});
    Rgb tied = at(static_cast<int>(tie.x), kCanvasHeight - static_cast<int>(tie.y));
    EXPECT_GT(tied.g, 200);
    EXPECT_LT(tied.b, 50);
    EXPECT_EQ(renderer->drawnLastFrame(), 5);
}

// A turned or mirrored picture with empty margins is drawn from only the part of it that shows; the
// part that shows must land where it did, whichever way the picture is turned or mirrored.
TEST_F(SpriteTest, ATurnedPictureShowsItsVisiblePartWhereItBelongs) {
    startRendering();
    // Clear but for a red block near the top-left corner (columns and rows 10 to 30 of 100).
    SpritePicture corner = solidPicture(100, 100, 255, 0, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (x < 10 || x >= 30 || y < 10 || y >= 30) corner.rgba[(y * 100 + x) * 4 + 3] = 0;
    renderer->sprites().add("corner", corner);
    struct Case {
        float degrees;
        bool flipX, flipY;
    };
    for (const Case& c :
         {Case{30, false, false}, Case{30, true, false}, Case{-75, false, true}, Case{160, true, true}}) {
        sceneWith(R"({"name": "Picture", "scale": [4, 4], "rotation": )" + std::to_string(c.degrees) +
                  R"(, "components": [{"type": "SpriteRenderer", "sprite": "corner", "flipX": )" +
                  (c.flipX ? "true" : "false") + R"(, "flipY": )" + (c.flipY ? "true" : "false") + "}]}");
        draw();
        // A point of the picture (columns and rows from its top-left) as a pixel of the frame.
        auto pixelOf = [&](float column, float row) {
            float x = (column / 100 - 0.5f) * 4 * (c.flipX ? -1 : 1);
            float y = (0.5f - row / 100) * 4 * (c.flipY ? -1 : 1);
            float r = c.degrees * kDegreesToRadians;
            Vec3 screen = component<Camera>("/Camera").worldToScreen(
                {x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r), 0});
            return at(static_cast<int>(screen.x), kCanvasHeight - static_cast<int>(screen.y));
        };
        SCOPED_TRACE("turned " + std::to_string(c.degrees) + (c.flipX ? ", mirrored" : "") +
                     (c.flipY ? ", upside down" : ""));
        for (auto [column, row] : {std::pair{20.0f, 20.0f}, {12.0f, 12.0f}, {28.0f, 12.0f}, {12.0f, 28.0f}})
            EXPECT_GT(pixelOf(column, row).r, 200) << "the block at " << column << ", " << row;
        for (auto [column, row] : {std::pair{50.0f, 50.0f}, {80.0f, 20.0f}, {20.0f, 80.0f}})
            EXPECT_LT(pixelOf(column, row).r, 50) << "the clear picture at " << column << ", " << row;
    }
}

TEST_F(SpriteTest, WhatTheCameraCannotSeeIsNotDrawn) {
    startRendering();
    addSprites();
    sceneWith(R"(
        {"name": "Seen", "components": [{"type": "SpriteRenderer", "sprite": "red"}]},
        {"name": "FarRight", "position": [80, 0], "components": [{"type": "SpriteRenderer", "sprite": "red"}]},
        {"name": "Behind", "position": [0, 0, -20], "components": [{"type": "SpriteRenderer", "sprite": "red"}]},
        {"name": "Off", "components": [{"type": "SpriteRenderer", "sprite": "red", "enabled": false}]})");
    draw();
    EXPECT_EQ(renderer->drawnLastFrame(), 1);
    // A sprite that comes into view is drawn again.
    engine->findByPath("/FarRight")->transform().setPosition({5, 0, 0});
    draw();
    EXPECT_EQ(renderer->drawnLastFrame(), 2);
}

TEST_F(SpriteTest, TerrainCostFollowsTheViewNotTheLength) {
    startRendering();
    auto terrain = [](int length) {
        std::string points;
        for (int x = -60; x <= length; x += 2) {
            points += (points.empty() ? "" : ",") + std::string("[") + std::to_string(x) + "," +
                      std::to_string(std::sin(x * 0.2) * 2.0 - 2.0) + "]";
        }
        return R"({"name": "Ground", "components": [{"type": "TerrainRenderer", "fillSprite": "earth",
            "topSprite": "turf", "points": [)" +
               points + "]}]}";
    };
    sceneWith(terrain(100));
    draw();
    int shortLevel = renderer->trianglesLastFrame();
    sceneWith(terrain(20000));
    draw();
    EXPECT_GT(shortLevel, 0);
    EXPECT_EQ(renderer->trianglesLastFrame(), shortLevel);
    // Ground fills the bottom of the view, the sky the top.
    Rgb low = at(960, 1070);
    EXPECT_GT(low.r, 80);
    EXPECT_GT(low.r, low.b);
    Rgb high = at(960, 20);
    EXPECT_EQ(high.r + high.g + high.b, 0);
    EXPECT_NEAR(component<TerrainRenderer>("/Ground").heightAt(1),
                (std::sin(0.0) * 2 - 2 + std::sin(0.4) * 2 - 2) / 2, 1e-3);
}

// A label's face, outline and shadow each show in their own colour, and a label that changes colour
// shows the new one (strings are kept rendered in their colours).
TEST_F(SpriteTest, TextShowsItsFaceOutlineAndShadowColours) {
    startRendering();
    sceneWith(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Label",
        "components": [{"type": "RectTransform", "sizeDelta": [1600, 600]}, {"type": "Text", "text": "HHH",
        "fontSize": 300, "bold": true, "color": "#ff0000", "outline": true, "outlineColor": "#0000ff",
        "outlineWidth": 8, "shadow": true, "shadowColor": "#00ff00", "shadowOffset": [40, -40]}]}]})");
    auto shows = [&](Rgb want) {
        int count = 0;
        for (int y = 0; y < kCanvasHeight; y += 2)
            for (int x = 0; x < kCanvasWidth; x += 2) {
                Rgb p = at(x, y);
                count +=
                    std::abs(p.r - want.r) < 8 && std::abs(p.g - want.g) < 8 && std::abs(p.b - want.b) < 8;
            }
        return count;
    };
    draw();
    EXPECT_GT(shows({255, 0, 0}), 500) << "the face";
    EXPECT_GT(shows({0, 0, 255}), 100) << "the outline";
    EXPECT_GT(shows({0, 255, 0}), 100) << "the shadow";
    component<Text>("/Canvas/Label").color = Color{1, 1, 0, 1};
    draw();
    EXPECT_EQ(shows({255, 0, 0}), 0) << "the old face";
    EXPECT_GT(shows({255, 255, 0}), 500) << "the new face";
}

TEST_F(SpriteTest, TextCacheKeepsItsBudgetDroppingTheLeastRecentlyUsed) {
    startRendering();
    // Owned so that a failed assertion still frees them, after the cache that draws with them.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> software(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    TextCache cache(software.get(), engine->log(), 3);
    const TextTexture* first = cache.get("one", 24, false);
    ASSERT_NE(first, nullptr);
    SDL_Texture* firstTexture = first->texture;
    cache.get("two", 24, false);
    cache.get("three", 24, true);
    EXPECT_EQ(cache.get("one", 24, false)->texture, firstTexture);  // used again: now the most recent
    cache.get("four", 24, false);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.get("one", 24, false)->texture, firstTexture);  // "two" went instead
    EXPECT_EQ(cache.get("", 24, false), nullptr);
}

TEST(Letterbox, PlacesTheCanvasInTheMiddleOfAnyShape) {
    CanvasPlacement exact = letterbox(1920, 1080);
    EXPECT_EQ(exact.scale, 1.0f);
    EXPECT_EQ(exact.offset, (Vec2{0, 0}));
    CanvasPlacement tall = letterbox(1000, 1000);
    EXPECT_FLOAT_EQ(tall.scale, 1000.0f / 1920.0f);
    EXPECT_FLOAT_EQ(tall.offset.y, (1000.0f - 1080.0f * tall.scale) / 2);
    // A pointer on the top edge of the canvas area maps to canvas y 0, the bar above it to less.
    EXPECT_NEAR(tall.toCanvas({500, tall.offset.y}).y, 0, 1e-3f);
    EXPECT_LT(tall.toCanvas({500, 0}).y, 0);
    CanvasPlacement wide = letterbox(3840, 1080);
    EXPECT_FLOAT_EQ(wide.offset.x, 960.0f);
    EXPECT_EQ(wide.toCanvas({960 + 1920, 540}), (Vec2{1920, 540}));
}

}  // namespace
}  // namespace hr::testing
