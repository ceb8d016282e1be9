// The Desert Road: a white-hot sky fading to haze, red mesas far off, dunes with saguaro cacti, a sandy
// band of road with wind-blown ripples over orange sandstone, and roadside cacti, dry scrub and bones.

#include "game/art/picture_families.h"
#include "game/art/scenery_kit.h"
#include "game/art/scenery_props.h"

#include <cmath>
#include <numbers>

namespace hillrace::art {

using namespace hr::art;
using namespace scenery;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A saguaro drawn in metres, its foot at the origin: a trunk and up to two arms.
void saguaro(Raster& c, Color skin, float height, bool leftArm, bool rightArm) {
    // Half the trunk's width. It grows more slowly than the height, so small cacti look stouter:
    // about 0.37 at a height of 2.6 and 0.29 at 1.5. It is also the corner radius, which rounds
    // the top into a full dome.
    const float w = 0.22f * height / 3.0f + 0.18f;
    Path body = Path().addRoundedRect(-w, -height, 2 * w, height, w);
    if (leftArm) {
        float y = -height * 0.45f;
        // The arm is a level piece that reaches 0.15 into the trunk, so no gap shows, and an
        // upright one on its outer end. Both end at y + 0.16, which makes the elbow flush. At a
        // height of 2.6 the arm leaves at 1.17 and its tip is at 2.08.
        body.addRoundedRect(-w - 0.55f, y - 0.16f, 0.7f, 0.32f, 0.16f);
        body.addRoundedRect(-w - 0.55f, y - height * 0.35f, 0.32f, height * 0.35f + 0.16f, 0.16f);
    }
    if (rightArm) {
        // The right arm leaves higher and its upright is shorter, so a cactus with both arms isn't
        // symmetrical: at a height of 2.6 it leaves at 1.56 and ends near 2.29.
        float y = -height * 0.6f;
        body.addRoundedRect(w - 0.15f, y - 0.16f, 0.7f, 0.32f, 0.16f);
        body.addRoundedRect(w + 0.23f, y - height * 0.28f, 0.32f, height * 0.28f + 0.16f, 0.16f);
    }
    style::outlined(c, body, Paint::linear({-w, 0}, {w, 0}, skin.shade(0.25f), skin.shade(-0.25f)), 0.04f);
    style::inside(c, body, [&] {
        // Three ribs, at -w/2, 0 and w/2; the extra 0.01 keeps the last one despite rounding. The
        // step can't be zero, as w is at least 0.18 for any height from zero up.
        for (float x = -w * 0.5f; x <= w * 0.5f + 0.01f; x += w * 0.5f)
            c.stroke(Path().addPolyline({{x, -height + 0.1f}, {x, 0}}), 0.025f,
                     skin.shade(-0.4f).withAlpha(0.6f));
    });
}

void cactus(Raster& c) {
    saguaro(c, Color::hex(0x4f9a4a), 2.6f, true, true);
}

void cactusSmall(Raster& c) {
    saguaro(c, Color::hex(0x5aa552), 1.5f, false, true);
}

// Dry scrub: a low tangle of twigs.
void scrub(Raster& c) {
    Dice dice(61);
    Path twigs;
    for (int i = 0; i < 16; ++i) {
        // The angle is measured from straight up, so 0.9 radians lets a twig lean about 52 degrees
        // to either side, and even the shortest, flattest one still rises about 0.22.
        float a = dice.range(-0.9f, 0.9f), len = dice.range(0.35f, 0.75f);
        twigs.addPolyline({{0, 0}, {std::sin(a) * len, -std::cos(a) * len}});
    }
    // The same path is stroked twice, and the wider ink stroke shows as a rim of 0.0125 on each
    // side of the twig.
    c.stroke(twigs, 0.06f, style::kInk);
    c.stroke(twigs, 0.035f, Color::hex(0xa07a48));
    c.fill(Path().addEllipse({0, -0.05f}, 0.45f, 0.08f), Color::hex(0x8a6a3a, 0.6f));
}

// A bleached cattle skull with its horns, lying by the road.
void skull(Raster& c) {
    const Color bone = Color::hex(0xf3ead6);
    Path horns;
    // The horns start inside the outline of the head, which is drawn later and hides their roots.
    horns.moveTo({-0.15f, -0.32f});
    horns.cubicTo({-0.45f, -0.36f}, {-0.6f, -0.5f}, {-0.62f, -0.72f});
    horns.moveTo({0.15f, -0.32f});
    horns.cubicTo({0.45f, -0.36f}, {0.6f, -0.5f}, {0.62f, -0.72f});
    c.stroke(horns, 0.11f, style::kInk);
    c.stroke(horns, 0.07f, bone.shade(-0.1f));
    Path head = style::rounded(
        {{-0.2f, -0.42f, 0.08f}, {0.2f, -0.42f, 0.08f}, {0.12f, -0.02f, 0.06f}, {-0.12f, -0.02f, 0.06f}});
    style::outlined(c, head, bone, 0.03f);
    c.fill(Path().addCircle({-0.08f, -0.3f}, 0.045f).addCircle({0.08f, -0.3f}, 0.045f), style::kInk);
}

Bitmap farDesert() {
    Raster c(kLayerWidth, kFarHeight);
    const float h = kFarHeight;
    // The haze of heat rising off the sand.
    c.fill(Path().addRect(0, 300, kLayerWidth, h - 300),
           Paint::linear({0, 300}, {0, h}, Color::hex(0xfff1cf, 0), Color::hex(0xfff1cf, 0.5f)));
    // Mesas: flat-topped, steep-sided, in two rows of red rock.
    Dice dice(71);
    for (int row = 0; row < 2; ++row) {
        Path mesas;
        float x = 0;
        const Color rock = row == 0 ? Color::hex(0xd9a07a) : Color::hex(0xc4704a);
        // The last mesa may run past the right edge. The whole row is gathered first and then
        // drawn wrapped, so the overhang appears at the left; the dice stay outside the lambda, so
        // running it again can't change the shapes.
        while (x < kLayerWidth) {
            // The top is always above the foot: in the far row it lies at least 180 above the
            // bottom against 120 for the foot, in the near row 110 against 60. The least width,
            // 140, leaves a flat top of 50.
            float w = dice.range(140, 320), top = h - dice.range(row == 0 ? 180 : 110, row == 0 ? 300 : 200);
            float foot = h - (row == 0 ? 120 : 60);
            mesas.addPolygon({{x, foot},
                              {x + 30, top + 20},
                              {x + 45, top},
                              {x + w - 45, top},
                              {x + w - 30, top + 20},
                              {x + w, foot}});
            x += w + dice.range(60, 200);
        }
        style::wrapped(c, kLayerWidth, [&] {
            c.fill(mesas, Paint::linear({0, h - 300}, {0, h}, rock, rock.shade(0.25f)));
            style::inside(c, mesas, [&] {
                // The bands sit at fixed heights of the layer and not of each mesa, so the strata
                // line up from one mesa to the next.
                for (float y = h - 290; y < h; y += 22)
                    c.fill(Path().addRect(0, y, kLayerWidth, 5), rock.shade(-0.18f).withAlpha(0.5f));
            });
        });
    }
    fillRidge(c, 480, {{2, 20, 0.5f}, {5, 10, 1.9f}}, Color::hex(0xe9c38a), Color::hex(0xf6dcae), h);
    return c.takeBitmap();
}

Bitmap nearDesert() {
    Raster c(kLayerWidth, kNearHeight);
    const float h = kNearHeight;
    std::initializer_list<Wave> back = {{2, 40, 0.6f}, {4, 20, 2.1f}};
    // The props, the front fill and the ripples' clip all follow this list with the base 350.
    // Change them together, or plants float and ripples stray off the dune.
    std::initializer_list<Wave> front = {{1, 30, 1.2f}, {3, 36, 0.3f}, {6, 10, 2.0f}};
    fillRidge(c, 250, back, Color::hex(0xf2c27c), Color::hex(0xf7d9a5), h);
    Dice dice(77);
    float x = 60;
    while (x < kLayerWidth) {
        // The foot goes 6 pixels below the crest, and the front dune painted after the loop covers
        // it, so plants seem to grow from behind the crest.
        float y = ridgeY(x, 350, front) + 6;
        float s = dice.range(30, 44);
        if (dice.chance(0.6f)) {
            // The arms are drawn from the dice before the lambda and so are fixed for this plant.
            // Each has a chance of 0.7, which leaves about 9 in 100 with none.
            bool left = dice.chance(0.7f), right = dice.chance(0.7f);
            placeProp(c, x, y, s, [&](Raster& p) { saguaro(p, Color::hex(0x5c9a50), 2.4f, left, right); });
        } else {
            placeProp(c, x, y, s, scrub);
        }
        x += dice.range(110, 260);
    }
    fillRidge(c, 350, front, Color::hex(0xeab16a), Color::hex(0xd99a55), h);
    // Ripples the wind draws on the dunes.
    style::inside(c, ridge(350, front, h), [&] {
        // The lines lie 5 pixels apart from 370 to 475. Each has 24 whole waves across the layer,
        // so its ends meet when the picture repeats, and the added i shifts neighbours out of
        // step.
        for (int i = 0; i < 22; ++i) {
            float y = 370 + static_cast<float>(i) * 5;
            Path ripple;
            ripple.moveTo({0, y});
            for (float rx = 0; rx <= kLayerWidth; rx += 16)
                ripple.lineTo(
                    {rx, y + 3 * std::sin(2 * kPi * 24 * rx / kLayerWidth + static_cast<float>(i))});
            c.stroke(ripple, 1.5f, Color::hex(0xc98a45, 0.35f));
        }
    });
    return c.takeBitmap();
}

// Packed sand along the surface, ripples in it, and a ragged edge into the sandstone below.
Bitmap sandRoad() {
    Raster c(kRoadWidth, kRoadHeight);
    const float w = kRoadWidth, s = kRoadSurface;
    // The lower edge stays between 36 and 52. Both sines make whole numbers of waves over w, 3 and
    // 9, so the edge has the same height at both ends and the road tiles.
    auto edge = [&](float x) {
        return 44 + 5 * std::sin(2 * kPi * 3 * x / w) + 3 * std::sin(2 * kPi * 9 * x / w + 0.7f);
    };
    Path band;
    band.moveTo({0, s});
    band.lineTo({w, s});
    // The path returns along the ragged edge from right to left. The counter must stay signed,
    // since the loop ends by going below zero.
    for (int x = static_cast<int>(w); x >= 0; x -= 4)
        band.lineTo({static_cast<float>(x), edge(static_cast<float>(x))});
    band.close();
    c.fill(band, Paint::linear({0, s}, {0, 50}, Color::hex(0xf5d49a), Color::hex(0xd9a462)));
    c.fill(Path().addRect(0, s, w, 3), Color::hex(0xfff0c8));
    Path ripples;
    for (int i = 0; i < 3; ++i) {
        float y = s + 10 + static_cast<float>(i) * 9;
        ripples.moveTo({0, y});
        for (float x = 0; x <= w; x += 8)
            ripples.lineTo({x, y + 2 * std::sin(2 * kPi * 16 * x / w + static_cast<float>(i) * 1.7f)});
    }
    c.stroke(ripples, 1.5f, Color::hex(0xc08a48, 0.5f));
    Dice dice(83);
    Path pebbles;
    // Centres keep 4 pixels from the sides and the largest radius is 2.6, so no pebble is cut at
    // the seam.
    for (int i = 0; i < 40; ++i)
        pebbles.addCircle({dice.range(4, w - 4), dice.range(s + 6, 40)}, dice.range(1.2f, 2.6f));
    c.fill(pebbles, Color::hex(0xa86f3e, 0.8f));
    return c.takeBitmap();
}

// Each frame must hold its whole drawing around the origin given last. The large cactus reaches
// about 0.92 to each side and 2.6 up, within the 1.2 and 2.7 allowed here.
constexpr style::Frame kCactus{2.4f, 2.75f, {1.2f, 2.7f}};
constexpr style::Frame kCactusSmall{2.0f, 1.8f, {0.9f, 1.7f}};
constexpr style::Frame kScrub{1.6f, 0.9f, {0.8f, 0.84f}};
constexpr style::Frame kSkull{1.4f, 0.85f, {0.7f, 0.8f}};

}  // namespace

