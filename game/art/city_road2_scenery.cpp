// City Road 2: brick works and warehouses at sunset, chimneys smoking, yellow lane lines.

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
    brickWall(c, 0, h - 34, w, 34, Color::hex(0x9a4330), Color::hex(0x5e2a22), 77);
    c.fill(Path().addRect(0, h - 40, w, 8), Color::hex(0x4a2a33));
}

Bitmap farCity2() {
    Raster c(kLayerWidth, kFarHeight);
    // The low sun behind the works.
    c.fill(Path().addCircle({1000, 380}, 250),
           Paint::radial({1000, 380}, 250, Color::hex(0xffd36b, 0.7f), Color::hex(0xff8a4a, 0)));
    c.fill(Path().addCircle({1000, 380}, 105),
           Paint::linear({0, 275}, {0, 485}, Color::hex(0xfff0a8), Color::hex(0xff9a3a)));
    Dice dice(31);
    Path works, smoke;
    std::vector<std::pair<float, float>> stacks;
    float x = -60;
    while (x < kLayerWidth - 60) {
        float w = dice.range(120, 260);
        w = std::min(w, kLayerWidth - 60 - x + 20);
        float top = kFarHeight - dice.range(110, 230);
        if (dice.chance(0.5f)) {
            // Sawtooth roof of a shed.
            int teeth = std::max(2, static_cast<int>(w / 50));
            Path shed;
            shed.moveTo({x, kFarHeight + 10});
            shed.lineTo({x, top});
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
            float sx = x + dice.range(0.2f, 0.8f) * w, sh = dice.range(90, 180);
            works.addPolygon(
                {{sx - 12, top + 5}, {sx - 8, top - sh}, {sx + 8, top - sh}, {sx + 12, top + 5}});
            stacks.push_back({sx, top - sh});
        }
        x += w + dice.range(0, 40);
    }
    for (auto [sx, sy] : stacks)
        for (int i = 0; i < 5; ++i)
            smoke.addCircle(
                {sx + static_cast<float>(i) * 22 + dice.range(-6, 6), sy - 12 - static_cast<float>(i) * 18},
                12 + static_cast<float>(i) * 7);
    style::wrapped(c, kLayerWidth, [&] {
        c.fill(smoke, Color::hex(0xc98a9a, 0.35f));
        c.fill(works, Color::hex(0x6d3756));
        // A crane over the works.
        Path crane;
        crane.addPolyline({{600, kFarHeight}, {600, 250}, {860, 250}});
        crane.addPolyline({{450, 250}, {600, 250}, {600, 200}, {860, 250}});
        crane.addPolyline({{820, 250}, {820, 330}});
        c.stroke(crane, 6, Color::hex(0x6d3756));
    });
    c.fill(Path().addRect(0, kFarHeight - 30, kLayerWidth, 30), Color::hex(0x6d3756));
    return c.takeBitmap();
}

Bitmap nearCity2() {
    Raster c(kLayerWidth, kNearHeight);
    std::vector<Building> buildings = layoutSkyline({41, 130, 280, 160, 260, 18}, kNearHeight);
    const Color bricks[] = {Color::hex(0xa9482f), Color::hex(0x8f3b2a), Color::hex(0xb8613b)};
    style::wrapped(c, kLayerWidth, [&] {
        Dice dice(42);
        for (const Building& b : buildings) {
            Color base = bricks[dice.below(3)];
            if (dice.chance(0.45f)) {
                float sx = b.x + dice.range(0.15f, 0.7f) * b.width;
                Path stack = Path().addRect(sx, b.top - 110, 26, 112);
                c.stroke(stack, 3, kInk);
                brickWall(c, sx, b.top - 110, 26, 112, base.shade(-0.1f), Color::hex(0x5e2a22), 3);
                c.fill(Path().addRect(sx - 4, b.top - 114, 34, 10), Color::hex(0x3a2230));
            }
            Path block = Path().addRect(b.x, b.top, b.width, kNearHeight - b.top + 10);
            c.stroke(block, 3, kInk);
            brickWall(c, b.x, b.top, b.width, kNearHeight - b.top + 10, base, Color::hex(0x6b2f25),
                      7 + static_cast<uint32_t>(std::abs(b.x)));
            // Sunset light on the right-hand walls.
            style::paintInside(c, block,
                               Paint::linear({b.x, 0}, {b.x + b.width, 0}, Color::black(0.25f),
                                             Color::hex(0xffa060, 0.22f)));
            c.fill(Path().addRect(b.x - 5, b.top - 8, b.width + 10, 12), Color::hex(0x4a2a33));
            int cols = std::max(1, static_cast<int>((b.width - 30) / 44));
            float cellW = (b.width - 30) / static_cast<float>(cols);
            Path lit, dark, sills;
            for (float y = b.top + 26; y + 50 < kNearHeight; y += 64) {
                for (int i = 0; i < cols; ++i) {
                    float wx = b.x + 15 + static_cast<float>(i) * cellW + cellW * 0.18f, ww = cellW * 0.64f;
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
    streetFront(c);
    return c.takeBitmap();
}

}  // namespace

void addCityRoad2Scenery(PictureCatalogue& pictures) {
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
    pictures.add("road_city2", roadInfo(), [] {
        return cityRoad({Color::hex(0x5e5556), Color::hex(0x3e3638), Color::hex(0xffc21f),
                         Color::hex(0xb9a08f), false, 2});
    });
}

}  // namespace hillrace::art
