// City Road 1: a bright downtown of coloured blocks behind a hedge, pale asphalt with white lines.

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
    Path hedge = Path().addRect(0, h - 26, w, 26);
    for (int i = 0; i < kLayerWidth / 32; ++i)
        hedge.addCircle({static_cast<float>(i) * 32, h - 26}, i % 2 ? 16.0f : 20.0f);
    style::wrapped(c, w, [&] {
        c.stroke(hedge, 3, Color::hex(0x2f6b2a));
        c.fill(hedge, Paint::linear({0, h - 46}, {0, h}, Color::hex(0x6cc24a), Color::hex(0x3f8f34)));
    });
}

// The near downtown: coloured blocks with glass windows, ledges and rooftop clutter.
Bitmap nearCity1() {
    Raster c(kLayerWidth, kNearHeight);
    const Color walls[] = {Color::hex(0xeac79b), Color::hex(0xdc8f63), Color::hex(0xf2e4c6),
                           Color::hex(0x8fc3c9), Color::hex(0xc7b3d9), Color::hex(0xe9a97b)};
    std::vector<Building> buildings = layoutSkyline({21, 130, 300, 130, 230, 24}, kNearHeight);
    style::wrapped(c, kLayerWidth, [&] {
        Dice dice(22);
        for (const Building& b : buildings) {
            Color wall = walls[dice.below(6)];
            float tankX = b.x + dice.range(0.2f, 0.6f) * b.width;
            bool tank = dice.chance(0.4f);
            if (tank) {
                Path legs =
                    Path().addRect(tankX + 4, b.top - 24, 4, 24).addRect(tankX + 30, b.top - 24, 4, 24);
                c.fill(legs, Color::hex(0x5a4a3a));
                Path body = style::rounded({{tankX, b.top - 24, 3},
                                            {tankX, b.top - 56, 6},
                                            {tankX + 19, b.top - 66, 4},
                                            {tankX + 38, b.top - 56, 6},
                                            {tankX + 38, b.top - 24, 3}});
                style::outlined(c, body, Color::hex(0xa0714a), 1.5f);
            } else if (dice.chance(0.5f)) {
                c.stroke(Path().addPolyline({{tankX, b.top}, {tankX, b.top - 50}}), 3, Color::hex(0x4a4d57));
                c.fill(Path().addCircle({tankX, b.top - 52}, 4), Color::hex(0xff4a3a));
            }
            Path block = Path().addRect(b.x, b.top, b.width, kNearHeight - b.top + 10);
            style::outlined(
                c, block, Paint::linear({b.x, 0}, {b.x + b.width, 0}, wall.shade(0.08f), wall.shade(-0.12f)),
                1.5f);
            Path ledge = Path().addRect(b.x - 4, b.top - 6, b.width + 8, 10);
            style::outlined(c, ledge, wall.shade(-0.25f), 1.2f);
            Path lit, dark;
            float cellW = dice.range(26, 34), cellH = dice.range(34, 42);
            windowsGrid(lit, dark, b, kNearHeight, cellW, cellH, 12, dice, 0.25f);
            c.stroke(dark, 2.5f, wall.shade(-0.35f));
            c.fill(dark, Paint::linear({0, 0}, {0, kNearHeight}, Color::hex(0x9fd3f2), Color::hex(0x5d95c4)));
            c.stroke(lit, 2.5f, wall.shade(-0.35f));
            c.fill(lit, Color::hex(0xd6f0ff));
            for (float y = b.top + 60; y < kNearHeight; y += 120)
                c.fill(Path().addRect(b.x, y, b.width, 5), wall.shade(-0.18f));
        }
    });
    streetFront(c);
    return c.takeBitmap();
}

}  // namespace

void addCityRoad1Scenery(PictureCatalogue& pictures) {
    const GroundLook city1Ground{Color::hex(0x7d7468),
                                 Color::hex(0xa59b8c),
                                 Color::hex(0xc4bcae),
                                 Color::hex(0x8f949c),
                                 46,
                                 4,
                                 12,
                                 2,
                                 0.05f};
    pictures.add("sky_city1", backgroundInfo(true), [] {
        return sky({{0, Color::hex(0x3f9cf0)}, {0.65f, Color::hex(0x8ccdf6)}, {1, Color::hex(0xe4f5ff)}});
    });
    pictures.add("far_city1", backgroundInfo(true), [] {
        return farCity({11, 200, 420, 60, 130, 10}, {12, 120, 300, 70, 150, 30}, Color::hex(0xb9cfe3),
                       Color::hex(0x9db8d4), Color::hex(0xc9dcee));
    });
    pictures.add("near_city1", backgroundInfo(true), nearCity1);
    pictures.add("ground_city1", groundInfo(), [=] { return ground(city1Ground); });
    pictures.add("road_city1", roadInfo(), [] {
        return cityRoad({Color::hex(0x5a5d66), Color::hex(0x3c3e45), Color::hex(0xf6f6f2),
                         Color::hex(0xc9c7c0), false, 1});
    });
}

}  // namespace hillrace::art
