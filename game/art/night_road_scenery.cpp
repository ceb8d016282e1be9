// The night road: a moonlit skyline with lit windows and neon signs, a dark road with reflectors, the
// pools of light the street lamps throw on it and the beams of the cars' headlights.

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
    c.fill(Path().addRect(0, h - 30, w, 30), Color::hex(0x10132a));
    Path shops;
    for (float x = 20; x < w; x += 128)
        shops.addRect(x, h - 24, 70, 16);
    c.fill(shops, Paint::linear({0, h - 24}, {0, h - 8}, Color::hex(0xffe59a), Color::hex(0xffa84a)));
}

Bitmap farNight() {
    // The moon hangs in the sky of its own, not in this layer: a layer repeats across the view.
    Raster c(kLayerWidth, kFarHeight);
    distantSkyline(c, {71, 120, 300, 60, 140, 14}, kFarHeight, Color::hex(0x232a5a), Color::hex(0x39407a),
                   72);
    distantSkyline(c, {73, 70, 220, 80, 170, 20}, kFarHeight, Color::hex(0x1a1f48),
                   Color::hex(0xffd36b, 0.8f), 74);
    c.fill(Path().addRect(0, kFarHeight - 24, kLayerWidth, 24), Color::hex(0x1a1f48));
    return c.takeBitmap();
}

Bitmap nearNight() {
    Raster c(kLayerWidth, kNearHeight);
    std::vector<Building> buildings = layoutSkyline({81, 130, 320, 120, 220, 20}, kNearHeight);
    const Color walls[] = {Color::hex(0x1b2043), Color::hex(0x221f3f), Color::hex(0x182a45)};
    style::wrapped(c, kLayerWidth, [&] {
        Dice dice(82);
        for (const Building& b : buildings) {
            Path block = roofline(b, 60);
            style::outlined(c, block,
                            Paint::linear({0, b.top}, {0, kNearHeight}, walls[dice.below(3)].shade(0.08f),
                                          walls[0].shade(-0.2f)),
                            1.5f, Color::hex(0x0a0c1c));
            Path lit, dark;
            windowsGrid(lit, dark, b, kNearHeight, dice.range(22, 30), dice.range(28, 36), 12, dice, 0.45f);
            c.fill(dark, Color::hex(0x2b3162));
            c.fill(lit, Paint::linear({0, 0}, {0, kNearHeight}, Color::hex(0xffe59a), Color::hex(0xffb84a)));
            if (b.kind == 3) {
                Point tip{b.x + b.width / 2, b.top - 60};
                c.fill(Path().addCircle(tip, 12),
                       Paint::radial(tip, 12, Color::hex(0xff4a4a, 0.7f), Color::hex(0xff4a4a, 0)));
                c.fill(Path().addCircle(tip, 3.5f), Color::hex(0xff6b6b));
            }
            if (dice.chance(0.3f)) {
                Color neon = dice.chance(0.5f) ? Color::hex(0xff5fd2) : Color::hex(0x5ff2ff);
                Path sign = Path().addRoundedRect(b.x + 14, b.top + 30, b.width - 28, 16, 8);
                c.stroke(sign, 10, neon.withAlpha(0.3f));
                c.stroke(sign, 3, neon);
            }
        }
    });
    streetFront(c);
    return c.takeBitmap();
}

// A street lamp's light: a cone from its head down to the road, brightest under the lamp, and the pool
// it makes where it meets the road. The origin is the lamp's glass.
void lampLight(Raster& c) {
    const Color warm = Color::hex(0xffe7a0);
    c.fill(Path().addPolygon({{-0.25f, 0}, {0.25f, 0}, {1.7f, 4.1f}, {-1.7f, 4.1f}}),
           Paint::linear({0, 0}, {0, 4.1f}, warm.withAlpha(0.42f), warm.withAlpha(0.06f)));
    c.fill(Path().addEllipse({0, 4.1f}, 1.9f, 0.28f),
           Paint::radial({0, 4.1f}, 1.9f, warm.withAlpha(0.5f), warm.withAlpha(0)));
    c.fill(Path().addCircle({0, 0}, 0.3f),
           Paint::radial({0, 0}, 0.3f, warm.withAlpha(0.9f), warm.withAlpha(0)));
}

// A headlight's beam reaching forward from the lamp at the origin, widening and fading.
void headlightBeam(Raster& c) {
    const Color light = Color::hex(0xfff6d0);
    c.fill(Path().addPolygon({{0, -0.12f}, {6.8f, -1.0f}, {6.8f, 1.1f}, {0, 0.12f}}),
           Paint::linear({0, 0}, {6.8f, 0}, light.withAlpha(0.55f), light.withAlpha(0)));
    c.fill(Path().addCircle({0, 0}, 0.3f),
           Paint::radial({0, 0}, 0.3f, light.withAlpha(0.95f), light.withAlpha(0)));
}

constexpr style::Frame kLampLight{4.2f, 5.0f, {2.1f, 0.5f}};
constexpr style::Frame kHeadlightBeam{7.2f, 2.4f, {0.3f, 1.2f}};

}  // namespace

void addNightRoadScenery(PictureCatalogue& pictures) {
    const GroundLook nightGround{Color::hex(0x1c1826),
                                 Color::hex(0x302a3c),
                                 Color::hex(0x463d52),
                                 Color::hex(0x4d4a60),
                                 30,
                                 5,
                                 15,
                                 5,
                                 0.2f};
    pictures.add("sky_night", backgroundInfo(true), [] {
        return sky({{0, Color::hex(0x070a22)},
                    {0.55f, Color::hex(0x161d4f)},
                    {0.85f, Color::hex(0x2e2d6b)},
                    {1, Color::hex(0x4a3a7a)}});
    });
    pictures.add("far_night", backgroundInfo(true), farNight);
    pictures.add("near_night", backgroundInfo(true), nearNight);
    pictures.add("ground_night", groundInfo(), [=] { return ground(nightGround); });
    pictures.add("ground_night_edge", groundInfo(), [=] { return groundEdge(nightGround); });
    pictures.add("road_night", roadInfo(), [] {
        return cityRoad({Color::hex(0x3a3c4a), Color::hex(0x22232d), Color::hex(0xe8ecf4),
                         Color::hex(0x6f7282), true, 4});
    });
    pictures.add("lamp_light", kLampLight.pivotAtOrigin(), [] { return kLampLight.draw(lampLight); });
    pictures.add("headlight_beam", kHeadlightBeam.pivotAtOrigin(),
                 [] { return kHeadlightBeam.draw(headlightBeam); });
}

}  // namespace hillrace::art
