// City Road 3: modern glass towers on a stone podium under a hazy sky.

#include "game/art/picture_families.h"
#include "game/art/scenery_kit.h"
#include "game/art/scenery_props.h"

#include <cmath>
#include <vector>

namespace hillrace::art {

using namespace hr::art;
using namespace scenery;

namespace {

// What runs along the foot of the near layer, so the layer stands on a solid edge.
void streetFront(Raster& c) {
    const float w = kLayerWidth, h = kNearHeight;
    c.fill(Path().addRect(0, h - 32, w, 32),
           Paint::linear({0, h - 32}, {0, h}, Color::hex(0xc9d3de), Color::hex(0x8e9aa8)));
    c.fill(Path().addRect(0, h - 24, w, 12), Color::hex(0x3f6f9a));
    for (float x = 0; x < w; x += 64)
        c.fill(Path().addRect(x, h - 24, 3, 12), Color::hex(0xc9d3de));
}

// Modern glass towers: cool gradients, mullions and slanted reflections.
Bitmap nearCity3() {
    Raster c(kLayerWidth, kNearHeight);
    std::vector<Building> buildings = layoutSkyline({61, 170, 360, 120, 220, 30}, kNearHeight);
    const Color glassTop[] = {Color::hex(0x9fd2e8), Color::hex(0xa9c4e6), Color::hex(0x8fe0d6)};
    const Color glassBottom[] = {Color::hex(0x3f6f9a), Color::hex(0x4a5e9a), Color::hex(0x2f7f86)};
    style::wrapped(c, kLayerWidth, [&] {
        Dice dice(62);
        for (const Building& b : buildings) {
            int tone = dice.below(3);
            Path tower;
            if (b.kind == 2) {
                tower.moveTo({b.x, kNearHeight + 10});
                tower.lineTo({b.x, b.top + 40});
                tower.quadTo({b.x + b.width / 2, b.top - 30}, {b.x + b.width, b.top + 40});
                tower.lineTo({b.x + b.width, kNearHeight + 10});
                tower.close();
            } else {
                tower = roofline(b, 70);
            }
            style::outlined(c, tower,
                            Paint::linear({0, b.top}, {0, kNearHeight}, glassTop[tone], glassBottom[tone]),
                            1.5f, Color::hex(0x26344a));
            style::inside(c, tower, [&] {
                Path mullions;
                for (float x = b.x + 12; x < b.x + b.width; x += 18)
                    mullions.addRect(x, b.top - 40, 2, kNearHeight);
                for (float y = b.top + 20; y < kNearHeight; y += 22)
                    mullions.addRect(b.x, y, b.width, 2);
                c.fill(mullions, Color::hex(0x26344a, 0.45f));
                for (float k = -1; k < 3; k += 1.3f) {
                    float sx = b.x + b.width * k * 0.5f;
                    c.fill(Path().addPolygon({{sx, kNearHeight},
                                              {sx + 40, kNearHeight},
                                              {sx + 40 + 300, b.top - 100},
                                              {sx + 300, b.top - 100}}),
                           Color::white(0.16f));
                }
                if (dice.chance(0.4f))
                    c.fill(Path().addRect(b.x, b.top + 60, b.width, 8), Color::hex(0x7ff0ff, 0.7f));
            });
        }
    });
    streetFront(c);
    return c.takeBitmap();
}

}  // namespace

void addCityRoad3Scenery(PictureCatalogue& pictures) {
    const GroundLook city3Ground{Color::hex(0x6b7685),
                                 Color::hex(0x8d98a6),
                                 Color::hex(0xb0bac6),
                                 Color::hex(0x7c8593),
                                 40,
                                 3,
                                 10,
                                 4,
                                 0.0f};
    pictures.add("sky_city3", backgroundInfo(true), [] {
        return sky({{0, Color::hex(0x6f98c2)}, {0.6f, Color::hex(0xa9c4dc)}, {1, Color::hex(0xe3ecf3)}});
    });
    pictures.add("far_city3", backgroundInfo(true), [] {
        return farCity({13, 260, 520, 50, 110, 16}, {14, 160, 380, 60, 120, 24}, Color::hex(0xc3d2e0),
                       Color::hex(0xa4b8cc), Color::hex(0xd2e1ee));
    });
    pictures.add("near_city3", backgroundInfo(true), nearCity3);
    pictures.add("ground_city3", groundInfo(), [=] { return ground(city3Ground); });
    pictures.add("road_city3", roadInfo(), [] {
        return cityRoad({Color::hex(0x555b66), Color::hex(0x363a43), Color::hex(0xf6f6f2),
                         Color::hex(0xb8c0ca), false, 3});
    });
}

}  // namespace hillrace::art
