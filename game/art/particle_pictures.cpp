// Particles: small, soft-edged and white or only lightly tinted, so the game colours them as it emits
// them. Each is 0.64 m square at 100 pixels per metre, pivot in the middle.

#include <cmath>

#include "game/art/picture_families.h"
#include "platform/render/art/art_style.h"
#include "platform/render/art/noise.h"

namespace hillrace::art {

using namespace hr::art;

namespace {

using style::Frame;

// Drawing coordinates run from -0.32 to 0.32 on both axes, so shapes and their strokes have to
// stay within 0.32 m of the middle or the frame cuts them.
constexpr Frame kParticle{0.64f, 0.64f, {0.32f, 0.32f}};

// A soft disc: full in the middle, fading to nothing at its rim.
Paint softDisc(Point centre, float radius, Color color) {
    // The middle stop scales with the colour's own alpha, so the falloff keeps its shape at any
    // strength: white at 0.55 goes 0.55, 0.41, 0. The last stop drops only the alpha, so the rim
    // does not change hue.
    return Paint::radial(centre, radius,
                         {{0, color}, {0.45f, color.withAlpha(color.a * 0.75f)}, {1, color.withAlpha(0)}});
}

Bitmap dust() {
    return kParticle.draw([](Raster& c) {
        Noise noise(3);
        Color tint = Color::hex(0xf4e8d4);
        c.fill(Path().addCircle({0, 0}, 0.3f), Paint::pattern([=](Point p) {
                   // d is 0 in the middle and 1 at the rim. The factor built on it stays at 1 up
                   // to d = 0.375, where (1 - d) * 1.6 = 1, then falls to 0, so the noise can
                   // break up the cloud without leaving a hard edge.
                   float d = std::sqrt(p.x * p.x + p.y * p.y) / 0.3f;
                   float lumps = noise.fractal(p.x * 14 + 5, p.y * 14, 3);
                   float a = std::clamp((1 - d) * 1.6f, 0.0f, 1.0f) * (0.45f + 0.8f * lumps);
                   return tint.withAlpha(std::clamp(a, 0.0f, 0.9f));
               }));
    });
}

Bitmap smoke() {
    return kParticle.draw([](Raster& c) {
        for (auto [x, y, r] : {std::tuple{-0.09f, 0.04f, 0.2f}, std::tuple{0.1f, 0.06f, 0.18f},
                               std::tuple{0.0f, -0.08f, 0.22f}})
            c.fill(Path().addCircle({x, y}, r), softDisc({x, y}, r, Color::white(0.55f)));
    });
}

Bitmap fire() {
    return kParticle.draw([](Raster& c) {
        Path flame;
        flame.moveTo({0, -0.3f});
        flame.cubicTo({0.06f, -0.14f}, {0.24f, -0.02f}, {0.2f, 0.12f});
        flame.cubicTo({0.17f, 0.24f}, {0.08f, 0.29f}, {0, 0.29f});
        flame.cubicTo({-0.08f, 0.29f}, {-0.17f, 0.24f}, {-0.2f, 0.12f});
        flame.cubicTo({-0.24f, -0.02f}, {-0.06f, -0.14f}, {0, -0.3f});
        flame.close();
        // The tip at y = -0.3 is 0.42 m from the gradient's centre, past its 0.36 m radius, so it
        // fades out completely, while the foot, 0.17 m away, stays fairly solid.
        c.fill(flame,
               Paint::radial(
                   {0, 0.12f}, 0.36f,
                   {{0, Color::white()}, {0.35f, Color::hex(0xfff3d0, 0.9f)}, {1, Color::hex(0xffe0a0, 0)}}));
    });
}

Bitmap spark() {
    return kParticle.draw([](Raster& c) {
        c.save();
        c.scale(1, 0.22f);
        c.fill(Path().addCircle({0, 0}, 0.3f), softDisc({0, 0}, 0.3f, Color::hex(0xfff6dc, 0.7f)));
        // Only the halo is squashed, to a half height of 0.3 * 0.22 = 0.066 m; the streak needs
        // the plain scale back.
        c.restore();
        Path streak = Path().addEllipse({0.02f, 0}, 0.22f, 0.025f);
        c.fill(streak, Paint::linear({-0.2f, 0}, {0.24f, 0}, Color::white(0.2f), Color::white()));
    });
}

Bitmap starParticle() {
    return kParticle.draw([](Raster& c) {
        c.fill(Path().addCircle({0, 0}, 0.31f), softDisc({0, 0}, 0.31f, Color::white(0.35f)));
        Path star = style::star({0, 0.015f}, 0.25f, 0.11f, 5);
        // Stroked before the fill, which covers the inner half and leaves a translucent border of
        // 0.015 m.
        c.stroke(star, 0.03f, Color::white(0.6f));
        c.fill(star, Color::white());
    });
}

Bitmap woodSplinter() {
    return kParticle.draw([](Raster& c) {
        c.rotate(-25);
        Path shard = Path().addPolygon({{-0.27f, 0.02f},
                                        {-0.1f, -0.07f},
                                        {0.12f, -0.06f},
                                        {0.28f, -0.01f},
                                        {0.1f, 0.05f},
                                        {-0.05f, 0.08f}});
        c.stroke(shard, 0.03f, Color::hex(0x8a5a2e));
        c.fill(shard, Paint::linear({0, -0.07f}, {0, 0.08f}, Color::hex(0xf3d3a1), Color::hex(0xc99555)));
        c.stroke(Path().addPolyline({{-0.2f, 0.01f}, {0.2f, -0.02f}}), 0.012f, Color::hex(0xa87440, 0.8f));
    });
}

Bitmap glow() {
    return kParticle.draw([](Raster& c) {
        // Falls off faster than softDisc, to 0.6 at a quarter of the radius, for a small bright
        // core in a wide faint halo. It reaches the frame's edge, where its alpha is 0.
        c.fill(Path().addCircle({0, 0}, 0.32f), Paint::radial({0, 0}, 0.32f,
                                                              {{0, Color::white()},
                                                               {0.25f, Color::white(0.6f)},
                                                               {0.6f, Color::white(0.15f)},
                                                               {1, Color::white(0)}}));
    });
}

}  // namespace

void addParticlePictures(PictureCatalogue& pictures) {
    // One description serves every particle because all of them draw in kParticle; a picture with
    // another frame needs its own.
    SpriteInfo info = kParticle.pivotAtOrigin();
    pictures.add("particle_dust", info, dust);
    pictures.add("particle_smoke", info, smoke);
    pictures.add("particle_fire", info, fire);
    pictures.add("particle_spark", info, spark);
    pictures.add("particle_star", info, starParticle);
    pictures.add("particle_wood", info, woodSplinter);
    pictures.add("particle_glow", info, glow);
}

}  // namespace hillrace::art
