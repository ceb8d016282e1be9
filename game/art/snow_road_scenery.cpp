// The Snow Road: a cold blue sky over white peaks, snowy pine woods, a road of packed snow with blue
// ice showing through, and roadside pines under snow, snowmen and drifts.

#include "game/art/picture_families.h"
#include "game/art/scenery_kit.h"
#include "game/art/scenery_props.h"

#include <cmath>
#include <numbers>

namespace hillrace::art {

using namespace hr::art;
using namespace scenery;

namespace {

// Paints the snow theme's background layers, road strip and roadside props, and registers them
// with the catalogue. The props are drawn in metres within frames, the layers and the road in
// pixels on rasters of shared sizes. snowPine builds on pineTree and serves twice, as a roadside
// prop and as the woods in nearSnow. Random shapes come from dice with fixed seeds, so a picture
// comes out the same on every run. Paint order matters throughout, since later snow covers the
// feet of what stands behind it.
constexpr float kPi = std::numbers::pi_v<float>;

// A pine in winter: the green tiers with snow lying on each.
void snowPine(Raster& c) {
    pineTree(c, Color::hex(0x2f6f5a));
    Path caps;
    for (int i = 0; i < 4; ++i) {
        // The same formula as in pineTree, so that each cap sits on its tier. For the lowest tier
        // the cap runs from the tip at -1.6 to corners at x = ±0.47, y = -0.92, where the tier
        // itself is about 0.52 to each side; a rim of green stays visible.
        float base = -0.5f - static_cast<float>(i) * 0.72f, half = 0.85f - static_cast<float>(i) * 0.17f;
        float top = base - 1.1f;
        caps.append(style::rounded({{-half * 0.55f, base - 0.42f, 0.05f},
                                    {0, top, 0.06f},
                                    {half * 0.55f, base - 0.42f, 0.05f},
                                    {half * 0.3f, base - 0.32f, 0.05f},
                                    {0, base - 0.4f, 0.05f},
                                    {-half * 0.3f, base - 0.3f, 0.05f}}));
    }
    style::outlined(c, caps, Paint::linear({0, -3.8f}, {0, 0}, Color::hex(0xffffff), Color::hex(0xd6e6f6)),
                    0.025f);
}

void snowman(Raster& c) {
    // One gradient, placed in the picture's coordinates, is shared by the three balls, so the
    // shading runs on from one to the next.
    const Paint snow = Paint::radial({-0.1f, -1.0f}, 1.0f, Color::hex(0xffffff), Color::hex(0xcfe0f0));
    // Built from the ground up, each ball overlapping the one below: the lowest ends at -0.78 and
    // the middle one starts at -0.68.
    style::outlined(c, Path().addCircle({0, -0.38f}, 0.4f), snow, 0.03f);
    style::outlined(c, Path().addCircle({0, -0.98f}, 0.3f), snow, 0.03f);
    style::outlined(c, Path().addCircle({0, -1.42f}, 0.21f), snow, 0.03f);
    c.fill(Path().addCircle({-0.07f, -1.46f}, 0.03f).addCircle({0.07f, -1.46f}, 0.03f), style::kInk);
    c.fill(Path().addPolygon({{0, -1.42f}, {0.28f, -1.38f}, {0, -1.36f}}), Color::hex(0xff8a2a));
    for (float y : {-1.05f, -0.9f})
        c.fill(Path().addCircle({0, y}, 0.035f), style::kInk);
    // Painted after the balls because it hides the join between head and body, around -1.28 to
    // -1.21.
    Path scarf =
        Path().addRoundedRect(-0.22f, -1.26f, 0.44f, 0.09f, 0.04f).addRect(0.08f, -1.24f, 0.09f, 0.3f);
    style::outlined(c, scarf, Color::hex(0xe0412f), 0.02f);
    // Brim and crown overlap by 0.01, so no gap opens between them.
    Path hat = Path().addRect(-0.2f, -1.63f, 0.4f, 0.06f).addRect(-0.13f, -1.86f, 0.26f, 0.24f);
    style::outlined(c, hat, Color::hex(0x2a2d3a), 0.02f);
}

// A drift of snow, low and wide, against the roadside.
void drift(Raster& c) {
    Path heap = style::rounded({{-1.0f, 0, 0.05f},
                                {-0.6f, -0.35f, 0.3f},
                                {0.1f, -0.5f, 0.35f},
                                {0.7f, -0.3f, 0.3f},
                                {1.0f, 0, 0.05f}});
    style::outlined(c, heap, Paint::linear({0, -0.5f}, {0, 0}, Color::hex(0xffffff), Color::hex(0xc6d8ec)),
                    0.03f);
}

Bitmap farSnow() {
    Raster c(kLayerWidth, kFarHeight);
    const float h = kFarHeight;
    // Peaks: sharp mountains with snowfields down to their blue-grey rock.
    Dice dice(91);
    Path rock, snow;
    // Starts left of the picture so that the first mountain is already rising at the edge.
    float x = -80;
    while (x < kLayerWidth) {
        float w = dice.range(260, 440), peak = dice.range(60, 170), mid = x + w * dice.range(0.4f, 0.6f);
        rock.addPolygon({{x, h}, {mid, peak}, {x + w, h}});
        // The snow line lies 42% of the way down from the summit to the foot.
        float line = peak + (h - peak) * 0.42f;
        // Follows the slopes down to the snow line so that the snow's corners lie on the rock's
        // edges. With x = 0, w = 300 and mid = 150, 42% of 150 is 63, giving left = 87 and right =
        // 213. The height h must be greater than every peak, since h - peak is the divisor.
        float left = mid - (mid - x) * (line - peak) / (h - peak),
              right = mid + (x + w - mid) * (line - peak) / (h - peak);
        snow.addPolygon({{mid, peak},
                         {right, line},
                         {right - (right - mid) * 0.3f, line - 18},
                         {mid + 4, line + 12},
                         {mid - (mid - left) * 0.4f, line - 14},
                         {left, line}});
        // Moving on by less than a full width makes neighbours overlap by 20 to 45 percent, so the
        // range has no gaps.
        x += w * dice.range(0.55f, 0.8f);
    }
    // The peaks were rolled before this point, so each run of the lambda paints the same ones.
    style::wrapped(c, kLayerWidth, [&] {
        c.fill(rock, Paint::linear({0, 60}, {0, h}, Color::hex(0x7d8fb0), Color::hex(0xb8c8de)));
        c.fill(snow, Paint::linear({0, 60}, {0, h * 0.6f}, Color::hex(0xffffff), Color::hex(0xe2ecf8)));
    });
    // Painted after the mountains to cover their feet with snow.
    fillRidge(c, 440, {{2, 30, 0.2f}, {5, 14, 1.1f}}, Color::hex(0xdfe9f5), Color::hex(0xf3f7fc), h);
    return c.takeBitmap();
}

Bitmap nearSnow() {
    Raster c(kLayerWidth, kNearHeight);
    const float h = kNearHeight;
    std::initializer_list<Wave> back = {{2, 40, 1.4f}, {5, 16, 0.2f}};
    std::initializer_list<Wave> front = {{1, 32, 0.6f}, {3, 34, 2.2f}, {7, 8, 0.9f}};
    fillRidge(c, 240, back, Color::hex(0xe8f0fa), Color::hex(0xf6f9fd), h);
    Dice dice(97);
    float x = 30;
    while (x < kLayerWidth) {
        // The trees stand 6 pixels below the line of the front ridge, which is filled afterwards
        // and buries their feet.
        float y = ridgeY(x, 340, front) + 6;
        placeProp(c, x, y, dice.range(34, 48), snowPine);
        x += dice.range(50, 140);
    }
    // The height 340 and the waves must be the same here, in the tree loop and in the clip below,
    // or the trees would float and the shadows would leave the snow.
    fillRidge(c, 340, front, Color::hex(0xf4f8fd), Color::hex(0xd4e2f1), h);
    // Blue shadows across the snowfield.
    style::inside(c, ridge(340, front, h), [&] {
        for (int i = 0; i < 12; ++i) {
            float fx = static_cast<float>(i) * kLayerWidth / 12.0f;
            c.fill(Path().addEllipse({fx + 40, 420}, 90, 10), Color::hex(0xa8c2e0, 0.3f));
        }
    });
    return c.takeBitmap();
}

// Packed snow along the surface with ice showing blue through it, over frozen earth.
Bitmap snowRoad() {
    Raster c(kRoadWidth, kRoadHeight);
    const float w = kRoadWidth, s = kRoadSurface;
    // The ragged underside of the snow, between 32 and 48. Both sines make whole numbers of cycles
    // across the width, 4 and 10, so the two ends of the strip meet at the same height.
    auto edge = [&](float x) {
        return 40 + 5 * std::sin(2 * kPi * 4 * x / w + 0.4f) + 3 * std::sin(2 * kPi * 10 * x / w);
    };
    Path band;
    band.moveTo({0, s});
    band.lineTo({w, s});
    // Goes back from right to left along the underside, so that the path runs once round the band.
    for (int x = static_cast<int>(w); x >= 0; x -= 4)
        band.lineTo({static_cast<float>(x), edge(static_cast<float>(x))});
    band.close();
    c.fill(band, Paint::linear({0, s}, {0, 46}, Color::hex(0xffffff), Color::hex(0xc9dcef)));
    Path ice;
    for (float x = 30; x < w; x += 120)
        ice.addRoundedRect(x, s + 2, 60, 6, 3);
    c.fill(ice, Color::hex(0x9cc8ec, 0.8f));
    // Painted over the top of the band; the ice begins 2 pixels down, right below this white line.
    c.fill(Path().addRect(0, s, w, 2), Color::hex(0xffffff));
    Dice dice(101);
    Path sparkle;
    for (int i = 0; i < 30; ++i)
        sparkle.addCircle({dice.range(4, w - 4), dice.range(s + 4, 34)}, dice.range(0.8f, 1.6f));
    c.fill(sparkle, Color::white());
    return c.takeBitmap();
}

// The same size and origin as the frame of the bare pine, because snowPine draws that tree and its
// snow stays within it.
constexpr style::Frame kSnowPine{2.0f, 3.96f, {1.0f, 3.9f}};
constexpr style::Frame kSnowman{1.3f, 2.1f, {0.6f, 2.0f}};
constexpr style::Frame kDrift{2.2f, 0.65f, {1.1f, 0.6f}};

}  // namespace

void addSnowRoadScenery(PictureCatalogue& pictures) {
    const GroundLook snowGround{Color::hex(0x5d6478),
                                Color::hex(0x7f889e),
                                Color::hex(0xa3adc2),
                                Color::hex(0xc9d6e6),
                                30,
                                5,
                                14,
                                8,
                                0.25f,
                                3};
    pictures.add("sky_snow", backgroundInfo(true), [] {
        return sky({{0, Color::hex(0x3f7fc8)}, {0.6f, Color::hex(0x9cc6ee)}, {1, Color::hex(0xeef6ff)}});
    });
    pictures.add("far_snow", backgroundInfo(true), farSnow);
    pictures.add("near_snow", backgroundInfo(true), nearSnow);
    // The look is a local variable, so the lambdas keep their own copy and can run after this
    // function has returned. Ground and edge share it so that they match.
    pictures.add("ground_snow", groundInfo(), [=] { return ground(snowGround); });
    pictures.add("ground_snow_edge", groundInfo(), [=] { return groundEdge(snowGround); });
    pictures.add("road_snow", roadInfo(), snowRoad);
    pictures.add("tree_pine_snow", kSnowPine.pivotAtOrigin(), [] { return kSnowPine.draw(snowPine); });
    pictures.add("snowman", kSnowman.pivotAtOrigin(), [] { return kSnowman.draw(snowman); });
    pictures.add("snow_drift", kDrift.pivotAtOrigin(), [] { return kDrift.draw(drift); });
}

}  // namespace hillrace::art
