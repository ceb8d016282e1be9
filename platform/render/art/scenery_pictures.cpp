// Scenery for the five road themes: skies, far and near background layers, the ground fill and road
// band, and free-standing props. Background layers and tiles are drawn in pixels so that their periods
// are exact; props are drawn in metres with the origin at their foot.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/art/art_style.h"
#include "platform/render/art/noise.h"
#include "platform/render/art/pictures.h"

namespace hr::art {

namespace {

using style::Frame;
using style::kInk;
using style::Vertex;

constexpr float kPi = std::numbers::pi_v<float>;
// Sky and background layers are big and seen through parallax, so half the density keeps them light.
constexpr float kBackgroundPixelsPerMetre = 50;
constexpr int kSkyWidth = 64, kSkyHeight = 1024;
constexpr int kLayerWidth = 1536, kFarHeight = 576, kNearHeight = 480;
constexpr int kGroundSize = 512;
constexpr int kRoadWidth = 512, kRoadHeight = 72, kRoadSurface = 12;
constexpr int kStarsWidth = 1024, kStarsHeight = 512;

// Deterministic choices for layouts (xorshift), so every run draws the same skyline.
class Dice {
  public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        if (state_ == 0) state_ = 1;
    }
    float unit() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float range(float low, float high) { return low + (high - low) * unit(); }
    int below(int n) { return std::min(n - 1, static_cast<int>(unit() * static_cast<float>(n))); }
    bool chance(float p) { return unit() < p; }

