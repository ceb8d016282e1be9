// The Green Road: a blue sky over green hills with woods, farms and fields, brown earth under a grass
// verge.

#include "game/art/picture_families.h"
#include "game/art/scenery_kit.h"
#include "game/art/scenery_props.h"

#include <cmath>
#include <vector>

namespace hillrace::art {

using namespace hr::art;
using namespace scenery;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Bitmap farGreen() {
    Raster c(kLayerWidth, kFarHeight);
    float h = kFarHeight;
    // The layers go from back to front, each ridge painted over the one before.
    fillRidge(c, 200, {{2, 60, 0.3f}, {3, 35, 1.7f}, {7, 12, 0.4f}}, Color::hex(0x9fcfd0),
              Color::hex(0xc8e6e6), h);
    fillRidge(c, 310, {{1, 40, 2.0f}, {4, 38, 0.9f}, {9, 10, 2.2f}}, Color::hex(0x86c49a),
              Color::hex(0xb2dcc0), h);
    Dice dice(5);
    for (int i = 0; i < 28; ++i) {
        float x = dice.range(0, kLayerWidth);
        // These waves and the base 420 repeat those of the ridge filled after the loop. Change
        // both together, or the trees leave the hill line.
        float y = ridgeY(x, 420, {{3, 40, 0.5f}, {5, 20, 1.4f}, {11, 7, 0.2f}});
        float s = dice.range(7, 11);
        // A tree is 2.5 units tall, from the ground to the top of its crown, so at scales of 7 to
        // 11 it stands about 17 to 27 pixels high. Its foot is sunk 4 pixels and the ridge painted
        // next hides it.
        placeProp(c, x, y + 4, s, [&](Raster& p) {
            p.fill(Path().addCircle({0, -1.3f}, 1.2f).addRect(-0.15f, -1.3f, 0.3f, 1.3f),
                   Color::hex(0x4f9a5b));
        });
    }
    fillRidge(c, 420, {{3, 40, 0.5f}, {5, 20, 1.4f}, {11, 7, 0.2f}}, Color::hex(0x63b46a),
              Color::hex(0x8ccc8a), h);
    return c.takeBitmap();
}

Bitmap nearGreen() {
    Raster c(kLayerWidth, kNearHeight);
    const float h = kNearHeight;
    std::initializer_list<Wave> back = {{2, 45, 1.0f}, {5, 18, 0.3f}};
    std::initializer_list<Wave> front = {{1, 35, 0.2f}, {3, 40, 2.4f}, {7, 10, 1.1f}};
    fillRidge(c, 240, back, Color::hex(0x7ccf55), Color::hex(0x9ad97a), h);
    Dice dice(11);
    float x = 40;
    while (x < kLayerWidth) {
        // The foot lies 6 pixels under the crest of the front hill, which is filled after the loop
        // and covers it. Both must use the base 340 and the same waves.
        float y = ridgeY(x, 340, front) + 6;
        // Out of five equal cases, two give a round tree, one a pine and one a bush. The last
        // gives a house half the time and otherwise leaves a gap, about one place in ten.
        int kind = dice.below(5);
        float s = dice.range(34, 46);
        if (kind <= 1) {
            placeProp(c, x, y, s, [](Raster& p) { roundTree(p, Color::hex(0x4faa3c)); });
        } else if (kind == 2) {
            placeProp(c, x, y, s, [](Raster& p) { pineTree(p, Color::hex(0x2f8a4a)); });
        } else if (kind == 3) {
            placeProp(c, x, y, s, [](Raster& p) { bush(p, Color::hex(0x58b843)); });
        } else if (dice.chance(0.5f)) {
            placeProp(c, x, y, 30, house);
        }
        x += dice.range(70, 190);
    }
    fillRidge(c, 340, front, Color::hex(0x6cc24a), Color::hex(0x4e9e3a), h);
    // Rows of a field on the front hill.
    style::inside(c, ridge(340, front, h), [&] {
        // The rows start evenly spaced at y = 300 and slant 140 pixels to the left by the bottom;
        // the clip to the front hill cuts off what lies above its crest.
        for (int i = 0; i < 30; ++i) {
            float fx = static_cast<float>(i) * kLayerWidth / 30.0f;
            c.stroke(Path().addPolyline({{fx, 300}, {fx - 140, h}}), 10, Color::hex(0x8fd96a, 0.25f));
        }
    });
    return c.takeBitmap();
}

// A grass band: blades above the surface line, turf below it, and a ragged edge of roots into the soil.
Bitmap grassRoad() {
    Raster c(kRoadWidth, kRoadHeight);
    const float w = kRoadWidth, s = kRoadSurface;
    // The edge stays between 39 and 53, and its 4 and 11 whole waves over w bring it to the same
    // height at both ends, so the road tiles.
    auto edge = [&](float x) {
        return 46 + 4 * std::sin(2 * kPi * 4 * x / w) + 3 * std::sin(2 * kPi * 11 * x / w + 1.3f);
    };
    Path soil;
    soil.moveTo({0, s});
    soil.lineTo({w, s});
    // The soil follows the same edge 14 pixels lower. The turf is painted over it, which leaves an
    // even rim of soil showing beneath the grass.
    for (int x = static_cast<int>(w); x >= 0; x -= 4)
        soil.lineTo({static_cast<float>(x), edge(static_cast<float>(x)) + 14});
    soil.close();
    c.fill(soil, Color::hex(0x5e3a1f));
    Path turf;
    turf.moveTo({0, s});
    turf.lineTo({w, s});
    for (int x = static_cast<int>(w); x >= 0; x -= 4)
        turf.lineTo({static_cast<float>(x), edge(static_cast<float>(x))});
    turf.close();
    c.fill(turf, Paint::linear({0, s}, {0, 52}, Color::hex(0x7fd454), Color::hex(0x3f9a34)));
    Dice dice(91);
    Path light, dark;
    for (int i = 0; i < 170; ++i) {
        float x = dice.range(0, w), h = dice.range(7, 14), lean = dice.range(-4, 4),
              base = dice.range(2.5f, 4);
        // Blades are sorted into two paths so that each shade is filled once, with the light ones
        // on top of the dark.
        Path& target = dice.chance(0.5f) ? light : dark;
        // A blade that crosses a side must also appear at the other one. With x = 2 and base = 4
        // it covers -2 to 6, and its copy at w + 2 fills the missing part from w - 2. Blades reach
        // at most 4 pixels sideways, so skipping copies more than 20 outside loses nothing.
        for (float dx : {-w, 0.0f, w}) {
            if (x + dx < -20 || x + dx > w + 20) continue;
            // The foot is 3 pixels below the surface line, so tips end 4 to 11 pixels above it.
            target.addPolygon({{x + dx - base, s + 3}, {x + dx + lean, s + 3 - h}, {x + dx + base, s + 3}});
        }
    }
    c.fill(dark, Color::hex(0x4faf38));
    c.fill(light, Color::hex(0x8fe05e));
    Path flowers;
    // Flowers keep 10 pixels from the sides and have a radius of 2.2, so they need no copies at
    // the seam.
    for (int i = 0; i < 9; ++i)
        flowers.addCircle({dice.range(10, w - 10), s + dice.range(-4, 4)}, 2.2f);
    c.fill(flowers, Color::hex(0xfff176));
    return c.takeBitmap();
}

}  // namespace

void addGreenRoadScenery(PictureCatalogue& pictures) {
    const GroundLook greenGround{Color::hex(0x5a3820),
                                 Color::hex(0x8a5a33),
                                 Color::hex(0xa9764a),
                                 Color::hex(0x9c9a94),
                                 34,
                                 6,
                                 18,
                                 1,
                                 0.15f,
                                 16};
    pictures.add("sky_green", backgroundInfo(true), [] {
        return sky({{0, Color::hex(0x2f95e6)}, {0.6f, Color::hex(0x7cc8f2)}, {1, Color::hex(0xdff4ff)}});
    });
    pictures.add("far_green", backgroundInfo(true), farGreen);
    pictures.add("near_green", backgroundInfo(true), nearGreen);
    // Ground and edge are drawn from the same look, so their colours agree. Each lambda holds its
    // own copy, which doesn't depend on this function's local.
    pictures.add("ground_green", groundInfo(), [=] { return ground(greenGround); });
    pictures.add("ground_green_edge", groundInfo(), [=] { return groundEdge(greenGround); });
    pictures.add("road_green", roadInfo(), grassRoad);
}

}  // namespace hillrace::art
