// City Road 3, the Tunnel Road: glass towers on a stone podium catching the last light of dusk, an
// elevated highway striding across on its piers, and concrete overpasses the road runs under.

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
    // The strip takes the lowest 32 pixels of the layer and is opaque, so whatever was drawn there
    // before is covered. The caller therefore paints it after the towers.
    const float w = kLayerWidth, h = kNearHeight;
    c.fill(Path().addRect(0, h - 32, w, 32),
           Paint::linear({0, h - 32}, {0, h}, Color::hex(0xc9d3de), Color::hex(0x8e9aa8)));
    c.fill(Path().addRect(0, h - 24, w, 12), Color::hex(0x3f6f9a));
    // The marks start at x = 0 and repeat every 64 pixels, so their spacing carries on unbroken
    // across the seam only while kLayerWidth is a multiple of 64.
    for (float x = 0; x < w; x += 64)
        c.fill(Path().addRect(x, h - 24, 3, 12), Color::hex(0xc9d3de));
}

// Modern glass towers: cool gradients, mullions and slanted reflections.
Bitmap nearCity3() {
    Raster c(kLayerWidth, kNearHeight);
    std::vector<Building> buildings = layoutSkyline({61, 170, 360, 120, 220, 30}, kNearHeight);
    // A tower's tone indexes both arrays, so they must stay equally long and agree with the 3
    // passed to dice.below.
    const Color glassTop[] = {Color::hex(0x9fd2e8), Color::hex(0xa9c4e6), Color::hex(0x8fe0d6)};
    const Color glassBottom[] = {Color::hex(0x3f6f9a), Color::hex(0x4a5e9a), Color::hex(0x2f7f86)};
    style::wrapped(c, kLayerWidth, [&] {
        // Seeded inside the lambda, so each run of it gives every tower the same tone and strip.
        // With the dice outside, a second run would carry on the sequence and the two halves of a
        // tower at the seam could differ.
        Dice dice(62);
        for (const Building& b : buildings) {
            int tone = dice.below(3);
            Path tower;
            if (b.kind == 2) {
                // An arched top. The curve starts and ends at b.top + 40 with its control point at
                // b.top - 30, so its peak lies halfway between, at b.top + 5. The sides run 10
                // pixels past the bottom to keep the lower outline out of the picture.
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
                // The bars start 40 pixels above b.top and ignore the shape of the roof; drawing
                // them inside the tower path trims them to it.
                for (float x = b.x + 12; x < b.x + b.width; x += 18)
                    mullions.addRect(x, b.top - 40, 2, kNearHeight);
                for (float y = b.top + 20; y < kNearHeight; y += 22)
                    mullions.addRect(b.x, y, b.width, 2);
                c.fill(mullions, Color::hex(0x26344a, 0.45f));
                // k takes the values -1, 0.3, 1.6 and 2.9. On a tower 200 wide the feet of the
                // bands lie at -100, 30, 160 and 290 from its left side, and each leans 300 pixels
                // to the right on its way up.
                for (float k = -1; k < 3; k += 1.3f) {
                    float sx = b.x + b.width * k * 0.5f;
                    c.fill(Path().addPolygon({{sx, kNearHeight},
                                              {sx + 40, kNearHeight},
                                              {sx + 40 + 300, b.top - 100},
                                              {sx + 300, b.top - 100}}),
                           Color::white(0.16f));
                }
                // This draw follows the tone in the same sequence, so adding or removing a draw in
                // the loop changes the look of the towers after it.
                if (dice.chance(0.4f))
                    c.fill(Path().addRect(b.x, b.top + 60, b.width, 8), Color::hex(0x7ff0ff, 0.7f));
            });
        }
    });
    streetFront(c);
    return c.takeBitmap();
}

// The elevated highway behind the road: a deck on piers with arches between, its lamps lit.
Bitmap viaductCity3() {
    constexpr int kViaductHeight = 300;
    Raster c(kLayerWidth, kViaductHeight);
    const float w = kLayerWidth, h = kViaductHeight, deck = 70;
    const Color concrete = Color::hex(0x5d5670);
    Path piers;
    // Each pier is centred on its x, so the one at 0 has its left half outside the picture. The
    // wrapped drawing below brings that half in at the right edge.
    for (float x = 0; x < w; x += 256) {
        piers.addRect(x - 18, deck + 30, 36, h - deck - 30);
        Path arch;
        // The arch fills the gap from this pier's right side, x + 18, to the next one's left, x +
        // 256 - 18 = x + 238. It is 30 pixels deep at the piers and 18 in the middle, where the
        // curve reaches deck + 48.
        arch.moveTo({x + 18, deck + 30});
        arch.lineTo({x + 238, deck + 30});
        arch.lineTo({x + 238, deck + 60});
        arch.quadTo({x + 128, deck + 36}, {x + 18, deck + 60});
        arch.close();
        piers.append(arch);
    }
    style::wrapped(c, w, [&] {
        c.fill(piers, Paint::linear({0, deck}, {0, h}, concrete, concrete.shade(0.2f)));
        Path lamps;
        // Lamps stand at 64, 192, 320 and so on, which puts two in each span of 256, both 64
        // pixels from the nearest pier.
        for (float x = 64; x < w; x += 128) {
            c.fill(Path().addRect(x - 2, deck - 34, 4, 34), concrete.shade(-0.3f));
            lamps.addCircle({x + 6, deck - 34}, 5);
        }
        c.fill(lamps, Color::hex(0xffb347));
        for (float x = 64; x < w; x += 128)
            c.fill(
                Path().addCircle({x + 6, deck - 34}, 22),
                Paint::radial({x + 6, deck - 34}, 22, Color::hex(0xffb347, 0.45f), Color::hex(0xffb347, 0)));
    });
    // The deck spans the full width and needs no wrapping. It comes after the piers and lamps.
    c.fill(Path().addRect(0, deck, w, 30),
           Paint::linear({0, deck}, {0, deck + 30}, concrete.shade(0.15f), concrete.shade(-0.2f)));
    // This parapet covers the lowest 10 pixels of the lamp posts, so they seem to rise from behind
    // it.
    c.fill(Path().addRect(0, deck - 10, w, 10), concrete.shade(-0.1f));
    c.fill(Path().addRect(0, deck + 30, w, 4), Color::black(0.3f));
    return c.takeBitmap();
}