  private:
    uint32_t state_;
};

SpriteInfo backgroundInfo(bool tileable) {
    SpriteInfo info;
    info.pixelsPerUnit = kBackgroundPixelsPerMetre;
    info.pivotY = 0;
    info.tileable = tileable;
    return info;
}

// --- props, in metres ------------------------------------------------------------------------------

void roundTree(Raster& c, Color leaf) {
    Path trunk = style::rounded(
        {{-0.16f, 0, 0.02f}, {-0.08f, -1.5f, 0.02f}, {0.08f, -1.5f, 0.02f}, {0.16f, 0, 0.02f}});
    style::outlined(
        c, trunk, Paint::linear({-0.16f, 0}, {0.16f, 0}, Color::hex(0x9a6436), Color::hex(0x5e3a1c)), 0.03f);
    c.stroke(Path().addPolyline({{0, -1.0f}, {0.35f, -1.45f}}), 0.09f, Color::hex(0x6e4522));
    struct Blob {
        float x, y, r;
    };
    const Blob blobs[] = {{0, -2.15f, 0.78f},
                          {-0.62f, -1.72f, 0.55f},
                          {0.62f, -1.78f, 0.6f},
                          {-0.3f, -2.6f, 0.52f},
                          {0.34f, -2.55f, 0.55f}};
    Path crown;
    for (const Blob& b : blobs)
        crown.addCircle({b.x, b.y}, b.r);
    style::outlined(c, crown, Paint::radial({-0.35f, -2.6f}, 1.6f, leaf.shade(0.3f), leaf.shade(-0.3f)),
                    0.035f);
    style::inside(c, crown, [&] {
        for (const Blob& b : blobs)
            c.fill(Path().addCircle({b.x - b.r * 0.25f, b.y - b.r * 0.3f}, b.r * 0.5f),
                   leaf.shade(0.35f).withAlpha(0.45f));
        c.fill(Path().addEllipse({0.1f, -1.45f}, 1.0f, 0.35f), leaf.shade(-0.45f).withAlpha(0.45f));
    });
}

void pineTree(Raster& c, Color leaf) {
    Path trunk = Path().addRect(-0.1f, -0.7f, 0.2f, 0.7f);
    style::outlined(c, trunk, Color::hex(0x6e4522), 0.03f);
    Path tiers;
    for (int i = 0; i < 4; ++i) {
        float base = -0.5f - static_cast<float>(i) * 0.72f, half = 0.85f - static_cast<float>(i) * 0.17f;
        tiers.append(style::rounded({{-half, base, 0.06f}, {0, base - 1.1f, 0.06f}, {half, base, 0.06f}}));
    }
    style::outlined(c, tiers, Paint::linear({-0.8f, 0}, {0.8f, 0}, leaf.shade(0.25f), leaf.shade(-0.35f)),
                    0.035f);
    style::inside(c, tiers, [&] {
        for (int i = 0; i < 4; ++i) {
            float base = -0.5f - static_cast<float>(i) * 0.72f, half = 0.85f - static_cast<float>(i) * 0.17f;
            c.fill(Path().addRect(-half, base - 0.12f, 2 * half, 0.12f), leaf.shade(-0.4f).withAlpha(0.5f));
        }
    });
}

void bush(Raster& c, Color leaf) {
    Path shape = Path()
                     .addCircle({-0.4f, -0.32f}, 0.32f)
                     .addCircle({0.05f, -0.48f}, 0.42f)
                     .addCircle({0.45f, -0.3f}, 0.3f)
                     .addRoundedRect(-0.7f, -0.3f, 1.4f, 0.3f, 0.12f);
    style::outlined(c, shape, Paint::radial({-0.2f, -0.7f}, 1.0f, leaf.shade(0.3f), leaf.shade(-0.3f)),
                    0.03f);
    style::inside(c, shape, [&] {
        c.fill(Path().addCircle({-0.05f, -0.62f}, 0.2f), leaf.shade(0.4f).withAlpha(0.4f));
        for (auto [x, y] : {std::pair{-0.3f, -0.45f}, std::pair{0.25f, -0.55f}, std::pair{0.4f, -0.3f}})
            c.fill(Path().addCircle({x, y}, 0.04f), Color::hex(0xff6b8a));
    });
}

void rock(Raster& c) {
    Path shape = style::rounded({{-0.58f, 0, 0.05f},
                                 {-0.5f, -0.42f, 0.15f},
                                 {-0.15f, -0.72f, 0.15f},
                                 {0.3f, -0.66f, 0.15f},
                                 {0.58f, -0.3f, 0.12f},
                                 {0.56f, 0, 0.05f}});
    style::outlined(c, shape,
                    Paint::linear({-0.4f, -0.7f}, {0.4f, 0}, Color::hex(0xb6b9c2), Color::hex(0x6d717d)),
                    0.03f);
    style::inside(c, shape, [&] {
        c.stroke(Path().addPolyline({{-0.15f, -0.72f}, {-0.05f, -0.35f}, {0.58f, -0.3f}}), 0.02f,
                 Color::hex(0x5b5e69, 0.7f));
        c.fill(Path().addPolygon({{-0.15f, -0.72f}, {-0.05f, -0.35f}, {-0.5f, -0.42f}}), Color::white(0.18f));
        c.fill(Path().addEllipse({-0.3f, -0.05f}, 0.35f, 0.12f), Color::hex(0x5f9e3d, 0.8f));
    });
}

void house(Raster& c) {
    Path chimney = Path().addRect(0.75f, -3.3f, 0.32f, 0.9f);
    style::outlined(c, chimney, Color::hex(0xb0523a), 0.03f);
    Path walls = Path().addRect(-1.6f, -2.1f, 3.2f, 2.1f);
    style::outlined(c, walls, Paint::linear({0, -2.1f}, {0, 0}, Color::hex(0xfbeed2), Color::hex(0xe6cfa5)),
                    0.035f);
    style::inside(c, walls, [&] {
        for (int i = 0; i < 7; ++i)
            c.fill(Path().addRect(-1.6f, -2.1f + static_cast<float>(i) * 0.3f, 3.2f, 0.02f),
                   Color::hex(0xcdb488, 0.6f));
    });
    Path roof = style::rounded({{-1.95f, -1.95f, 0.05f}, {0, -3.35f, 0.1f}, {1.95f, -1.95f, 0.05f}});
    style::outlined(
        c, roof, Paint::linear({0, -3.35f}, {0, -1.95f}, Color::hex(0xf05a44), Color::hex(0xb52f25)), 0.035f);
    style::inside(c, roof, [&] {
        for (int i = 0; i < 6; ++i) {
            float y = -3.2f + static_cast<float>(i) * 0.23f;
            c.stroke(Path().addPolyline({{-2, y + 0.2f}, {2, y + 0.2f}}), 0.025f, Color::hex(0x8f231c, 0.6f));
        }
    });
    Path door = Path().addRoundedRect(-0.35f, -1.3f, 0.7f, 1.3f, 0.08f);
    style::outlined(c, door, Paint::linear({0, -1.3f}, {0, 0}, Color::hex(0x6f9a4a), Color::hex(0x46702d)),
                    0.03f);
    c.fill(Path().addCircle({0.22f, -0.65f}, 0.04f), Color::hex(0xffd34a));
    for (float x : {-1.2f, 0.7f}) {
        Path window = Path().addRoundedRect(x, -1.55f, 0.55f, 0.55f, 0.04f);
        style::outlined(c, window,
                        Paint::linear({0, -1.55f}, {0, -1.0f}, Color::hex(0xd6efff), Color::hex(0x5b8cc0)),
                        0.03f);
        c.stroke(Path().addPolyline({{x + 0.275f, -1.55f}, {x + 0.275f, -1.0f}}), 0.03f,
                 Color::hex(0xfbeed2));
        c.stroke(Path().addPolyline({{x, -1.275f}, {x + 0.55f, -1.275f}}), 0.03f, Color::hex(0xfbeed2));
        style::outlined(c, Path().addRect(x - 0.06f, -1.0f, 0.67f, 0.1f), Color::hex(0x9a6436), 0.02f);
    }
    Path attic = Path().addCircle({0, -2.5f}, 0.22f);
    style::outlined(c, attic, Color::hex(0xd6efff), 0.03f);
}

// A fence tile: rails run edge to edge and the posts stay clear of the edges, so it repeats.
void fence(Raster& c) {
    const Color wood = Color::hex(0xc98a4b);
    for (float y : {-0.72f, -0.38f}) {
        Path rail = Path().addRect(-1.0f, y, 2.0f, 0.12f);
        c.fill(rail, Paint::linear({0, y}, {0, y + 0.12f}, wood.shade(0.2f), wood.shade(-0.25f)));
        c.fill(Path().addRect(-1.0f, y - 0.02f, 2.0f, 0.02f), kInk);
        c.fill(Path().addRect(-1.0f, y + 0.12f, 2.0f, 0.02f), kInk);
    }
    for (float x : {-0.5f, 0.5f}) {
        Path post = style::rounded({{x - 0.09f, 0, 0},
                                    {x - 0.09f, -0.9f, 0.02f},
                                    {x, -1.0f, 0.02f},
                                    {x + 0.09f, -0.9f, 0.02f},
                                    {x + 0.09f, 0, 0}});
        style::outlined(c, post,
                        Paint::linear({x - 0.09f, 0}, {x + 0.09f, 0}, wood.shade(0.15f), wood.shade(-0.3f)),
                        0.025f);
        for (float y : {-0.66f, -0.32f})
            c.fill(Path().addCircle({x, y}, 0.022f), Color::hex(0x4a4750));
    }
}

void streetLamp(Raster& c) {
    c.fill(Path().addCircle({0.72f, -3.9f}, 0.65f),
           Paint::radial({0.72f, -3.9f}, 0.65f, Color::hex(0xfff2b0, 0.55f), Color::hex(0xffe27a, 0)));
    Path pole = style::rounded(
        {{-0.09f, -0.3f, 0}, {-0.05f, -4.2f, 0.03f}, {0.05f, -4.2f, 0.03f}, {0.09f, -0.3f, 0}});
    style::outlined(
        c, pole, Paint::linear({-0.09f, 0}, {0.09f, 0}, Color::hex(0x5a6270), Color::hex(0x262a33)), 0.03f);
    Path arm;
    arm.moveTo({0, -4.15f});
    arm.cubicTo({0.1f, -4.45f}, {0.5f, -4.45f}, {0.72f, -4.2f});
    c.stroke(arm, 0.1f + 0.06f, kInk);
    c.stroke(arm, 0.1f, Color::hex(0x3a404c));
    Path head = style::rounded(
        {{0.45f, -4.22f, 0.04f}, {0.99f, -4.22f, 0.04f}, {0.9f, -4.06f, 0.02f}, {0.54f, -4.06f, 0.02f}});
    style::outlined(c, head, Color::hex(0x3a404c), 0.025f);
    Path glass = Path().addEllipse({0.72f, -4.04f}, 0.18f, 0.06f);
    style::outlined(c, glass, Color::hex(0xfff6c8), 0.015f);
    Path base = style::rounded(
        {{-0.22f, 0, 0.02f}, {-0.16f, -0.45f, 0.04f}, {0.16f, -0.45f, 0.04f}, {0.22f, 0, 0.02f}});
    style::outlined(c, base, Paint::linear({-0.2f, 0}, {0.2f, 0}, Color::hex(0x5a6270), Color::hex(0x262a33)),
                    0.03f);
}

void cloud(Raster& c) {
    Path puffs = Path()
                     .addCircle({-0.75f, 0.1f}, 0.42f)
                     .addCircle({-0.2f, -0.22f}, 0.6f)
                     .addCircle({0.45f, -0.1f}, 0.5f)
                     .addCircle({0.95f, 0.15f}, 0.35f)
                     .addRoundedRect(-1.15f, 0.0f, 2.45f, 0.5f, 0.25f);
    c.stroke(puffs, 0.05f, Color::hex(0xb9d7ee));
    c.fill(puffs, Paint::linear({0, -0.8f}, {0, 0.5f}, Color::hex(0xffffff), Color::hex(0xdcebf7)));
    style::inside(c, puffs, [&] {
        c.fill(Path().addEllipse({0.1f, 0.5f}, 1.4f, 0.22f), Color::hex(0xc5dcef, 0.6f));
    });
}

void sun(Raster& c) {
    c.fill(Path().addCircle({0, 0}, 1.2f), Paint::radial({0, 0}, 1.2f,
                                                         {{0, Color::hex(0xfff3a0, 0.9f)},
                                                          {0.45f, Color::hex(0xffd84a, 0.45f)},
                                                          {1, Color::hex(0xffc83a, 0)}}));
    Path rays;
    for (int i = 0; i < 12; ++i) {
        Affine turn = Affine::rotation(static_cast<float>(i) * 30);
        rays.append(Path().addPolygon({{-0.1f, -0.62f}, {0.1f, -0.62f}, {0, -1.08f}}).transformed(turn));
    }
    c.fill(rays, Color::hex(0xffe066, 0.85f));
    Path disc = Path().addCircle({0, 0}, 0.55f);
    c.stroke(disc, 0.05f, Color::hex(0xf59e0b));
    c.fill(disc, Paint::radial({-0.15f, -0.18f}, 0.7f, Color::hex(0xfffbd0), Color::hex(0xffc21f)));
}

void moonFace(Raster& c, Point centre, float radius) {
    Path disc = Path().addCircle(centre, radius);
    c.fill(disc, Paint::radial(centre - Point{radius * 0.3f, radius * 0.3f}, radius * 1.3f,
                               Color::hex(0xfffbe8), Color::hex(0xd9d3b8)));
    style::inside(c, disc, [&] {
        for (auto [x, y, r] : {std::tuple{-0.36f, -0.24f, 0.24f}, std::tuple{0.32f, 0.28f, 0.18f},
                               std::tuple{0.1f, -0.56f, 0.12f}, std::tuple{-0.2f, 0.5f, 0.14f},
                               std::tuple{0.6f, -0.16f, 0.1f}}) {
            Point p = centre + Point{x, y} * radius;
            c.fill(Path().addCircle(p, r * radius), Color::hex(0xc9c2a2, 0.8f));
            c.stroke(Path().arc(p, r * radius, 20, 160), radius * 0.03f, Color::white(0.5f));
        }
        c.fill(Path().addCircle(centre + Point{0.32f, 0.2f} * radius, radius * 1.04f),
               Color::hex(0x8c8aa8, 0.18f));
    });
}

void moon(Raster& c) {
    c.fill(Path().addCircle({0, 0}, 1.0f), Paint::radial({0, 0}, 1.0f,
                                                         {{0, Color::hex(0xdfe8ff, 0.5f)},
                                                          {0.5f, Color::hex(0xb9c8ff, 0.2f)},
                                                          {1, Color::hex(0xb9c8ff, 0)}}));
    moonFace(c, {0, 0}, 0.5f);
}

constexpr Frame kRoundTree{2.6f, 3.5f, {1.3f, 3.44f}};
constexpr Frame kPineTree{2.0f, 3.96f, {1.0f, 3.9f}};
constexpr Frame kBush{1.6f, 1.06f, {0.8f, 1.0f}};
constexpr Frame kRock{1.32f, 0.86f, {0.66f, 0.8f}};
constexpr Frame kHouse{4.2f, 3.5f, {2.1f, 3.44f}};
constexpr Frame kFence{2.0f, 1.1f, {1.0f, 1.04f}};
constexpr Frame kStreetLamp{2.0f, 4.72f, {0.5f, 4.66f}};
constexpr Frame kCloud{2.8f, 1.66f, {1.36f, 0.96f}};
constexpr Frame kSun{2.5f, 2.5f, {1.25f, 1.25f}};
constexpr Frame kMoon{2.1f, 2.1f, {1.05f, 1.05f}};

// --- skies and background layers, in pixels ----------------------------------------------------------

struct Wave {
    int cycles;  // whole cycles per tile, so the ridge meets itself across the seam
    float amplitude, phase;
};

float ridgeY(float x, float base, std::initializer_list<Wave> waves) {
    float y = base;
    for (const Wave& w : waves)
        y += w.amplitude * std::sin(2 * kPi * static_cast<float>(w.cycles) * x / kLayerWidth + w.phase);
    return y;
}

Path ridge(float base, std::initializer_list<Wave> waves, float bottom) {
    Path p;
    for (int x = 0; x <= kLayerWidth; x += 4)
        p.lineTo({static_cast<float>(x), ridgeY(static_cast<float>(x), base, waves)});
    p.lineTo({kLayerWidth, bottom});
    p.lineTo({0, bottom});
    return p.close();
}

// A ridge coloured from `top` at its crest to `haze` at its foot, with a lit rim along the crest.
void fillRidge(Raster& c, float base, std::initializer_list<Wave> waves, Color top, Color haze,
               float height) {
    Path shape = ridge(base, waves, height);
    float highest = base;
    for (const Wave& w : waves)
        highest -= std::abs(w.amplitude);
    c.fill(shape, Paint::linear({0, highest}, {0, height}, top, haze));
    Path rim;
    for (int x = 0; x <= kLayerWidth; x += 4)
        rim.lineTo({static_cast<float>(x), ridgeY(static_cast<float>(x), base, waves) + 1.5f});
    c.stroke(rim, 2.5f, top.shade(0.3f).withAlpha(0.8f));
}

Bitmap sky(std::vector<ColorStop> stops) {
    Raster c(kSkyWidth, kSkyHeight);
    c.fill(Path().addRect(0, 0, kSkyWidth, kSkyHeight),
           Paint::linear({0, 0}, {0, kSkyHeight}, std::move(stops)));
    return c.takeBitmap();
}

// Props placed in a background layer, in metres scaled down to layer pixels.
void placeProp(Raster& c, float x, float y, float pixelsPerMetre, const std::function<void(Raster&)>& prop) {
    style::wrapped(c, kLayerWidth, [&] {
        c.save();
        c.translate(x, y);
        c.scale(pixelsPerMetre);
        prop(c);
        c.restore();
    });
}

Bitmap farGreen() {
    Raster c(kLayerWidth, kFarHeight);
    float h = kFarHeight;
    fillRidge(c, 200, {{2, 60, 0.3f}, {3, 35, 1.7f}, {7, 12, 0.4f}}, Color::hex(0x9fcfd0),
              Color::hex(0xc8e6e6), h);
    fillRidge(c, 310, {{1, 40, 2.0f}, {4, 38, 0.9f}, {9, 10, 2.2f}}, Color::hex(0x86c49a),
              Color::hex(0xb2dcc0), h);
    Dice dice(5);
    for (int i = 0; i < 28; ++i) {
        float x = dice.range(0, kLayerWidth);
        float y = ridgeY(x, 420, {{3, 40, 0.5f}, {5, 20, 1.4f}, {11, 7, 0.2f}});
        float s = dice.range(7, 11);
        placeProp(c, x, y + 4, s, [&](Raster& p) {
            p.fill(Path().addCircle({0, -1.3f}, 1.2f).addRect(-0.15f, -1.3f, 0.3f, 1.3f),
                   Color::hex(0x4f9a5b));
        });
    }
    fillRidge(c, 420, {{3, 40, 0.5f}, {5, 20, 1.4f}, {11, 7, 0.2f}}, Color::hex(0x63b46a),
              Color::hex(0x8ccc8a), h);
    return c.takeBitmap();
}

Bitmap nearGreen() {
    Raster c(kLayerWidth, kNearHeight);
    const float h = kNearHeight;
    std::initializer_list<Wave> back = {{2, 45, 1.0f}, {5, 18, 0.3f}};
    std::initializer_list<Wave> front = {{1, 35, 0.2f}, {3, 40, 2.4f}, {7, 10, 1.1f}};
    fillRidge(c, 240, back, Color::hex(0x7ccf55), Color::hex(0x9ad97a), h);
    Dice dice(11);
    float x = 40;
    while (x < kLayerWidth) {
        float y = ridgeY(x, 340, front) + 6;
        int kind = dice.below(5);
        float s = dice.range(34, 46);
        if (kind <= 1) {
            placeProp(c, x, y, s, [](Raster& p) { roundTree(p, Color::hex(0x4faa3c)); });
        } else if (kind == 2) {
            placeProp(c, x, y, s, [](Raster& p) { pineTree(p, Color::hex(0x2f8a4a)); });
        } else if (kind == 3) {
            placeProp(c, x, y, s, [](Raster& p) { bush(p, Color::hex(0x58b843)); });
        } else if (dice.chance(0.5f)) {
            placeProp(c, x, y, 30, house);
        }
        x += dice.range(70, 190);
    }
    fillRidge(c, 340, front, Color::hex(0x6cc24a), Color::hex(0x4e9e3a), h);
    // Rows of a field on the front hill.
    style::inside(c, ridge(340, front, h), [&] {
        for (int i = 0; i < 30; ++i) {
            float fx = static_cast<float>(i) * kLayerWidth / 30.0f;
            c.stroke(Path().addPolyline({{fx, 300}, {fx - 140, h}}), 10, Color::hex(0x8fd96a, 0.25f));
        }
    });
    return c.takeBitmap();
}

struct Skyline {
    uint32_t seed;
    float minHeight, maxHeight;
    float minWidth, maxWidth;
    float gap;
};

struct Building {
    float x, width, top;
    int kind;
};

// Buildings shoulder to shoulder along the tile; the first straddles the seam, so no wall edge falls
// exactly on it.
std::vector<Building> layoutSkyline(const Skyline& s, float ground) {
    Dice dice(s.seed);
    std::vector<Building> out;
    float x = -s.maxWidth * 0.4f;
    while (x < kLayerWidth - s.maxWidth * 0.4f) {
        float w = dice.range(s.minWidth, s.maxWidth);
        w = std::min(w, kLayerWidth - s.maxWidth * 0.4f - x + s.maxWidth * 0.1f);
        out.push_back({x, w, ground - dice.range(s.minHeight, s.maxHeight), dice.below(4)});
        x += w + dice.range(0, s.gap);
    }
    return out;
}

void windowsGrid(Path& lit, Path& dark, const Building& b, float ground, float cellW, float cellH,
                 float margin, Dice& dice, float litShare) {
    int cols = std::max(1, static_cast<int>((b.width - 2 * margin) / cellW));
    float used = static_cast<float>(cols) * cellW;
    float left = b.x + (b.width - used) / 2;
    for (float y = b.top + margin * 1.5f; y + cellH < ground - 4; y += cellH) {
        for (int i = 0; i < cols; ++i) {
            Path& target = dice.chance(litShare) ? lit : dark;
            target.addRect(left + static_cast<float>(i) * cellW + cellW * 0.2f, y + cellH * 0.18f,
                           cellW * 0.6f, cellH * 0.58f);
        }
    }
}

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
            p.addRect(l + b.width / 2 - 2, b.top - spire, 4, spire + 2);
            break;
    }
    return p;
}

