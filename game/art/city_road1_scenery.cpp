// City Road 1: a bright downtown of coloured blocks behind a hedge, pale asphalt with white lines, and
// along the pavement shop fronts with striped awnings, benches and fire hydrants.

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
    // Leaf bumps sit on the hedge's top edge every 32 pixels, with radii 20 and 16 in turn. The
    // tallest reach h - 46, which is where the fill's gradient starts.
    for (int i = 0; i < kLayerWidth / 32; ++i)
        hedge.addCircle({static_cast<float>(i) * 32, h - 26}, i % 2 ? 16.0f : 20.0f);
    // The first bump is centred on x = 0, so half of it lies beyond the left edge; that is why the
    // hedge is drawn through wrapped at the layer's width.
    style::wrapped(c, w, [&] {
        // The outline goes first: the fill then hides its inner half and the circles' edges inside
        // the hedge, leaving 1.5 pixels around the whole shape.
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
        // Seeded inside the callback, so each run of it makes the same choices and the buildings
        // match however often wrapped calls it. The order of the calls on the dice matters as
        // well: one more or one fewer changes every building after it.
        Dice dice(22);
        for (const Building& b : buildings) {
            // The bound is the number of wall colours above; keep the two in step.
            Color wall = walls[dice.below(6)];
            // Rolled for every building, as the place of the tank or of the mast, whichever the
            // roof gets.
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
                // A mast with a red lamp. This chance is rolled only where there is no tank, so
                // about 0.6 × 0.5 = 30% of the roofs get a mast and as many stay bare.
                c.stroke(Path().addPolyline({{tankX, b.top}, {tankX, b.top - 50}}), 3, Color::hex(0x4a4d57));
                c.fill(Path().addCircle({tankX, b.top - 52}, 4), Color::hex(0xff4a3a));
            }
            // Drawn after the rooftop things, so the wall stands in front of their feet. It runs
            // 10 pixels past the foot of the layer, which keeps its bottom outline out of the
            // picture.
            Path block = Path().addRect(b.x, b.top, b.width, kNearHeight - b.top + 10);
            style::outlined(
                c, block, Paint::linear({b.x, 0}, {b.x + b.width, 0}, wall.shade(0.08f), wall.shade(-0.12f)),
                1.5f);
            // Reaches from 6 pixels above the roof line to 4 below it and 4 past each side,
            // covering the joint between the wall and what stands on the roof.
            Path ledge = Path().addRect(b.x - 4, b.top - 6, b.width + 8, 10);
            style::outlined(c, ledge, wall.shade(-0.25f), 1.2f);
            // The windows are gathered into two paths, so that each kind needs just one stroke and
            // one fill. The frames are stroked first and the glass then covers their inner half.
            Path lit, dark;
            float cellW = dice.range(26, 34), cellH = dice.range(34, 42);
            windowsGrid(lit, dark, b, kNearHeight, cellW, cellH, 12, dice, 0.25f);
            c.stroke(dark, 2.5f, wall.shade(-0.35f));
            c.fill(dark, Paint::linear({0, 0}, {0, kNearHeight}, Color::hex(0x9fd3f2), Color::hex(0x5d95c4)));
            c.stroke(lit, 2.5f, wall.shade(-0.35f));
            c.fill(lit, Color::hex(0xd6f0ff));
            // Storey bands every 120 pixels, starting 60 below the roof. They come after the
            // windows and so cross over them.
            for (float y = b.top + 60; y < kNearHeight; y += 120)
                c.fill(Path().addRect(b.x, y, b.width, 5), wall.shade(-0.18f));
        }
    });
    // Last, so that the hedge hides the feet of the buildings.
    streetFront(c);
    return c.takeBitmap();
}

using style::Frame;

