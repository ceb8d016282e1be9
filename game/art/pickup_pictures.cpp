// The pickups: the coin and the fruit.

#include "game/art/picture_families.h"
#include "game/art/track_style.h"

#include <cmath>

#include "platform/render/art/art_style.h"

namespace hillrace::art {

using namespace hr::art;

namespace {

using style::Frame;
using style::kInk;
using track::kLine;
using track::kThin;

constexpr Frame kCoin{0.92f, 0.92f, {0.46f, 0.46f}};
// The origin sits 0.4 m below the top but 0.34 m above the bottom, which leaves the extra room for
// stem and leaf.
constexpr Frame kApple{0.66f, 0.74f, {0.33f, 0.4f}};
constexpr Frame kWatermelon{0.9f, 0.68f, {0.45f, 0.34f}};

Bitmap coin() {
    return kCoin.draw([](Raster& c) {
        Path rim = Path().addCircle({0, 0}, 0.4f);
        style::outlined(c, rim,
                        Paint::linear({0, -0.4f}, {0, 0.4f}, Color::hex(0xffd54a), Color::hex(0xd98a0b)),
                        kLine, Color::hex(0x6b3e05));
        Path face = Path().addCircle({0, 0}, 0.31f);
        c.fill(face, Paint::radial({-0.08f, -0.1f}, 0.4f, Color::hex(0xfff08a), Color::hex(0xf2a916)));
        c.stroke(face, 0.025f, Color::hex(0xc07a09));
        Path emblem = style::star({0, 0.01f}, 0.2f, 0.09f, 5);
        // The same star goes down twice, first dark and shifted by 0.012 and 0.015 m, then light
        // in place, which makes it look raised. Without the restore, the light copy would land
        // exactly on its shadow.
        c.save();
        c.translate(0.012f, 0.015f);
        c.fill(emblem, Color::hex(0xb86f07));
        c.restore();
        c.fill(emblem, Paint::linear({0, -0.2f}, {0, 0.2f}, Color::hex(0xfff6c4), Color::hex(0xffc62a)));
        style::shine(c, rim, {-0.45f, 0.05f}, {0.05f, -0.45f}, 0.09f, 0.55f);
        style::shine(c, rim, {-0.2f, 0.3f}, {0.3f, -0.2f}, 0.04f, 0.35f);
        c.fill(style::star({0.22f, -0.24f}, 0.1f, 0.025f, 4), Color::white(0.95f));
    });
}

Bitmap apple() {
    return kApple.draw([](Raster& c) {
        Path body;
        body.moveTo({0, -0.17f});
        body.cubicTo({0.12f, -0.28f}, {0.3f, -0.22f}, {0.27f, 0.0f});
        body.cubicTo({0.25f, 0.2f}, {0.12f, 0.29f}, {0, 0.24f});
        body.cubicTo({-0.12f, 0.29f}, {-0.25f, 0.2f}, {-0.27f, 0.0f});
        body.cubicTo({-0.3f, -0.22f}, {-0.12f, -0.28f}, {0, -0.17f});
        body.close();
        // The stem is stroked twice along one line, in ink at 0.05 + 2 * kThin and then in brown
        // at 0.05, so kThin of ink shows on each side. It has to come before the body, which
        // covers its foot: that starts at y = -0.16, just inside the dip at -0.17.
        c.stroke(Path().addPolyline({{0, -0.16f}, {0.02f, -0.26f}, {0.05f, -0.31f}}), 0.05f + 2 * kThin,
                 kInk);
        c.stroke(Path().addPolyline({{0, -0.16f}, {0.02f, -0.26f}, {0.05f, -0.31f}}), 0.05f,
                 Color::hex(0x7a4a1f));
        style::outlined(c, body,
                        Paint::radial({-0.08f, -0.06f}, 0.34f, Color::hex(0xff6b5a), Color::hex(0xb3121d)),
                        kLine);
        style::shine(c, body, {-0.2f, 0.0f}, {-0.1f, -0.14f}, 0.06f, 0.6f);
        Path leaf;
        leaf.moveTo({0.04f, -0.24f});
        leaf.quadTo({0.12f, -0.36f}, {0.25f, -0.3f});
        leaf.quadTo({0.15f, -0.18f}, {0.04f, -0.24f});
        leaf.close();
        style::outlined(
            c, leaf,
            Paint::linear({0.04f, -0.3f}, {0.25f, -0.25f}, Color::hex(0x8fdc4a), Color::hex(0x3e9b2a)),
            kThin);
    });
}

Bitmap watermelon() {
    return kWatermelon.draw([](Raster& c) {
        Path body = Path().addEllipse({0, 0}, 0.4f, 0.29f);
        style::outlined(
            c, body, Paint::radial({-0.1f, -0.1f}, 0.45f, Color::hex(0x9be36a), Color::hex(0x3f9c35)), kLine);
        // The stripes run from y = -0.32 to 0.32, past the fruit's half height of 0.29, so they
        // need the body as their boundary.
        style::inside(c, body, [&] {
            for (int i = -3; i <= 3; ++i) {
                float x = static_cast<float>(i) * 0.12f;
                Path stripe;
                for (int k = 0; k <= 12; ++k) {
                    float t = static_cast<float>(k) / 12;
                    float y = -0.32f + t * 0.64f;
                    // The wave makes nearly three turns down the fruit (18 / 6.28 = 2.9), and
                    // adding i shifts its phase so that neighbouring stripes do not bend in step.
                    float wobble = 0.018f * std::sin(t * 18 + static_cast<float>(i));
                    // The factor on x is 1 at mid-height and 0.7 at both ends, so the stripes draw
                    // together there like meridians on a globe: the outermost goes from 0.36 to
                    // 0.252, and the one at x = 0 only wobbles.
                    stripe.lineTo({x * (1 - 0.3f * (2 * t - 1) * (2 * t - 1)) + wobble, y});
                }
                c.stroke(stripe, 0.05f, Color::hex(0x1f5e22));
            }
        });
        style::shade(c, body, -0.29f, 0.29f, 0.25f, 0.35f);
        style::shine(c, body, {-0.3f, -0.05f}, {-0.12f, -0.22f}, 0.06f, 0.55f);
        c.fill(Path().addEllipse({0.39f, 0}, 0.03f, 0.04f), Color::hex(0x8a7a3a));
    });
}

}  // namespace

void addPickupPictures(PictureCatalogue& pictures) {
    pictures.add("coin", kCoin.pivotAtOrigin(), coin);
    pictures.add("fruit_apple", kApple.pivotAtOrigin(), apple);
    pictures.add("fruit_watermelon", kWatermelon.pivotAtOrigin(), watermelon);
}

}  // namespace hillrace::art