// A brick wall over a rectangle: mortar, then bricks in courses offset by half a brick, each of one of
// three tones. Bricks sit on whole pixels, so the wall stays crisp and cheap to fill.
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
            float left = std::max(bx + 2, x), right = std::min(bx + bw, x + w);
            if (right <= left) continue;
            tones[static_cast<int>(tone.cell(k, course) * 2.999f)].addRect(left, std::max(by + 2, y),
                                                                           right - left, bh - 2);
        }
    }
    for (int i = 0; i < 3; ++i)
        c.fill(tones[i], base.shade(0.1f * static_cast<float>(i - 1)));
}

// What runs along the foot of a near city layer, so the layer stands on a solid edge.
enum class Street { Hedge, BrickWall, Podium, LitShops };

void streetFront(Raster& c, Street kind) {
    const float w = kLayerWidth, h = kNearHeight;
    switch (kind) {
        case Street::Hedge: {
            Path hedge = Path().addRect(0, h - 26, w, 26);
            for (int i = 0; i < kLayerWidth / 32; ++i)
                hedge.addCircle({static_cast<float>(i) * 32, h - 26}, i % 2 ? 16.0f : 20.0f);
            style::wrapped(c, w, [&] {
                c.stroke(hedge, 3, Color::hex(0x2f6b2a));
                c.fill(hedge, Paint::linear({0, h - 46}, {0, h}, Color::hex(0x6cc24a), Color::hex(0x3f8f34)));
            });
            break;
        }
        case Street::BrickWall:
            brickWall(c, 0, h - 34, w, 34, Color::hex(0x9a4330), Color::hex(0x5e2a22), 77);
            c.fill(Path().addRect(0, h - 40, w, 8), Color::hex(0x4a2a33));
            break;
        case Street::Podium:
            c.fill(Path().addRect(0, h - 32, w, 32),
                   Paint::linear({0, h - 32}, {0, h}, Color::hex(0xc9d3de), Color::hex(0x8e9aa8)));
            c.fill(Path().addRect(0, h - 24, w, 12), Color::hex(0x3f6f9a));
            for (float x = 0; x < w; x += 64)
                c.fill(Path().addRect(x, h - 24, 3, 12), Color::hex(0xc9d3de));
            break;
        case Street::LitShops: {
            c.fill(Path().addRect(0, h - 30, w, 30), Color::hex(0x10132a));
            Path shops;
            for (float x = 20; x < w; x += 128)
                shops.addRect(x, h - 24, 70, 16);
            c.fill(shops, Paint::linear({0, h - 24}, {0, h - 8}, Color::hex(0xffe59a), Color::hex(0xffa84a)));
            break;
        }
    }
}