// A shop on the pavement: a brick-red or painted front, a wide window with goods, a door, a striped
// awning and a sign board over it.
void shopFront(Raster& c, Color wall, Color awning) {
    // Props are drawn in metres around their foot: x = 0 is the middle, y = 0 the pavement, and up
    // is negative. This front is 5 wide and 4.1 high.
    Path front = Path().addRect(-2.5f, -4.1f, 5.0f, 4.1f);
    style::outlined(c, front, Paint::linear({0, -4.1f}, {0, 0}, wall.shade(0.1f), wall.shade(-0.15f)), 0.04f);
    Path cornice = Path().addRect(-2.65f, -4.25f, 5.3f, 0.3f);
    style::outlined(c, cornice, wall.shade(-0.3f), 0.03f);
    Path sign = Path().addRoundedRect(-1.7f, -3.75f, 3.4f, 0.6f, 0.08f);
    style::outlined(c, sign, Color::hex(0xfff4d6), 0.03f);
    // Five blocks stand in for lettering. They run from -1.4 to -1.4 + 4 × 0.6 + 0.4 = 1.4, so the
    // row is centred on the sign.
    for (int i = 0; i < 5; ++i)
        c.fill(Path().addRoundedRect(-1.4f + static_cast<float>(i) * 0.6f, -3.6f, 0.4f, 0.3f, 0.05f),
               awning.shade(-0.2f));
    Path window = Path().addRect(-2.2f, -2.2f, 2.8f, 1.7f);
    style::outlined(c, window,
                    Paint::linear({0, -2.2f}, {0, -0.5f}, Color::hex(0xd6f0ff), Color::hex(0x6a9cc8)), 0.04f);
    // The goods stand on the window's lower edge (-1.05 + 0.55 = -0.5). The pale slanting gleam is
    // painted after them, so it reads as a reflection on the glass in front.
    style::inside(c, window, [&] {
        for (int i = 0; i < 4; ++i) {
            float x = -1.95f + static_cast<float>(i) * 0.65f;
            c.fill(Path().addRoundedRect(x, -1.05f, 0.45f, 0.55f, 0.06f),
                   Color::hex(i % 2 ? 0xf2a65a : 0x8fd0a0));
        }
        c.fill(Path().addPolygon({{-1.9f, -2.2f}, {-1.4f, -2.2f}, {-2.2f, -1.2f}, {-2.2f, -1.8f}}),
               Color::white(0.35f));
    });
    Path door = Path().addRect(0.9f, -2.3f, 1.1f, 2.3f);
    style::outlined(c, door, Paint::linear({0, -2.3f}, {0, 0}, Color::hex(0x7a4a2a), Color::hex(0x4e2e1a)),
                    0.04f);
    c.fill(Path().addRect(1.05f, -2.1f, 0.8f, 1.0f), Color::hex(0xbfe2f7));
    c.fill(Path().addCircle({1.8f, -1.05f}, 0.05f), Color::hex(0xffd34a));
    // The awning: alternating stripes under a scalloped hem.
    Path awningShape =
        Path().addPolygon({{-2.45f, -2.95f}, {2.45f, -2.95f}, {2.7f, -2.35f}, {-2.7f, -2.35f}});
    style::outlined(c, awningShape, awning, 0.04f);
    // Nine stripes, each about 4.9 / 9 = 0.545 wide along the top and 5.4 / 9 = 0.6 along the
    // bottom. The step of 2 paints five of them pale and leaves the awning's own colour in the
    // four between. Rounding carries the last one 0.005 past the top corner, where the clip cuts
    // it.
    style::inside(c, awningShape, [&] {
        for (int i = 0; i < 9; i += 2)
            c.fill(Path().addPolygon({{-2.45f + i * 0.545f, -2.95f},
                                      {-2.45f + (i + 1) * 0.545f, -2.95f},
                                      {-2.7f + (i + 1) * 0.6f, -2.35f},
                                      {-2.7f + i * 0.6f, -2.35f}}),
                   Color::hex(0xfff8ee));
    });
    // One circle under each stripe: radius 0.3 and spacing 0.6 make neighbours just touch, from
    // -2.4 to 2.4. The clip keeps only their lower halves, which form the scallops. They hang down
    // to -2.05, over the tops of the window and the door, so the hem has to be drawn after both.
    Path hem;
    for (int i = 0; i < 9; ++i)
        hem.addCircle({-2.4f + static_cast<float>(i) * 0.6f, -2.35f}, 0.3f);
    style::inside(c, Path().addRect(-2.7f, -2.35f, 5.4f, 0.3f), [&] { c.fill(hem, awning.shade(-0.1f)); });
}

