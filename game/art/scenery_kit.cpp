/*
 * Draws the pieces that road scenery is assembled from: sky gradients, ridges, skylines, brick,
 * earth and asphalt. Functions returning a Bitmap paint their own Raster from back to front and
 * hand it over with takeBitmap; the others that draw add to a Raster or Path, the caller's or a
 * new one. Tiling rests on waves with whole cycles, noise periods that fit the tile, and repeating
 * shapes that cross a seam. Random choices start from seeds passed in, so the order of rolls
 * decides the picture, and an extra roll changes what that Dice yields afterwards. Y grows
 * downwards.
 */
#include "game/art/scenery_kit.h"

#include <cmath>
#include <memory>

#include "platform/render/art/noise.h"

namespace hillrace::art::scenery {

using namespace hr::art;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

SpriteInfo backgroundInfo(bool tileable) {
    SpriteInfo info;
    info.pixelsPerUnit = kBackgroundPixelsPerMetre;
    info.pivotY = 0;
    info.tileable = tileable;
    return info;
}

SpriteInfo groundInfo() {
    SpriteInfo info;
    info.tileable = true;
    return info;
}

SpriteInfo roadInfo() {
    SpriteInfo info;
    // The surface is 12 px from the top of a 72 px band, while the pivot counts from the bottom: 1
    // - 12 / 72 = 0.833. Without the cast, integer division would give 0.
    info.pivotY = 1 - static_cast<float>(kRoadSurface) / kRoadHeight;
    info.tileable = true;
    return info;
}

Bitmap sky(std::vector<ColorStop> stops) {
    Raster c(kSkyWidth, kSkyHeight);
    c.fill(Path().addRect(0, 0, kSkyWidth, kSkyHeight),
           Paint::linear({0, 0}, {0, kSkyHeight}, std::move(stops)));
    return c.takeBitmap();
}

float ridgeY(float x, float base, std::initializer_list<Wave> waves) {
    float y = base;
    // A wave of 3 cycles repeats every 512 px, so x = 0 and x = kLayerWidth get the same height. A
    // positive term lowers the ridge.
    for (const Wave& w : waves)
        y += w.amplitude * std::sin(2 * kPi * static_cast<float>(w.cycles) * x / kLayerWidth + w.phase);
    return y;
}

Path ridge(float base, std::initializer_list<Wave> waves, float bottom) {
    Path p;
    // The step has to divide kLayerWidth: 1536 / 4 = 384 puts the last point exactly on the right
    // edge.
    for (int x = 0; x <= kLayerWidth; x += 4)
        p.lineTo({static_cast<float>(x), ridgeY(static_cast<float>(x), base, waves)});
    p.lineTo({kLayerWidth, bottom});
    p.lineTo({0, bottom});
    return p.close();
}

void fillRidge(Raster& c, float base, std::initializer_list<Wave> waves, Color top, Color haze,
               float height) {
    Path shape = ridge(base, waves, height);
    // The height reached if all the peaks coincided: base 300 with amplitudes 40 and -15 gives
    // 245. The real crest may be lower and then starts partway into the gradient.
    float highest = base;
    for (const Wave& w : waves)
        highest -= std::abs(w.amplitude);
    c.fill(shape, Paint::linear({0, highest}, {0, height}, top, haze));
    Path rim;
    // An open line, so the sides and foot get no rim. The 1.5 px shift keeps the stroke's 1.25 px
    // half width below a level crest.
    for (int x = 0; x <= kLayerWidth; x += 4)
        rim.lineTo({static_cast<float>(x), ridgeY(static_cast<float>(x), base, waves) + 1.5f});
    c.stroke(rim, 2.5f, top.shade(0.3f).withAlpha(0.8f));
}

void placeProp(Raster& c, float x, float y, float pixelsPerMetre, const std::function<void(Raster&)>& prop) {
    style::wrapped(c, kLayerWidth, [&] {
        // Translating before scaling keeps x and y in layer pixels and the prop's own drawing in
        // metres. Saving and restoring inside the callback lets each run start from the same
        // transform.
        c.save();
        c.translate(x, y);
        c.scale(pixelsPerMetre);
        prop(c);
        c.restore();
    });
}

std::vector<Building> layoutSkyline(const Skyline& s, float ground) {
    Dice dice(s.seed);
    std::vector<Building> out;
    float x = -s.maxWidth * 0.4f;
    while (x < kLayerWidth - s.maxWidth * 0.4f) {
        float w = dice.range(s.minWidth, s.maxWidth);
        // Cuts the last building so that it overlaps the wrapped copy of the first by at most 0.1
        // * maxWidth. With maxWidth 100 the first starts at -40, its copy at 1496, and no building
        // ends beyond 1506. The loop condition keeps the cut width positive.
        w = std::min(w, kLayerWidth - s.maxWidth * 0.4f - x + s.maxWidth * 0.1f);
        out.push_back({x, w, ground - dice.range(s.minHeight, s.maxHeight), dice.below(4)});
        x += w + dice.range(0, s.gap);
    }
    return out;
}

void windowsGrid(Path& lit, Path& dark, const Building& b, float ground, float cellW, float cellH,
                 float margin, Dice& dice, float litShare) {
    // Whole columns only, centred: a width of 90 with margin 8 and cells of 14 holds 5, which take
    // 70 px and leave 10 on each side. A very narrow building still gets one.
    int cols = std::max(1, static_cast<int>((b.width - 2 * margin) / cellW));
    float used = static_cast<float>(cols) * cellW;
    float left = b.x + (b.width - used) / 2;
    for (float y = b.top + margin * 1.5f; y + cellH < ground - 4; y += cellH) {
        for (int i = 0; i < cols; ++i) {
            // Each window costs one roll, so a building's size also shifts the pattern of later
            // ones sharing the Dice.
            Path& target = dice.chance(litShare) ? lit : dark;
            target.addRect(left + static_cast<float>(i) * cellW + cellW * 0.2f, y + cellH * 0.18f,
                           cellW * 0.6f, cellH * 0.58f);
        }
    }
}

// The walls run down to kFarHeight * 2, past the layer's bottom edge, so no building shows its
// foot.
Path roofline(const Building& b, float spire) {
    Path p;
    float l = b.x, r = b.x + b.width;
    switch (b.kind) {
        case 0:
            p.addRect(l, b.top, b.width, kFarHeight * 2);
            break;
        case 1:
            p.addPolygon({{l, kFarHeight * 2},
                          {l, b.top},
                          {l + b.width * 0.2f, b.top},
                          {l + b.width * 0.2f, b.top - 18},
                          {r - b.width * 0.2f, b.top - 18},
                          {r - b.width * 0.2f, b.top},
                          {r, b.top},
                          {r, kFarHeight * 2}});
            break;
        case 2:
            p.addPolygon({{l, kFarHeight * 2}, {l, b.top + 20}, {r, b.top - 10}, {r, kFarHeight * 2}});
            break;
        default:
            p.addRect(l, b.top, b.width, kFarHeight * 2);
            // The mast reaches 2 px into the box, so no gap can open between them.
            p.addRect(l + b.width / 2 - 2, b.top - spire, 4, spire + 2);
            break;
    }
    return p;
}

void brickWall(Raster& c, float x, float y, float w, float h, Color base, Color mortar, uint32_t seed) {
    const float bh = 9, bw = 22;
    Noise tone(seed);
    c.fill(Path().addRect(x, y, w, h), mortar);
    Path tones[3];
    float top = std::floor(y);
    for (int course = 0; top + static_cast<float>(course) * bh < y + h; ++course) {
        float by = top + static_cast<float>(course) * bh;
        float offset = course % 2 ? bw / 2 : 0;
        for (int k = -1; std::floor(x) - offset + static_cast<float>(k) * bw < x + w; ++k) {
            float bx = std::floor(x) - offset + static_cast<float>(k) * bw;
            // Each brick gives up 2 px at its left and top to mortar, leaving 20 by 7 px, and is
            // cut at the wall's sides; one with no width left is skipped.
            float left = std::max(bx + 2, x), right = std::min(bx + bw, x + w);
            if (right <= left) continue;
            // The factor 2.999 keeps a noise value of exactly 1 at index 2. Grouping bricks by
            // tone needs just three fills, however large the wall.
            tones[static_cast<int>(tone.cell(k, course) * 2.999f)].addRect(left, std::max(by + 2, y),
                                                                           right - left, bh - 2);
        }
    }
    for (int i = 0; i < 3; ++i)
        c.fill(tones[i], base.shade(0.1f * static_cast<float>(i - 1)));
}

void distantSkyline(Raster& c, const Skyline& s, float ground, Color body, Color windows,
                    uint32_t windowSeed) {
    std::vector<Building> buildings = layoutSkyline(s, ground);
    style::wrapped(c, kLayerWidth, [&] {
        Path all, lit, dark;
        // Made inside the callback so that each run rolls the same windows; otherwise a building
        // across the seam could show different ones on its two sides.
        Dice dice(windowSeed);
        for (const Building& b : buildings) {
            all.append(roofline(b, 50));
            windowsGrid(lit, dark, b, kFarHeight, 14, 18, 8, dice, 0.5f);
        }
        c.fill(all, body);
        c.fill(lit, windows);
    });
}

Bitmap farCity(const Skyline& back, const Skyline& front, Color backColor, Color frontColor, Color windows) {
    Raster c(kLayerWidth, kFarHeight);
    distantSkyline(c, back, kFarHeight, backColor, backColor.shade(0.12f), back.seed + 1);
    distantSkyline(c, front, kFarHeight, frontColor, windows, front.seed + 1);
    c.fill(Path().addRect(0, kFarHeight - 24, kLayerWidth, 24), frontColor);
    return c.takeBitmap();
}

Bitmap ground(const GroundLook& look) {
    Raster c(kGroundSize, kGroundSize);
    const float size = kGroundSize;
    // Both noises repeat with the tile: the coarse one every 8 features of 64 px, the fine one every 64.
    auto coarse = std::make_shared<NoiseTile>(Noise(look.seed, kGroundSize / 64, kGroundSize / 64),
                                              kGroundSize, kGroundSize, 64, 3, 4);
    // The pattern lambda copies what it captures, so shared pointers let copies of the paint share
    // the tiles and keep them alive.
    auto fine = std::make_shared<NoiseTile>(Noise(look.seed + 1, kGroundSize / 8, kGroundSize / 8),
                                            kGroundSize, kGroundSize, 8, 1, 2);
    c.fill(Path().addRect(0, 0, size, size), Paint::pattern([=](Point p) {
               float v = coarse->at(p.x, p.y);
               // Gently bent horizontal layers: a smoothed triangle wave, cheaper than a sine per pixel.
               float phase = p.y / size * 6 + v * 0.6f;
               // The phase gains 6 over the tile's height and only its fraction counts, so the
               // layers meet at the seam. A fraction of 0 gives 1, 0.25 gives 0.5, and 0.5 gives
               // 0.
               float tri = std::abs(2 * (phase - static_cast<float>(floorToInt(phase))) - 1);
               float layer = tri * tri * (3 - 2 * tri);
               v = v * (1 - look.strata) + layer * look.strata;
               float speck = fine->at(p.x, p.y);
               Color col = v < 0.5f ? Color::mix(look.dark, look.base, v * 2)
                                    : Color::mix(look.base, look.light, (v - 0.5f) * 2);
               return col.shade((speck - 0.5f) * 0.18f);
           }));
    Dice dice(look.seed + 7);
    for (int i = 0; i < look.stones; ++i) {
        // All rolls for a stone come before the loops over its copies, so the copies are
        // identical.
        float x = dice.range(0, size), y = dice.range(0, size), r = dice.range(look.stoneMin, look.stoneMax);
        float squash = dice.range(0.6f, 0.9f), turn = dice.range(-30, 30);
        Color tone = look.stone.shade(dice.range(-0.2f, 0.2f));
        for (float dx : {-size, 0.0f, size}) {
            for (float dy : {-size, 0.0f, size}) {
                // A stone at x = 505 with r = 12 reaches 517, so its copy at -7 is drawn too and
                // continues it on the left, while the copy at 1017 is skipped.
                if (x + dx + r < -2 || x + dx - r > size + 2 || y + dy + r < -2 || y + dy - r > size + 2)
                    continue;
                c.save();
                c.translate(x + dx, y + dy);
                c.rotate(turn);
                Path stone = style::rounded({{-r, 0, r * 0.5f},
                                             {-r * 0.4f, -r * squash, r * 0.5f},
                                             {r * 0.6f, -r * squash * 0.8f, r * 0.5f},
                                             {r, r * 0.1f, r * 0.5f},
                                             {r * 0.2f, r * squash, r * 0.5f},
                                             {-r * 0.7f, r * squash * 0.7f, r * 0.5f}});
                c.fill(Path().addEllipse({r * 0.15f, r * 0.25f}, r * 1.05f, r * squash), Color::black(0.25f));
                c.stroke(stone, 2.0f, tone.shade(-0.5f));
                c.fill(stone, Paint::linear({0, -r}, {0, r}, tone.shade(0.25f), tone.shade(-0.25f)));
                c.fill(Path().addEllipse({-r * 0.3f, -r * squash * 0.45f}, r * 0.35f, r * squash * 0.2f),
                       Color::white(0.3f));
                c.restore();
            }
        }
    }
    return c.takeBitmap();
}

Bitmap groundEdge(const GroundLook& look) {
    const float w = kGroundSize, h = kGroundEdgeHeight;
    Raster c(kGroundSize, kGroundEdgeHeight);
    Color shadow = look.dark.shade(-0.45f);
    c.fill(Path().addRect(0, 0, w, h), Paint::linear({0, 0}, {0, h},
                                                     {{0, shadow.withAlpha(0.85f)},
                                                      {0.35f, look.dark.shade(-0.2f).withAlpha(0.55f)},
                                                      {1, look.dark.withAlpha(0)}}));
    Dice dice(look.seed + 11);
    // A ragged lower rim of the darker band, so it does not end in a ruled line.
    Path rim;
    rim.moveTo({0, 0});
    // The rim lies around 0.3 * 128 = 38 px deep, and the sine and the jitter together move it by
    // at most 10 px.
    for (float x = 0; x <= w; x += 16)
        rim.lineTo({x, h * 0.3f + 6 * std::sin(x / w * 2 * kPi * 5) + dice.range(-4, 4)});
    rim.lineTo({w, 0});
    c.fill(rim.close(), shadow.withAlpha(0.35f));
    style::wrapped(c, w, [&] {
        Dice roots(look.seed + 13);
        for (int i = 0; i < look.roots; ++i) {
            float x = roots.range(0, w), length = roots.range(h * 0.35f, h * 0.9f);
            float sway = roots.range(-40, 40);
            Color tone = look.dark.shade(roots.range(-0.6f, -0.35f));
            Path root;
            root.moveTo({x, 0});
            root.cubicTo({x + sway * 0.2f, length * 0.35f}, {x + sway, length * 0.6f},
                         {x + sway * 0.7f, length});
            c.stroke(root, roots.range(2.5f, 4.5f), tone);
            Path branch;
            float at = length * roots.range(0.3f, 0.6f);
            branch.moveTo({x + sway * 0.3f, at});
            branch.quadTo({x + sway * 0.3f + roots.range(-30, 30), at + 12},
                          {x + sway * 0.3f + roots.range(-40, 40), at + roots.range(18, 40)});
            c.stroke(branch, 1.6f, tone);
        }
        // Pebbles have their own Dice, so changing the number of roots does not move them. Like
        // the roots' Dice, it starts afresh in each run.
        Dice pebbles(look.seed + 17);
        for (int i = 0; i < 18; ++i) {
            float x = pebbles.range(0, w), y = pebbles.range(h * 0.08f, h * 0.55f),
                  r = pebbles.range(2.5f, 6.0f);
            Color tone = look.stone.shade(pebbles.range(-0.45f, -0.15f));
            c.fill(Path().addEllipse({x, y}, r, r * 0.7f), tone);
            c.fill(Path().addEllipse({x - r * 0.3f, y - r * 0.25f}, r * 0.35f, r * 0.2f),
                   Color::white(0.25f));
        }
    });
    return c.takeBitmap();
}

Bitmap cityRoad(const RoadLook& look) {
    Raster c(kRoadWidth, kRoadHeight);
    const float w = kRoadWidth, s = kRoadSurface, bottom = kRoadHeight - 12;
    // The pattern samples one cell per 4 px, and 512 / 4 = 128 cells is the horizontal period, so
    // the grit repeats along the road.
    Noise grit(look.seed, kRoadWidth / 4, 16);
    c.fill(Path().addRect(0, s, w, bottom - s), Paint::pattern([=](Point p) {
               float g = grit.value(p.x / 4, p.y / 4);
               return Color::mix(look.top, look.bottom, (p.y - s) / (bottom - s)).shade((g - 0.5f) * 0.22f);
           }));
    c.fill(Path().addRect(0, s, w, 4), look.top.shade(0.25f));
    Path dashes;
    // Four dashes per tile, the last from 400 to 484. The 28 px after it and the 16 px before the
    // next tile's first dash add up to the same 44 px gap as elsewhere.
    for (float x = 16; x < w; x += 128)
        dashes.addRoundedRect(x, s + 20, 84, 6, 2);
    c.fill(dashes, look.marking);
    if (look.reflectors) {
        // The first reflector sits at 122, the middle of the gap from 100 to 144.
        for (float x = 122; x < w; x += 128) {
            c.fill(Path().addCircle({x, s + 23}, 7),
                   Paint::radial({x, s + 23}, 7, Color::hex(0xffe07a, 0.6f), Color::hex(0xffe07a, 0)));
            c.fill(Path().addRoundedRect(x - 4, s + 20, 8, 6, 2), Color::hex(0xfff3b0));
        }
    }
    Path kerb = Path().addRect(0, bottom, w, kRoadHeight - bottom);
    c.fill(kerb, Paint::linear({0, bottom}, {0, kRoadHeight}, look.kerb, look.kerb.shade(-0.3f)));
    Path joints;
    for (float x = 60; x < w; x += 128)
        joints.addRect(x, bottom, 2, kRoadHeight - bottom);
    c.fill(joints, Color::black(0.35f));
    c.fill(Path().addRect(0, bottom, w, 2), Color::black(0.3f));
    return c.takeBitmap();
}

}  // namespace hillrace::art::scenery