// A distant skyline: one flat colour, a faint window grid, a lighter rim.
void distantSkyline(Raster& c, const Skyline& s, float ground, Color body, Color windows,
                    uint32_t windowSeed) {
    std::vector<Building> buildings = layoutSkyline(s, ground);
    style::wrapped(c, kLayerWidth, [&] {
        Path all, lit, dark;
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

// The near downtown: coloured blocks with glass windows, ledges and rooftop clutter.
Bitmap nearCity1() {
    Raster c(kLayerWidth, kNearHeight);
    const Color walls[] = {Color::hex(0xeac79b), Color::hex(0xdc8f63), Color::hex(0xf2e4c6),
                           Color::hex(0x8fc3c9), Color::hex(0xc7b3d9), Color::hex(0xe9a97b)};
    std::vector<Building> buildings = layoutSkyline({21, 130, 300, 130, 230, 24}, kNearHeight);
    style::wrapped(c, kLayerWidth, [&] {
        Dice dice(22);
        for (const Building& b : buildings) {
            Color wall = walls[dice.below(6)];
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
                c.stroke(Path().addPolyline({{tankX, b.top}, {tankX, b.top - 50}}), 3, Color::hex(0x4a4d57));
                c.fill(Path().addCircle({tankX, b.top - 52}, 4), Color::hex(0xff4a3a));
            }
            Path block = Path().addRect(b.x, b.top, b.width, kNearHeight - b.top + 10);
            style::outlined(
                c, block, Paint::linear({b.x, 0}, {b.x + b.width, 0}, wall.shade(0.08f), wall.shade(-0.12f)),
                1.5f);
            Path ledge = Path().addRect(b.x - 4, b.top - 6, b.width + 8, 10);
            style::outlined(c, ledge, wall.shade(-0.25f), 1.2f);
            Path lit, dark;
            float cellW = dice.range(26, 34), cellH = dice.range(34, 42);
            windowsGrid(lit, dark, b, kNearHeight, cellW, cellH, 12, dice, 0.25f);
            c.stroke(dark, 2.5f, wall.shade(-0.35f));
            c.fill(dark, Paint::linear({0, 0}, {0, kNearHeight}, Color::hex(0x9fd3f2), Color::hex(0x5d95c4)));
            c.stroke(lit, 2.5f, wall.shade(-0.35f));
            c.fill(lit, Color::hex(0xd6f0ff));
            for (float y = b.top + 60; y < kNearHeight; y += 120)
                c.fill(Path().addRect(b.x, y, b.width, 5), wall.shade(-0.18f));
        }
    });
    streetFront(c, Street::Hedge);
    return c.takeBitmap();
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
    streetFront(c, Street::BrickWall);
    return c.takeBitmap();
}

// Modern glass towers: cool gradients, mullions and slanted reflections.
Bitmap nearCity3() {
    Raster c(kLayerWidth, kNearHeight);
    std::vector<Building> buildings = layoutSkyline({61, 170, 360, 120, 220, 30}, kNearHeight);
    const Color glassTop[] = {Color::hex(0x9fd2e8), Color::hex(0xa9c4e6), Color::hex(0x8fe0d6)};
    const Color glassBottom[] = {Color::hex(0x3f6f9a), Color::hex(0x4a5e9a), Color::hex(0x2f7f86)};
    style::wrapped(c, kLayerWidth, [&] {
        Dice dice(62);
        for (const Building& b : buildings) {
            int tone = dice.below(3);
            Path tower;
            if (b.kind == 2) {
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
                for (float x = b.x + 12; x < b.x + b.width; x += 18)
                    mullions.addRect(x, b.top - 40, 2, kNearHeight);
                for (float y = b.top + 20; y < kNearHeight; y += 22)
                    mullions.addRect(b.x, y, b.width, 2);
                c.fill(mullions, Color::hex(0x26344a, 0.45f));
                for (float k = -1; k < 3; k += 1.3f) {
                    float sx = b.x + b.width * k * 0.5f;
                    c.fill(Path().addPolygon({{sx, kNearHeight},
                                              {sx + 40, kNearHeight},
                                              {sx + 40 + 300, b.top - 100},
                                              {sx + 300, b.top - 100}}),
                           Color::white(0.16f));
                }
                if (dice.chance(0.4f))
                    c.fill(Path().addRect(b.x, b.top + 60, b.width, 8), Color::hex(0x7ff0ff, 0.7f));
            });
        }
    });
    streetFront(c, Street::Podium);
    return c.takeBitmap();
}

Bitmap farNight() {
    Raster c(kLayerWidth, kFarHeight);
    c.fill(Path().addCircle({1100, 150}, 140),
           Paint::radial({1100, 150}, 140, Color::hex(0xdfe8ff, 0.35f), Color::hex(0xb9c8ff, 0)));
    moonFace(c, {1100, 150}, 52);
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
    streetFront(c, Street::LitShops);
    return c.takeBitmap();
}

// --- ground fill and road band -----------------------------------------------------------------------

struct GroundLook {
    Color dark, base, light;
    Color stone;
    int stones;
    float stoneMin, stoneMax;
    uint32_t seed;
    float strata;  // 0..1, how strongly horizontal layers show
};

// Repeats both ways: noise periodic on both axes, stones drawn again across every edge they touch.
Bitmap ground(const GroundLook& look) {
    Raster c(kGroundSize, kGroundSize);
    const float size = kGroundSize;
    // Both noises repeat with the tile: the coarse one every 8 features of 64 px, the fine one every 64.
    auto coarse = std::make_shared<NoiseTile>(Noise(look.seed, kGroundSize / 64, kGroundSize / 64),
                                              kGroundSize, kGroundSize, 64, 3, 4);
    auto fine = std::make_shared<NoiseTile>(Noise(look.seed + 1, kGroundSize / 8, kGroundSize / 8),
                                            kGroundSize, kGroundSize, 8, 1, 2);
    c.fill(Path().addRect(0, 0, size, size), Paint::pattern([=](Point p) {
               float v = coarse->at(p.x, p.y);
               // Gently bent horizontal layers: a smoothed triangle wave, cheaper than a sine per pixel.
               float phase = p.y / size * 6 + v * 0.6f;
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
        float x = dice.range(0, size), y = dice.range(0, size), r = dice.range(look.stoneMin, look.stoneMax);
        float squash = dice.range(0.6f, 0.9f), turn = dice.range(-30, 30);
        Color tone = look.stone.shade(dice.range(-0.2f, 0.2f));
        for (float dx : {-size, 0.0f, size}) {
            for (float dy : {-size, 0.0f, size}) {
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

struct RoadLook {
    Color top, bottom;
    Color marking;
    Color kerb;
    bool reflectors;
    uint32_t seed;
};

// Asphalt along the surface with a dashed lane line and a kerb underneath.
Bitmap cityRoad(const RoadLook& look) {
    Raster c(kRoadWidth, kRoadHeight);
    const float w = kRoadWidth, s = kRoadSurface, bottom = kRoadHeight - 12;
    Noise grit(look.seed, kRoadWidth / 4, 16);
    c.fill(Path().addRect(0, s, w, bottom - s), Paint::pattern([=](Point p) {
               float g = grit.value(p.x / 4, p.y / 4);
               return Color::mix(look.top, look.bottom, (p.y - s) / (bottom - s)).shade((g - 0.5f) * 0.22f);
           }));
    c.fill(Path().addRect(0, s, w, 4), look.top.shade(0.25f));
    Path dashes;
    for (float x = 16; x < w; x += 128)
        dashes.addRoundedRect(x, s + 20, 84, 6, 2);
    c.fill(dashes, look.marking);
    if (look.reflectors) {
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

// A grass band: blades above the surface line, turf below it, and a ragged edge of roots into the soil.
Bitmap grassRoad() {
    Raster c(kRoadWidth, kRoadHeight);
    const float w = kRoadWidth, s = kRoadSurface;
    auto edge = [&](float x) {
        return 46 + 4 * std::sin(2 * kPi * 4 * x / w) + 3 * std::sin(2 * kPi * 11 * x / w + 1.3f);
    };
    Path soil;
    soil.moveTo({0, s});
    soil.lineTo({w, s});
    for (int x = static_cast<int>(w); x >= 0; x -= 4)
        soil.lineTo({static_cast<float>(x), edge(static_cast<float>(x)) + 14});
    soil.close();
    c.fill(soil, Color::hex(0x5e3a1f));
    Path turf;
    turf.moveTo({0, s});
    turf.lineTo({w, s});
    for (int x = static_cast<int>(w); x >= 0; x -= 4)
        turf.lineTo({static_cast<float>(x), edge(static_cast<float>(x))});
    turf.close();
    c.fill(turf, Paint::linear({0, s}, {0, 52}, Color::hex(0x7fd454), Color::hex(0x3f9a34)));
    Dice dice(91);
    Path light, dark;
    for (int i = 0; i < 170; ++i) {
        float x = dice.range(0, w), h = dice.range(7, 14), lean = dice.range(-4, 4),
              base = dice.range(2.5f, 4);
        Path& target = dice.chance(0.5f) ? light : dark;
        for (float dx : {-w, 0.0f, w}) {
            if (x + dx < -20 || x + dx > w + 20) continue;
            target.addPolygon({{x + dx - base, s + 3}, {x + dx + lean, s + 3 - h}, {x + dx + base, s + 3}});
        }
    }
    c.fill(dark, Color::hex(0x4faf38));
    c.fill(light, Color::hex(0x8fe05e));
    Path flowers;
    for (int i = 0; i < 9; ++i)
        flowers.addCircle({dice.range(10, w - 10), s + dice.range(-4, 4)}, 2.2f);
    c.fill(flowers, Color::hex(0xfff176));
    return c.takeBitmap();
}

Bitmap stars() {
    Raster c(kStarsWidth, kStarsHeight);
    style::wrapped(c, kStarsWidth, [&] {
        Dice d(102);
        Path faint, bright;
        for (int i = 0; i < 260; ++i) {
            float x = d.range(0, kStarsWidth), y = d.range(0, kStarsHeight), r = d.range(0.6f, 1.6f);
            (d.chance(0.3f) ? bright : faint).addCircle({x, y}, r);
        }
        c.fill(faint, Color::white(0.55f));
        c.fill(bright, Color::white(0.95f));
        for (int i = 0; i < 14; ++i) {
            Point p{d.range(20, kStarsWidth - 20), d.range(20, kStarsHeight - 20)};
            float r = d.range(5, 9);
            c.fill(Path().addCircle(p, r * 1.6f),
                   Paint::radial(p, r * 1.6f, Color::hex(0xdfe8ff, 0.5f), Color::hex(0xdfe8ff, 0)));
            c.fill(style::star(p, r, r * 0.2f, 4), Color::white());
        }
    });
    return c.takeBitmap();
}

SpriteInfo roadInfo() {
    SpriteInfo info;
    info.pivotY = 1 - static_cast<float>(kRoadSurface) / kRoadHeight;
    info.tileable = true;
    return info;
}

SpriteInfo groundInfo() {
    SpriteInfo info;
    info.tileable = true;
    return info;
}

SpriteInfo tiledProp(const Frame& frame) {
    SpriteInfo info = frame.pivotAtOrigin();
    info.tileable = true;
    return info;
}

}  // namespace

std::vector<Picture> sceneryPictures() {
    const GroundLook greenGround{Color::hex(0x5a3820),
                                 Color::hex(0x8a5a33),
                                 Color::hex(0xa9764a),
                                 Color::hex(0x9c9a94),
                                 34,
                                 6,
                                 18,
                                 1,
                                 0.15f};
    const GroundLook city1Ground{Color::hex(0x7d7468),
                                 Color::hex(0xa59b8c),
                                 Color::hex(0xc4bcae),
                                 Color::hex(0x8f949c),
                                 46,
                                 4,
                                 12,
                                 2,
                                 0.05f};
    const GroundLook city2Ground{Color::hex(0x6a3526),
                                 Color::hex(0x955238),
                                 Color::hex(0xb87456),
                                 Color::hex(0xb0583c),
                                 40,
                                 5,
                                 14,
                                 3,
                                 0.3f};
    const GroundLook city3Ground{Color::hex(0x6b7685),
                                 Color::hex(0x8d98a6),
                                 Color::hex(0xb0bac6),
                                 Color::hex(0x7c8593),
                                 40,
                                 3,
                                 10,
                                 4,
                                 0.0f};
    const GroundLook nightGround{Color::hex(0x1c1826),
                                 Color::hex(0x302a3c),
                                 Color::hex(0x463d52),
                                 Color::hex(0x4d4a60),
                                 30,
                                 5,
                                 15,
                                 5,
                                 0.2f};
    return {
        {"sky_green", backgroundInfo(true),
         [] {
             return sky({{0, Color::hex(0x2f95e6)}, {0.6f, Color::hex(0x7cc8f2)}, {1, Color::hex(0xdff4ff)}});
         }},
        {"far_green", backgroundInfo(true), farGreen},
        {"near_green", backgroundInfo(true), nearGreen},
        {"ground_green", groundInfo(), [=] { return ground(greenGround); }},
        {"road_green", roadInfo(), grassRoad},
        {"sky_city1", backgroundInfo(true),
         [] {
             return sky(
                 {{0, Color::hex(0x3f9cf0)}, {0.65f, Color::hex(0x8ccdf6)}, {1, Color::hex(0xe4f5ff)}});
         }},
        {"far_city1", backgroundInfo(true),
         [] {
             return farCity({11, 200, 420, 60, 130, 10}, {12, 120, 300, 70, 150, 30}, Color::hex(0xb9cfe3),
                            Color::hex(0x9db8d4), Color::hex(0xc9dcee));
         }},
        {"near_city1", backgroundInfo(true), nearCity1},
        {"ground_city1", groundInfo(), [=] { return ground(city1Ground); }},
        {"road_city1", roadInfo(),
         [] {
             return cityRoad({Color::hex(0x5a5d66), Color::hex(0x3c3e45), Color::hex(0xf6f6f2),
                              Color::hex(0xc9c7c0), false, 1});
         }},
        {"sky_city2", backgroundInfo(true),
         [] {
             return sky({{0, Color::hex(0x3b2a6b)},
                         {0.35f, Color::hex(0x8a3f86)},
                         {0.7f, Color::hex(0xf06a6a)},
                         {0.88f, Color::hex(0xff9f4a)},
                         {1, Color::hex(0xffd27a)}});
         }},
        {"far_city2", backgroundInfo(true), farCity2},
        {"near_city2", backgroundInfo(true), nearCity2},
        {"ground_city2", groundInfo(), [=] { return ground(city2Ground); }},
        {"road_city2", roadInfo(),
         [] {
             return cityRoad({Color::hex(0x5e5556), Color::hex(0x3e3638), Color::hex(0xffc21f),
                              Color::hex(0xb9a08f), false, 2});
         }},
        {"sky_city3", backgroundInfo(true),
         [] {
             return sky({{0, Color::hex(0x6f98c2)}, {0.6f, Color::hex(0xa9c4dc)}, {1, Color::hex(0xe3ecf3)}});
         }},
        {"far_city3", backgroundInfo(true),
         [] {
             return farCity({13, 260, 520, 50, 110, 16}, {14, 160, 380, 60, 120, 24}, Color::hex(0xc3d2e0),
                            Color::hex(0xa4b8cc), Color::hex(0xd2e1ee));
         }},
        {"near_city3", backgroundInfo(true), nearCity3},
        {"ground_city3", groundInfo(), [=] { return ground(city3Ground); }},
        {"road_city3", roadInfo(),
         [] {
             return cityRoad({Color::hex(0x555b66), Color::hex(0x363a43), Color::hex(0xf6f6f2),
                              Color::hex(0xb8c0ca), false, 3});
         }},
        {"sky_night", backgroundInfo(true),
         [] {
             return sky({{0, Color::hex(0x070a22)},
                         {0.55f, Color::hex(0x161d4f)},
                         {0.85f, Color::hex(0x2e2d6b)},
                         {1, Color::hex(0x4a3a7a)}});
         }},
        {"far_night", backgroundInfo(true), farNight},
        {"near_night", backgroundInfo(true), nearNight},
        {"ground_night", groundInfo(), [=] { return ground(nightGround); }},
        {"road_night", roadInfo(),
         [] {
             return cityRoad({Color::hex(0x3a3c4a), Color::hex(0x22232d), Color::hex(0xe8ecf4),
                              Color::hex(0x6f7282), true, 4});
         }},
        {"tree_round", kRoundTree.pivotAtOrigin(),
         [] { return kRoundTree.draw([](Raster& c) { roundTree(c, Color::hex(0x4faa3c)); }); }},
        {"tree_pine", kPineTree.pivotAtOrigin(),
         [] { return kPineTree.draw([](Raster& c) { pineTree(c, Color::hex(0x2f8a4a)); }); }},
        {"bush", kBush.pivotAtOrigin(),
         [] { return kBush.draw([](Raster& c) { bush(c, Color::hex(0x58b843)); }); }},
        {"rock", kRock.pivotAtOrigin(), [] { return kRock.draw(rock); }},
        {"house", kHouse.pivotAtOrigin(), [] { return kHouse.draw(house); }},
        {"fence", tiledProp(kFence), [] { return kFence.draw(fence); }},
        {"street_lamp", kStreetLamp.pivotAtOrigin(), [] { return kStreetLamp.draw(streetLamp); }},
        {"cloud", kCloud.pivotAtOrigin(), [] { return kCloud.draw(cloud); }},
        {"sun", kSun.pivotAtOrigin(), [] { return kSun.draw(sun); }},
        {"moon", kMoon.pivotAtOrigin(), [] { return kMoon.draw(moon); }},
        {"stars", backgroundInfo(true), stars},
    };
}

}  // namespace hr::art
