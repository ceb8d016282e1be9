// City Road 2, the Harbour Road: brick works and warehouses at sunset, chimneys smoking, yellow lane
// lines; the bay in front of them with a suspension bridge and boats on the glittering water, and
// shipping containers and bollards along the quay.

#include "game/art/picture_families.h"
#include "game/art/scenery_kit.h"
#include "game/art/scenery_props.h"

#include <cmath>
#include <vector>

namespace hillrace::art {

using namespace hr::art;
using namespace scenery;

namespace {

using style::kInk;

// What runs along the foot of the near layer, so the layer stands on a solid edge.
void streetFront(Raster& c) {
    const float w = kLayerWidth, h = kNearHeight;
    // A wall 34 pixels high with a coping 8 high on top. The coping ends at h - 32, two pixels
    // below the wall's upper edge, so no gap shows between them.
    brickWall(c, 0, h - 34, w, 34, Color::hex(0x9a4330), Color::hex(0x5e2a22), 77);
    c.fill(Path().addRect(0, h - 40, w, 8), Color::hex(0x4a2a33));
}

Bitmap farCity2() {
    Raster c(kLayerWidth, kFarHeight);
    // The low sun behind the works.
    c.fill(Path().addCircle({1000, 380}, 250),
           Paint::radial({1000, 380}, 250, Color::hex(0xffd36b, 0.7f), Color::hex(0xff8a4a, 0)));
    // The disc lies over a glow that fades to nothing at its rim. The gradient's ends, 275 and
    // 485, are the disc's top and bottom (380 ± 105) and have to move with it.
    c.fill(Path().addCircle({1000, 380}, 105),
           Paint::linear({0, 275}, {0, 485}, Color::hex(0xfff0a8), Color::hex(0xff9a3a)));
    // All the rolls are made here, before wrapped is called. Its callback only paints finished
    // paths, so repeated runs of it would show the same works.
    Dice dice(31);
    Path works, smoke;
    std::vector<std::pair<float, float>> stacks;
    float x = -60;
    while (x < kLayerWidth - 60) {
        float w = dice.range(120, 260);
        // Keeps the last building from ending beyond kLayerWidth - 40. The first one starts at
        // -60, which is kLayerWidth - 60 one layer further on, so the row closes with an overlap
        // of at most 20 pixels. A building starting 160 before the layer's end, for example, is
        // cut to 160 - 60 + 20 = 120.
        w = std::min(w, kLayerWidth - 60 - x + 20);
        float top = kFarHeight - dice.range(110, 230);
        if (dice.chance(0.5f)) {
            // Sawtooth roof of a shed.
            int teeth = std::max(2, static_cast<int>(w / 50));
            Path shed;
            shed.moveTo({x, kFarHeight + 10});
            shed.lineTo({x, top});
            // Each tooth slopes up by 30 over its width and then drops straight down. A shed 200
            // wide gets four teeth of 50, one 120 wide gets two of 60, and a narrow one left by
            // the limit above still gets two.
            for (int i = 0; i < teeth; ++i) {
                float tx = x + w * static_cast<float>(i) / static_cast<float>(teeth);
                shed.lineTo({tx + w / static_cast<float>(teeth), top - 30});
                shed.lineTo({tx + w / static_cast<float>(teeth), top});
            }
            shed.lineTo({x + w, kFarHeight + 10});
            works.append(shed.close());
        } else {
            works.addRect(x, top, w, kFarHeight - top + 10);
        }
        if (dice.chance(0.7f)) {
            // A chimney that tapers from 24 wide to 16. Its foot is sunk 5 pixels below the roof
            // line, so it joins flat and sawtooth roofs without a gap.
            float sx = x + dice.range(0.2f, 0.8f) * w, sh = dice.range(90, 180);
            works.addPolygon(
                {{sx - 12, top + 5}, {sx - 8, top - sh}, {sx + 8, top - sh}, {sx + 12, top + 5}});
            // The mouth of the chimney, where its smoke starts below.
            stacks.push_back({sx, top - sh});
        }
        x += w + dice.range(0, 40);
    }
    // Five puffs per chimney drift to the right as they rise and swell. The first has radius 12
    // and sits 12 above the mouth; the last has radius 40 and sits 84 above and about 88 to the
    // right.
    for (auto [sx, sy] : stacks)
        for (int i = 0; i < 5; ++i)
            smoke.addCircle(
                {sx + static_cast<float>(i) * 22 + dice.range(-6, 6), sy - 12 - static_cast<float>(i) * 18},
                12 + static_cast<float>(i) * 7);
    style::wrapped(c, kLayerWidth, [&] {
        // One fill for all the puffs, so the colour does not build up where they overlap. It comes
        // before the works, which puts the chimneys in front of their smoke.
        c.fill(smoke, Color::hex(0xc98a9a, 0.35f));
        c.fill(works, Color::hex(0x6d3756));
        // A crane over the works.
        Path crane;
        // Three lines in the colour of the works: the mast with its long arm, the short arm with
        // the stays over the peak at y = 200, and the cable hanging from the arm at x = 820.
        crane.addPolyline({{600, kFarHeight}, {600, 250}, {860, 250}});
        crane.addPolyline({{450, 250}, {600, 250}, {600, 200}, {860, 250}});
        crane.addPolyline({{820, 250}, {820, 330}});
        c.stroke(crane, 6, Color::hex(0x6d3756));
    });
    // A solid strip along the foot, since the buildings may stand up to 40 pixels apart.
    c.fill(Path().addRect(0, kFarHeight - 30, kLayerWidth, 30), Color::hex(0x6d3756));
    return c.takeBitmap();
}

Bitmap nearCity2() {
    Raster c(kLayerWidth, kNearHeight);
    std::vector<Building> buildings = layoutSkyline({41, 130, 280, 160, 260, 18}, kNearHeight);
    const Color bricks[] = {Color::hex(0xa9482f), Color::hex(0x8f3b2a), Color::hex(0xb8613b)};
    style::wrapped(c, kLayerWidth, [&] {
        // Seeded inside the callback, so each run of it repeats the same choices. Below, the
        // number of rolls depends on the windows, so a change to their grid also changes the
        // buildings that follow.
        Dice dice(42);
        for (const Building& b : buildings) {
            Color base = bricks[dice.below(3)];
            if (dice.chance(0.45f)) {
                float sx = b.x + dice.range(0.15f, 0.7f) * b.width;
                // Reaches 2 pixels below the roof line, where the building's wall, drawn later,
                // covers its foot. The outline is stroked before the bricks, which hide its inner
                // half.
                Path stack = Path().addRect(sx, b.top - 110, 26, 112);
                c.stroke(stack, 3, kInk);
                brickWall(c, sx, b.top - 110, 26, 112, base.shade(-0.1f), Color::hex(0x5e2a22), 3);
                c.fill(Path().addRect(sx - 4, b.top - 114, 34, 10), Color::hex(0x3a2230));
            }
            Path block = Path().addRect(b.x, b.top, b.width, kNearHeight - b.top + 10);
            c.stroke(block, 3, kInk);
            // The last argument changes with the building's position, unlike the fixed 3 of the
            // chimneys. The sign is dropped first because converting a negative float to an
            // unsigned integer is undefined.
            brickWall(c, b.x, b.top, b.width, kNearHeight - b.top + 10, base, Color::hex(0x6b2f25),
                      7 + static_cast<uint32_t>(std::abs(b.x)));
            // Sunset light on the right-hand walls.
            style::paintInside(c, block,
                               Paint::linear({b.x, 0}, {b.x + b.width, 0}, Color::black(0.25f),
                                             Color::hex(0xffa060, 0.22f)));
            c.fill(Path().addRect(b.x - 5, b.top - 8, b.width + 10, 12), Color::hex(0x4a2a33));
            // Columns of about 44 pixels between margins of 15. A building 130 wide has 100 / 44 =
            // 2 columns of 50 each. The lower limit of 1 keeps the next line from dividing by zero
            // on a building narrower than 74.
            int cols = std::max(1, static_cast<int>((b.width - 30) / 44));
            float cellW = (b.width - 30) / static_cast<float>(cols);
            Path lit, dark, sills;
            // A window ends 44 below y and its sill 49 below, so a row starts only where all of it
            // fits above the foot of the layer.
            for (float y = b.top + 26; y + 50 < kNearHeight; y += 64) {
                for (int i = 0; i < cols; ++i) {
                    // The window takes the middle 64% of its cell, with 18% free on either side:
                    // in a cell of 50 it starts 9 in and is 32 wide.
                    float wx = b.x + 15 + static_cast<float>(i) * cellW + cellW * 0.18f, ww = cellW * 0.64f;
                    // An arched window: up the left side, over a half circle from 180 to 360
                    // degrees, and down the right. The radius is half the width, so the crown just
                    // touches y.
                    Path w;
                    w.moveTo({wx, y + 44});
                    w.lineTo({wx, y + ww / 2});
                    w.arc({wx + ww / 2, y + ww / 2}, ww / 2, 180, 360);
                    w.lineTo({wx + ww, y + 44});
                    w.close();
                    (dice.chance(0.35f) ? lit : dark).append(w);
                    sills.addRect(wx - 3, y + 44, ww + 6, 5);
                }
            }
            c.stroke(dark, 3, Color::hex(0xe8d2b0));
            c.fill(dark, Color::hex(0x3b2a3a));
            c.stroke(lit, 3, Color::hex(0xe8d2b0));
            c.fill(lit, Paint::linear({0, 0}, {0, kNearHeight}, Color::hex(0xffd27a), Color::hex(0xff9a3a)));
            c.fill(sills, Color::hex(0xe8d2b0));
            // Water tower on stilts.
            if (dice.chance(0.35f)) {
                // The legs lean inwards, from 50 apart on the roof to 30 apart under the tank.
                // This comes after the wall and the coping, so the feet stand in front of them.
                float tx = b.x + dice.range(0.2f, 0.6f) * b.width;
                c.stroke(Path()
                             .addPolyline({{tx, b.top}, {tx + 10, b.top - 40}})
                             .addPolyline({{tx + 50, b.top}, {tx + 40, b.top - 40}}),
                         4, Color::hex(0x3a2230));
                Path tank = style::rounded({{tx, b.top - 40, 4},
                                            {tx, b.top - 84, 4},
                                            {tx + 25, b.top - 100, 4},
                                            {tx + 50, b.top - 84, 4},
                                            {tx + 50, b.top - 40, 4}});
                style::outlined(c, tank, Color::hex(0x8a5a3a), 1.5f);
            }
        }
    });
    // After the buildings, so that the wall covers their feet.
    streetFront(c);
    return c.takeBitmap();
}

// The bay between the works and the quay: a suspension bridge across it, boats, and the sunset
// glittering on the water.
Bitmap bayCity2() {
    constexpr int kBayHeight = 256;
    Raster c(kLayerWidth, kBayHeight);
    const float w = kLayerWidth, water = 120;
    // The water starts at y = 120; above it only the bridge is painted.
    c.fill(Path().addRect(0, water, w, kBayHeight - water),
           Paint::linear({0, water}, {0, kBayHeight}, Color::hex(0x6a4f8f), Color::hex(0x2f3f6f)));
    Dice dice(47);
    Path glitter;
    for (int i = 0; i < 70; ++i) {
        // The glints get shorter towards the viewer: full length at the far edge, half at y = 220,
        // and still 0.35 of it at the lowest y of 250, so the length stays positive. A taller bay
        // would need a larger divisor than 200.
        float y = dice.range(water + 4, kBayHeight - 6), len = dice.range(10, 40) * (1 - (y - water) / 200);
        glitter.addRoundedRect(dice.range(0, w), y, len, 2.5f, 1.2f);
    }
    style::wrapped(c, w, [&] {
        c.fill(glitter, Color::hex(0xffc27a, 0.7f));
        // The bridge: two towers, the deck and the sagging main cable with its hangers.
        const Color steel = Color::hex(0x3a2a4a);
        const float deck = 92, left = 300, right = 1000;
        // The deck runs 20 pixels past both ends of the layer, so the bridge carries on across the
        // seam.
        c.fill(Path().addRect(-20, deck, w + 40, 8), steel);
        for (float x : {left, right}) {
            c.fill(Path().addRect(x - 9, 8, 18, water - 8), steel);
            c.fill(Path().addRect(x - 14, 30, 28, 6).addRect(x - 14, 62, 28, 6), steel);
        }
        Path cable;
        // The side spans rise from the deck 300 outside each tower to the tower tops at y = 12.
        // The middle span's control point lies at deck + 50 = 142, but the curve goes only half as
        // far: its lowest point is (12 + 142) / 2 = 77, which is 15 above the deck.
        cable.moveTo({left - 300, deck});
        cable.quadTo({left - 120, 30}, {left, 12});
        cable.quadTo({(left + right) / 2, deck + 50}, {right, 12});
        cable.quadTo({right + 120, 30}, {right + 300, deck});
        c.stroke(cable, 3, steel);
        Path hangers;
        for (float x = left + 25; x < right; x += 25) {
            // The control point lies midway between the towers, so x grows evenly along the curve
            // and t follows directly from it.
            float t = (x - left) / (right - left);
            // The height of the middle span at t, written out from the same 12 and deck + 50, so a
            // change to the cable has to be made here too. The factor 0.95 starts the hangers
            // slightly high, at 73.75 instead of 77 in the middle, so that no gap shows under the
            // cable.
            float y = 12 + (deck + 50 - 12) * 2 * t * (1 - t) * 0.95f;
            hangers.addPolyline({{x, y}, {x, deck}});
        }
        c.stroke(hangers, 1.2f, steel.withAlpha(0.8f));
        // Boats on the water.
        for (float bx : {140.0f, 640.0f, 1250.0f}) {
            // Drawn after the bridge, so the boats pass in front of it. The cabin's lower edge
            // meets the hull's upper edge at water + 18.
            Path hull = Path().addPolygon(
                {{bx - 40, water + 18}, {bx + 46, water + 18}, {bx + 34, water + 32}, {bx - 30, water + 32}});
            style::outlined(c, hull, Color::hex(0xe8e0d0), 1.5f);
            style::outlined(c, Path().addRect(bx - 14, water + 6, 30, 12), Color::hex(0xd9534a), 1.5f);
        }
    });
    // The bright line of the horizon, painted last over the water's upper edge.
    c.fill(Path().addRect(0, water, w, 3), Color::hex(0xffd08a, 0.8f));
    return c.takeBitmap();
}

// A shipping container on the quay: corrugated sides, the doors' bars and a stencilled band.
void container(Raster& c, Color paint) {
    Path box = Path().addRect(-3.0f, -2.6f, 6.0f, 2.6f);
    style::outlined(c, box, Paint::linear({0, -2.6f}, {0, 0}, paint.shade(0.15f), paint.shade(-0.2f)), 0.05f);
    style::inside(c, box, [&] {
        // Ribs 0.1 wide every 0.3 metres; the last starts near 2.9 and ends at the box's right
        // edge.
        for (float x = -2.8f; x < 3.0f; x += 0.3f)
            c.fill(Path().addRect(x, -2.6f, 0.1f, 2.6f), paint.shade(-0.25f).withAlpha(0.6f));
        c.fill(Path().addRect(-3.0f, -2.6f, 6.0f, 0.16f), paint.shade(-0.35f));
        c.fill(Path().addRect(-3.0f, -0.16f, 6.0f, 0.16f), paint.shade(-0.35f));
        // Only 35% white, so the ribs painted before it still show through the band.
        c.fill(Path().addRect(-1.4f, -1.6f, 2.8f, 0.45f), Color::white(0.35f));
    });
}

void bollard(Raster& c) {
    // The head is 0.24 to each side and the neck under it 0.14, which gives the lip that holds a
    // rope.
    Path post = style::rounded({{-0.16f, 0, 0.02f},
                                {-0.14f, -0.5f, 0.04f},
                                {-0.24f, -0.6f, 0.06f},
                                {0.24f, -0.6f, 0.06f},
                                {0.14f, -0.5f, 0.04f},
                                {0.16f, 0, 0.02f}});
    style::outlined(c, post, Paint::linear({-0.2f, 0}, {0.2f, 0}, Color::hex(0x4a5060), Color::hex(0x22252e)),
                    0.03f);
    // A mooring rope leading off to the left. It reaches x = -0.6, far beyond the post, and is the
    // reason the bollard's frame is 1.4 wide.
    c.stroke(Path().addPolyline({{-0.6f, -0.05f}, {-0.18f, -0.42f}}), 0.06f, Color::hex(0xd9c08a));
}

// The origin lies 2.8 below the top of the picture, so 0.2 is left above the box and 0.15 below
// the ground line for the outline.
constexpr style::Frame kContainer{6.4f, 2.95f, {3.2f, 2.8f}};
constexpr style::Frame kBollard{1.4f, 0.72f, {0.7f, 0.66f}};

}  // namespace

void addCityRoad2Scenery(PictureCatalogue& pictures) {
    // Captured by copy in the two ground pictures, because it is gone once this function returns.
    const GroundLook city2Ground{Color::hex(0x6a3526),
                                 Color::hex(0x955238),
                                 Color::hex(0xb87456),
                                 Color::hex(0xb0583c),
                                 40,
                                 5,
                                 14,
                                 3,
                                 0.3f};
    pictures.add("sky_city2", backgroundInfo(true), [] {
        return sky({{0, Color::hex(0x3b2a6b)},
                    {0.35f, Color::hex(0x8a3f86)},
                    {0.7f, Color::hex(0xf06a6a)},
                    {0.88f, Color::hex(0xff9f4a)},
                    {1, Color::hex(0xffd27a)}});
    });
    pictures.add("far_city2", backgroundInfo(true), farCity2);
    pictures.add("near_city2", backgroundInfo(true), nearCity2);
    pictures.add("ground_city2", groundInfo(), [=] { return ground(city2Ground); });
    pictures.add("ground_city2_edge", groundInfo(), [=] { return groundEdge(city2Ground); });
    pictures.add("road_city2", roadInfo(), [] {
        return cityRoad({Color::hex(0x5e5556), Color::hex(0x3e3638), Color::hex(0xffc21f),
                         Color::hex(0xb9a08f), false, 2});
    });
    pictures.add("bay_city2", backgroundInfo(true), bayCity2);
    // The containers differ only in paint; sharing a frame gives them the same size and pivot.
    pictures.add("container_red", kContainer.pivotAtOrigin(),
                 [] { return kContainer.draw([](Raster& c) { container(c, Color::hex(0xc8453a)); }); });
    pictures.add("container_blue", kContainer.pivotAtOrigin(),
                 [] { return kContainer.draw([](Raster& c) { container(c, Color::hex(0x2f6fb0)); }); });
    pictures.add("container_green", kContainer.pivotAtOrigin(),
                 [] { return kContainer.draw([](Raster& c) { container(c, Color::hex(0x3f8f5a)); }); });
    pictures.add("bollard", kBollard.pivotAtOrigin(), [] { return kBollard.draw(bollard); });
}

}  // namespace hillrace::art