void hydrant(Raster& c) {
    const Color red = Color::hex(0xe0412f);
    // Each corner is given as x, y and a rounding radius; the large 0.12 at the top makes the
    // dome.
    Path body = style::rounded({{-0.2f, 0, 0.02f},
                                {-0.17f, -0.62f, 0.05f},
                                {0, -0.78f, 0.12f},
                                {0.17f, -0.62f, 0.05f},
                                {0.2f, 0, 0.02f}});
    style::outlined(c, body, Paint::linear({-0.2f, 0}, {0.2f, 0}, red.shade(0.25f), red.shade(-0.3f)), 0.03f);
    Path nozzles = Path().addRoundedRect(-0.3f, -0.5f, 0.6f, 0.14f, 0.05f);
    style::outlined(c, nozzles, red.shade(-0.1f), 0.025f);
    // Drawn over the body, so it covers the body's lower edge.
    Path foot = Path().addRoundedRect(-0.26f, -0.1f, 0.52f, 0.1f, 0.03f);
    style::outlined(c, foot, red.shade(-0.35f), 0.025f);
}

void bench(Raster& c) {
    const Color wood = Color::hex(0x3f8f5a);
    for (float x : {-0.7f, 0.62f}) {
        style::outlined(c, Path().addRect(x, -0.45f, 0.08f, 0.45f), Color::hex(0x3a3f4a), 0.02f);
    }
    // The first slat is the seat and the other two are the back. The seat reaches from -0.5 to
    // -0.39 and so covers the tops of the legs, which end at -0.45.
    for (float y : {-0.5f, -0.78f, -0.95f}) {
        Path slat = Path().addRoundedRect(-0.85f, y, 1.7f, 0.11f, 0.03f);
        style::outlined(c, slat, Paint::linear({0, y}, {0, y + 0.11f}, wood.shade(0.2f), wood.shade(-0.2f)),
                        0.02f);
    }
    // The uprights come after the slats and pass in front of them, from the top slat down to the
    // seat.
    style::outlined(c, Path().addRect(-0.6f, -0.95f, 0.06f, 0.5f), Color::hex(0x3a3f4a), 0.02f);
    style::outlined(c, Path().addRect(0.54f, -0.95f, 0.06f, 0.5f), Color::hex(0x3a3f4a), 0.02f);
}

// Width, height and where the drawing's origin lies in the picture. The shop's frame spans x from
// -2.8 to 2.8 and y from -4.34 to 0.06, which leaves room for the awning (2.7 to each side) and
// the cornice (up to -4.25) with their outlines. A prop that grows needs a larger frame.
constexpr Frame kShopFront{5.6f, 4.4f, {2.8f, 4.34f}};
constexpr Frame kHydrant{0.7f, 0.92f, {0.35f, 0.86f}};
constexpr Frame kBench{1.9f, 1.1f, {0.95f, 1.04f}};

}  // namespace

void addCityRoad1Scenery(PictureCatalogue& pictures) {
    // A local, so the two ground pictures below capture it by copy: a reference would dangle when
    // a picture is drawn after this function has returned.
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
    pictures.add("ground_city1_edge", groundInfo(), [=] { return groundEdge(city1Ground); });
    pictures.add("road_city1", roadInfo(), [] {
        return cityRoad({Color::hex(0x5a5d66), Color::hex(0x3c3e45), Color::hex(0xf6f6f2),
                         Color::hex(0xc9c7c0), false, 1});
    });
    // The three shops share one frame and one drawing and differ only in wall and awning colour,
    // so a scene can swap one for another without moving it.
    pictures.add("shop_front_red", kShopFront.pivotAtOrigin(), [] {
        return kShopFront.draw([](Raster& c) { shopFront(c, Color::hex(0xc8553d), Color::hex(0x2f7fd0)); });
    });
    pictures.add("shop_front_cream", kShopFront.pivotAtOrigin(), [] {
        return kShopFront.draw([](Raster& c) { shopFront(c, Color::hex(0xf0dcb0), Color::hex(0xe0412f)); });
    });
    pictures.add("shop_front_teal", kShopFront.pivotAtOrigin(), [] {
        return kShopFront.draw([](Raster& c) { shopFront(c, Color::hex(0x5fb3a8), Color::hex(0xf2b33a)); });
    });
    pictures.add("hydrant", kHydrant.pivotAtOrigin(), [] { return kHydrant.draw(hydrant); });
    pictures.add("bench", kBench.pivotAtOrigin(), [] { return kBench.draw(bench); });
}

}  // namespace hillrace::art