// A concrete overpass over the road: its deck, railing and two piers, a sodium lamp under it. The
// origin is at road level in the middle.
void overpass(Raster& c) {
    const Color concrete = Color::hex(0x8a8594);
    // Sizes are in metres with y growing downwards, so heights are negative. The piers leave an
    // opening 7.6 wide, from -3.8 to 3.8, and 5.9 high; the shadow under the deck uses the same
    // numbers.
    Path piers = Path().addRect(-4.6f, -5.9f, 0.8f, 5.9f).addRect(3.8f, -5.9f, 0.8f, 5.9f);
    style::outlined(
        c, piers, Paint::linear({-4.6f, 0}, {4.6f, 0}, concrete.shade(0.1f), concrete.shade(-0.25f)), 0.04f);
    Path deck = Path().addRect(-5.0f, -6.9f, 10.0f, 1.0f);
    style::outlined(
        c, deck, Paint::linear({0, -6.9f}, {0, -5.9f}, concrete.shade(0.2f), concrete.shade(-0.2f)), 0.05f);
    Path railing;
    // The limit is 4.81 and not 4.8 so that rounding in the repeated 0.4 steps can't drop the last
    // post.
    for (float x = -4.8f; x <= 4.81f; x += 0.4f)
        railing.addRect(x, -7.45f, 0.06f, 0.55f);
    railing.addRect(-5.0f, -7.5f, 10.0f, 0.1f);
    c.fill(railing, Color::hex(0x3a3744));
    c.fill(Path().addRect(-3.8f, -5.9f, 7.6f, 0.3f), Color::black(0.35f));
    c.fill(Path().addRect(-1.2f, -5.6f, 0.5f, 0.12f), Color::hex(0xffb347));
    // The light widens from 0.5 at the lamp to 3.1 on the road while it fades from 0.3 to 0.03.
    c.fill(Path().addPolygon({{-1.2f, -5.5f}, {-0.7f, -5.5f}, {0.6f, 0}, {-2.5f, 0}}),
           Paint::linear({0, -5.5f}, {0, 0}, Color::hex(0xffb347, 0.3f), Color::hex(0xffb347, 0.03f)));
}

// The drawing reaches 5.0 to each side and 7.5 up, so this frame leaves 0.1 around it there and
// 0.05 below the road line. A larger overpass needs a larger frame.
constexpr style::Frame kOverpass{10.2f, 7.65f, {5.1f, 7.6f}};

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
        return sky({{0, Color::hex(0x2a2456)},
                    {0.45f, Color::hex(0x6a4a8a)},
                    {0.8f, Color::hex(0xd9708a)},
                    {1, Color::hex(0xffb36b)}});
    });
    pictures.add("far_city3", backgroundInfo(true), [] {
        return farCity({13, 260, 520, 50, 110, 16}, {14, 160, 380, 60, 120, 24}, Color::hex(0x6e5a8e),
                       Color::hex(0x54456f), Color::hex(0xffcf7a));
    });
    pictures.add("near_city3", backgroundInfo(true), nearCity3);
    // The look is captured by value because it is a local: a reference would dangle if the picture
    // were drawn after this function returns.
    pictures.add("ground_city3", groundInfo(), [=] { return ground(city3Ground); });
    pictures.add("ground_city3_edge", groundInfo(), [=] { return groundEdge(city3Ground); });
    pictures.add("road_city3", roadInfo(), [] {
        return cityRoad({Color::hex(0x555b66), Color::hex(0x363a43), Color::hex(0xf6f6f2),
                         Color::hex(0xb8c0ca), false, 3});
    });
    pictures.add("viaduct_city3", backgroundInfo(true), viaductCity3);
    pictures.add("overpass", kOverpass.pivotAtOrigin(), [] { return kOverpass.draw(overpass); });
}

}  // namespace hillrace::art
