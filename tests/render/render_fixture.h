#pragma once
// An engine with the render module (headless: frames are drawn only when a test asks) and the user
// interface, over a throw-away asset folder, with a few pictures of the tests' own in its catalogue,
// plus helpers to read the drawn pixels.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_module.h"
#include "platform/engine/engine_module.h"
#include "platform/physics/physics_module.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_size.h"
#include "platform/render/render_module.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/user_interface.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/test_module.h"

namespace hr::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Flat pictures: a dot and a square for sprites, and an earth fill and a turf band for terrain, the
// band's pivot on its surface line 12 pixels below its top.
inline void addTestPictures(art::PictureCatalogue& pictures) {
    auto flat = [](int width, int height, int clearRows, art::Pixel colour) {
        return [=] {
            art::Bitmap bitmap(width, height);
            for (int y = clearRows; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    bitmap.setPixel(x, y, colour);
            return bitmap;
        };
    };
    art::SpriteInfo tile;
    tile.tileable = true;
    art::SpriteInfo band = tile;
    band.pivotY = 1 - 12.0f / 72;
    pictures.add("dot", {}, flat(92, 92, 0, {255, 200, 40, 255}));
    pictures.add("square", {}, flat(132, 132, 0, {160, 110, 60, 255}));
    pictures.add("earth", tile, flat(512, 512, 0, {140, 90, 50, 255}));
    pictures.add("turf", band, flat(512, 72, 4, {80, 170, 60, 255}));
}

class RenderTest : public EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("settings.json", R"({
            "scenes": [{"name": "A", "file": "scenes/a.json"}, {"name": "B", "file": "scenes/b.json"}],
            "tags": ["Untagged", "MainCamera", "Player", "Car"],
            "layers": ["Default", "UI"]
        })");
    }

    // With `withWorld`, the physics and audio modules too (the sandbox needs them). `testAssetFolder`
    // is laid over `assetFolder`.
    Engine& startRendering(const std::filesystem::path& assetFolder = {}, bool withWorld = false,
                           const std::filesystem::path& testAssetFolder = {}) {
        if (!assetFolder.empty()) {
            EngineOptions options;
            options.assets = assetFolder;
            options.testAssets = testAssetFolder;
            engine = std::make_unique<Engine>(options);
            engine->log().setEchoToStandardError(false);
            engine->setPreferences(std::make_unique<MemoryPreferences>());
        } else {
            start();
        }
        startModule(*engine, EngineModule());
        if (withWorld) {
            startModule(*engine, PhysicsModule());
            startModule(*engine, AudioModule());
        }
        startModule(*engine, RenderModule());
        startModule(*engine, UserInterfaceModule());
        startModule(*engine, TestModule());
        renderer = engine->subsystem<RenderSystem>();
        addTestPictures(renderer->pictures());
        ui = engine->subsystem<UserInterface>();
        return *engine;
    }

    // Writes scene A and loads it.
    void scene(const std::string& json) {
        assets.write("scenes/a.json", json);
        load("A");
    }

    void draw() { pixels = renderer->drawOffscreen(); }
    Rgb at(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * kCanvasWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    template <class T>
    T& component(const std::string& path) {
        GameObject* object = engine->findByPath(path);
        EXPECT_NE(object, nullptr) << path;
        T* found = object ? object->getComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    RenderSystem* renderer = nullptr;
    UserInterface* ui = nullptr;
    std::vector<uint8_t> pixels;
};

// A flat-colour picture for sprites made in a test.
inline SpritePicture solidPicture(int width, int height, uint8_t r, uint8_t g, uint8_t b,
                                  float pixelsPerUnit = 100, float pivotX = 0.5f, float pivotY = 0.5f) {
    SpritePicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixelsPerUnit = pixelsPerUnit;
    picture.pivotX = pivotX;
    picture.pivotY = pivotY;
    for (int i = 0; i < width * height; ++i)
        picture.rgba.insert(picture.rgba.end(), {r, g, b, 255});
    return picture;
}

}  // namespace hr::testing