void addDesertRoadScenery(PictureCatalogue& pictures) {
    const GroundLook desertGround{Color::hex(0xa8542e),
                                  Color::hex(0xc9723f),
                                  Color::hex(0xe39a5e),
                                  Color::hex(0xb86a42),
                                  24,
                                  6,
                                  16,
                                  6,
                                  0.55f,
                                  5};
    pictures.add("sky_desert", backgroundInfo(true), [] {
        return sky({{0, Color::hex(0x4aa6e0)},
                    {0.5f, Color::hex(0x9ed2ec)},
                    {0.85f, Color::hex(0xf3e6c0)},
                    {1, Color::hex(0xfff1cf)}});
    });
    pictures.add("far_desert", backgroundInfo(true), farDesert);
    pictures.add("near_desert", backgroundInfo(true), nearDesert);
    pictures.add("ground_desert", groundInfo(), [=] { return ground(desertGround); });
    pictures.add("ground_desert_edge", groundInfo(), [=] { return groundEdge(desertGround); });
    pictures.add("road_desert", roadInfo(), sandRoad);
    // The pivot and the bitmap come from the same frame, so the point that is placed on the ground
    // matches the foot of the drawing.
    pictures.add("cactus", kCactus.pivotAtOrigin(), [] { return kCactus.draw(cactus); });
    pictures.add("cactus_small", kCactusSmall.pivotAtOrigin(), [] { return kCactusSmall.draw(cactusSmall); });
    pictures.add("scrub", kScrub.pivotAtOrigin(), [] { return kScrub.draw(scrub); });
    pictures.add("skull", kSkull.pivotAtOrigin(), [] { return kSkull.draw(skull); });
}

}  // namespace hillrace::art
