// Free-standing scenery props: trees, bushes, rocks, a house, fence, street lamp, clouds, sun, moon and
// the starry sky.

#include "game/art/scenery_props.h"

#include <cmath>

#include "game/art/picture_families.h"
#include "game/art/scenery_kit.h"

namespace hillrace::art {

using namespace hr::art;

namespace scenery {

using style::Frame;
using style::kInk;

namespace {

// Paints each prop back to front onto a Raster, usually as an outlined shape followed by details
// confined to it with style::inside. Coordinates are metres with y growing downward, so anything
// above the ground has a negative y. The Frame constants give the size of a picture and where the
// origin falls in it, and addSceneryProps uses the same Frame for the pivot and for the drawing,
// which keeps the two in step. The starry sky is the exception: it is painted in pixels on a
// Raster of its own.
constexpr int kStarsWidth = 1024, kStarsHeight = 512;

}  // namespace

// The trunk and branch are painted first so that the crown hides their upper ends: the trunk stops
// at -1.5, while the middle circle of the crown reaches down to -2.15 + 0.78 = -1.37.
void roundTree(Raster& c, Color leaf) {
    Path trunk = style::rounded(
        {{-0.16f, 0, 0.02f}, {-0.08f, -1.5f, 0.02f}, {0.08f, -1.5f, 0.02f}, {0.16f, 0, 0.02f}});
    style::outlined(
        c, trunk, Paint::linear({-0.16f, 0}, {0.16f, 0}, Color::hex(0x9a6436), Color::hex(0x5e3a1c)), 0.03f);
    c.stroke(Path().addPolyline({{0, -1.0f}, {0.35f, -1.45f}}), 0.09f, Color::hex(0x6e4522));
    struct Blob {
        float x, y, r;
    };
    // The circles overlap and go into one path, so a single gradient and a single clip serve the
    // whole crown. They reach from about -1.17 to 1.22 across and up to -3.12, which has to stay
    // inside kRoundTree (1.3 to each side, 3.44 up).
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
        // Each highlight sits up and to the left in its own circle and cannot leave it: the offset
        // is about 0.39 of the radius and the highlight's radius 0.5, together 0.89.
        for (const Blob& b : blobs)
            c.fill(Path().addCircle({b.x - b.r * 0.25f, b.y - b.r * 0.3f}, b.r * 0.5f),
                   leaf.shade(0.35f).withAlpha(0.45f));
        // Shade along the underside of the crown, from -1.8 to -1.1. Without the clip it would
        // also darken the trunk below the leaves.
        c.fill(Path().addEllipse({0.1f, -1.45f}, 1.0f, 0.35f), leaf.shade(-0.45f).withAlpha(0.45f));
    });
}

// The tier formula in here is repeated in snowPine, which lays its snow on these same tiers;
// change the two together.
void pineTree(Raster& c, Color leaf) {
    Path trunk = Path().addRect(-0.1f, -0.7f, 0.2f, 0.7f);
    style::outlined(c, trunk, Color::hex(0x6e4522), 0.03f);
    Path tiers;
    for (int i = 0; i < 4; ++i) {
        // Tiers rise by 0.72 but are 1.1 tall, so each overlaps the one below by 0.38. The first
        // has its base at -0.5, half width 0.85 and tip at -1.6; the last has its base at -2.66,
        // half width 0.34 and tip at -3.76, just under the 3.9 that kPineTree allows.
        float base = -0.5f - static_cast<float>(i) * 0.72f, half = 0.85f - static_cast<float>(i) * 0.17f;
        tiers.append(style::rounded({{-half, base, 0.06f}, {0, base - 1.1f, 0.06f}, {half, base, 0.06f}}));
    }
    style::outlined(c, tiers, Paint::linear({-0.8f, 0}, {0.8f, 0}, leaf.shade(0.25f), leaf.shade(-0.35f)),
                    0.035f);
    style::inside(c, tiers, [&] {
        for (int i = 0; i < 4; ++i) {
            // The same base and half width as in the loop above, so that each dark strip lies
            // along the bottom 0.12 of its tier. The strip is a plain rectangle, and the clip
            // trims its ends to the slope.
            float base = -0.5f - static_cast<float>(i) * 0.72f, half = 0.85f - static_cast<float>(i) * 0.17f;
            c.fill(Path().addRect(-half, base - 0.12f, 2 * half, 0.12f), leaf.shade(-0.4f).withAlpha(0.5f));
        }
    });
}

void bush(Raster& c, Color leaf) {
    // The rounded rectangle fills the gaps between the circles near the ground and gives the bush
    // a flat foot at y = 0.
    Path shape = Path()
                     .addCircle({-0.4f, -0.32f}, 0.32f)
                     .addCircle({0.05f, -0.48f}, 0.42f)
                     .addCircle({0.45f, -0.3f}, 0.3f)
                     .addRoundedRect(-0.7f, -0.3f, 1.4f, 0.3f, 0.12f);
    style::outlined(c, shape, Paint::radial({-0.2f, -0.7f}, 1.0f, leaf.shade(0.3f), leaf.shade(-0.3f)),
                    0.03f);
    style::inside(c, shape, [&] {
        c.fill(Path().addCircle({-0.05f, -0.62f}, 0.2f), leaf.shade(0.4f).withAlpha(0.4f));
        // The elements must all be pairs of the same type, or the list cannot be deduced; keep the
        // f suffix on both numbers of a new berry.
        for (auto [x, y] : {std::pair{-0.3f, -0.45f}, std::pair{0.25f, -0.55f}, std::pair{0.4f, -0.3f}})
            c.fill(Path().addCircle({x, y}, 0.04f), Color::hex(0xff6b8a));
    });
}

namespace {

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
        // The crease and the pale facet below start from corners of the outline. Those corners are
        // rounded off, so the clip is needed to stop the lines poking out past the stone.
        c.stroke(Path().addPolyline({{-0.15f, -0.72f}, {-0.05f, -0.35f}, {0.58f, -0.3f}}), 0.02f,
                 Color::hex(0x5b5e69, 0.7f));
        c.fill(Path().addPolygon({{-0.15f, -0.72f}, {-0.05f, -0.35f}, {-0.5f, -0.42f}}), Color::white(0.18f));
        // The green patch reaches 0.07 below the ground line, and the clip cuts it off at the foot
        // of the rock.
        c.fill(Path().addEllipse({-0.3f, -0.05f}, 0.35f, 0.12f), Color::hex(0x5f9e3d, 0.8f));
    });
}

}  // namespace

// Painted in the order chimney, walls, roof, because the roof hides the lower end of the chimney
// and the top of the walls. At the chimney's right side, x = 1.07, the roof slope is at about
// -2.58 and the chimney ends at -2.4, so no gap shows.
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
            // The tile lines are 0.23 apart, the first at -3.0. They run from -2 to 2, wider than
            // the roof, and the clip cuts them to its slopes.
            float y = -3.2f + static_cast<float>(i) * 0.23f;
            c.stroke(Path().addPolyline({{-2, y + 0.2f}, {2, y + 0.2f}}), 0.025f, Color::hex(0x8f231c, 0.6f));
        }
    });
    Path door = Path().addRoundedRect(-0.35f, -1.3f, 0.7f, 1.3f, 0.08f);
    style::outlined(c, door, Paint::linear({0, -1.3f}, {0, 0}, Color::hex(0x6f9a4a), Color::hex(0x46702d)),
                    0.03f);
    c.fill(Path().addCircle({0.22f, -0.65f}, 0.04f), Color::hex(0xffd34a));
    // Here x is the left edge of a window 0.55 wide, so the glazing bars cross at half of that, x
    // + 0.275 and y = -1.275.
    for (float x : {-1.2f, 0.7f}) {
        Path window = Path().addRoundedRect(x, -1.55f, 0.55f, 0.55f, 0.04f);
        style::outlined(c, window,
                        Paint::linear({0, -1.55f}, {0, -1.0f}, Color::hex(0xd6efff), Color::hex(0x5b8cc0)),
                        0.03f);
        c.stroke(Path().addPolyline({{x + 0.275f, -1.55f}, {x + 0.275f, -1.0f}}), 0.03f,
                 Color::hex(0xfbeed2));
        c.stroke(Path().addPolyline({{x, -1.275f}, {x + 0.55f, -1.275f}}), 0.03f, Color::hex(0xfbeed2));
        // The sill overhangs the window by 0.06 on both sides (0.55 + 2 * 0.06 = 0.67) and is
        // painted last, over the window's bottom edge.
        style::outlined(c, Path().addRect(x - 0.06f, -1.0f, 0.67f, 0.1f), Color::hex(0x9a6436), 0.02f);
    }
    Path attic = Path().addCircle({0, -2.5f}, 0.22f);
    style::outlined(c, attic, Color::hex(0xd6efff), 0.03f);
}

namespace {

// A fence tile: rails run edge to edge and the posts stay clear of the edges, so it repeats.
void fence(Raster& c) {
    const Color wood = Color::hex(0xc98a4b);
    // The rails get ink strips above and below instead of an outline, because an outline would
    // also draw their ends and leave a vertical line at every joint between tiles.
    for (float y : {-0.72f, -0.38f}) {
        Path rail = Path().addRect(-1.0f, y, 2.0f, 0.12f);
        c.fill(rail, Paint::linear({0, y}, {0, y + 0.12f}, wood.shade(0.2f), wood.shade(-0.25f)));
        c.fill(Path().addRect(-1.0f, y - 0.02f, 2.0f, 0.02f), kInk);
        c.fill(Path().addRect(-1.0f, y + 0.12f, 2.0f, 0.02f), kInk);
    }
    // Posts at -0.5 and 0.5 are 1 m apart, and so are the last post of one tile and the first of
    // the next, since a tile is 2 m wide.
    for (float x : {-0.5f, 0.5f}) {
        Path post = style::rounded({{x - 0.09f, 0, 0},
                                    {x - 0.09f, -0.9f, 0.02f},
                                    {x, -1.0f, 0.02f},
                                    {x + 0.09f, -0.9f, 0.02f},
                                    {x + 0.09f, 0, 0}});
        style::outlined(c, post,
                        Paint::linear({x - 0.09f, 0}, {x + 0.09f, 0}, wood.shade(0.15f), wood.shade(-0.3f)),
                        0.025f);
        // These heights are the middles of the two rails: -0.72 + 0.06 and -0.38 + 0.06.
        for (float y : {-0.66f, -0.32f})
            c.fill(Path().addCircle({x, y}, 0.022f), Color::hex(0x4a4750));
    }
}

void streetLamp(Raster& c) {
    // The glow goes first so that the lamp stands in front of it, and it fades to nothing exactly
    // at its rim, which leaves no visible edge.
    c.fill(Path().addCircle({0.72f, -3.9f}, 0.65f),
           Paint::radial({0.72f, -3.9f}, 0.65f, Color::hex(0xfff2b0, 0.55f), Color::hex(0xffe27a, 0)));
    Path pole = style::rounded(
        {{-0.09f, -0.3f, 0}, {-0.05f, -4.2f, 0.03f}, {0.05f, -4.2f, 0.03f}, {0.09f, -0.3f, 0}});
    style::outlined(
        c, pole, Paint::linear({-0.09f, 0}, {0.09f, 0}, Color::hex(0x5a6270), Color::hex(0x262a33)), 0.03f);
    Path arm;
    arm.moveTo({0, -4.15f});
    arm.cubicTo({0.1f, -4.45f}, {0.5f, -4.45f}, {0.72f, -4.2f});
    // The arm is an open curve, so its outline comes from two strokes: ink 0.16 wide, then grey
    // 0.1 wide, which leaves 0.03 of ink on either side.
    c.stroke(arm, 0.1f + 0.06f, kInk);
    c.stroke(arm, 0.1f, Color::hex(0x3a404c));
    Path head = style::rounded(
        {{0.45f, -4.22f, 0.04f}, {0.99f, -4.22f, 0.04f}, {0.9f, -4.06f, 0.02f}, {0.54f, -4.06f, 0.02f}});
    style::outlined(c, head, Color::hex(0x3a404c), 0.025f);
    Path glass = Path().addEllipse({0.72f, -4.04f}, 0.18f, 0.06f);
    style::outlined(c, glass, Color::hex(0xfff6c8), 0.015f);
    // Painted last to cover the foot of the pole, which ends at -0.3, inside the base.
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
    // Stroked before filling: the fill then hides the parts of the stroke that run through the
    // overlapping circles, and only the outer half of the line remains around the cloud.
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
        // Twelve turns of 30 degrees close the circle. A ray starts at 0.62, clear of the disc's
        // 0.55, and ends at 1.08, inside the glow's 1.2.
        Affine turn = Affine::rotation(static_cast<float>(i) * 30);
        rays.append(Path().addPolygon({{-0.1f, -0.62f}, {0.1f, -0.62f}, {0, -1.08f}}).transformed(turn));
    }
    c.fill(rays, Color::hex(0xffe066, 0.85f));
    Path disc = Path().addCircle({0, 0}, 0.55f);
    c.stroke(disc, 0.05f, Color::hex(0xf59e0b));
    c.fill(disc, Paint::radial({-0.15f, -0.18f}, 0.7f, Color::hex(0xfffbd0), Color::hex(0xffc21f)));
}

}  // namespace

// Every length here is a multiple of the radius, so the face looks the same at any size. With
// radius 0.5 around the origin, the first crater lands at (-0.18, -0.12) with radius 0.12.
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
        // A shadow slightly larger than the moon and shifted down to the right. It leaves a bright
        // crescent at the upper left, about a third of the radius at its widest, and the clip
        // removes what falls outside the disc.
        c.fill(Path().addCircle(centre + Point{0.32f, 0.2f} * radius, radius * 1.04f),
               Color::hex(0x8c8aa8, 0.18f));
    });
}

namespace {

void moon(Raster& c) {
    // The disc hides the halo out to half its radius, so what shows starts at the middle stop and
    // fades to nothing at 1.0, within the frame's 1.05.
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
// Exactly as wide as the rails, with no margin at the sides; a margin would show as a gap between
// tiles.
constexpr Frame kFence{2.0f, 1.1f, {1.0f, 1.04f}};
// The origin is near the left side because the arm and the glow reach out to the right, as far as
// 1.37.
constexpr Frame kStreetLamp{2.0f, 4.72f, {0.5f, 4.66f}};
constexpr Frame kCloud{2.8f, 1.66f, {1.36f, 0.96f}};
constexpr Frame kSun{2.5f, 2.5f, {1.25f, 1.25f}};
constexpr Frame kMoon{2.1f, 2.1f, {1.05f, 1.05f}};

Bitmap stars() {
    Raster c(kStarsWidth, kStarsHeight);
    style::wrapped(c, kStarsWidth, [&] {
        // Created inside the lambda with a fixed seed, so each run of the lambda paints the same
        // stars. The order of the rolls matters too: adding or moving one changes the whole sky.
        Dice d(102);
        Path faint, bright;
        for (int i = 0; i < 260; ++i) {
            float x = d.range(0, kStarsWidth), y = d.range(0, kStarsHeight), r = d.range(0.6f, 1.6f);
            (d.chance(0.3f) ? bright : faint).addCircle({x, y}, r);
        }
        c.fill(faint, Color::white(0.55f));
        c.fill(bright, Color::white(0.95f));
        for (int i = 0; i < 14; ++i) {
            // Kept 20 pixels from the edges because a glow reaches at most 9 * 1.6 = 14.4 pixels,
            // so none of these stars is cut.
            Point p{d.range(20, kStarsWidth - 20), d.range(20, kStarsHeight - 20)};
            float r = d.range(5, 9);
            c.fill(Path().addCircle(p, r * 1.6f),
                   Paint::radial(p, r * 1.6f, Color::hex(0xdfe8ff, 0.5f), Color::hex(0xdfe8ff, 0)));
            c.fill(style::star(p, r, r * 0.2f, 4), Color::white());
        }
    });
    return c.takeBitmap();
}

SpriteInfo tiledProp(const Frame& frame) {
    SpriteInfo info = frame.pivotAtOrigin();
    info.tileable = true;
    return info;
}

}  // namespace

}  // namespace scenery

void addSceneryProps(PictureCatalogue& pictures) {
    using namespace scenery;
    // Frame::draw passes on nothing but the Raster, so props that take a leaf colour need a small
    // lambda to supply it; rock, house and the others go in directly.
    pictures.add("tree_round", kRoundTree.pivotAtOrigin(),
                 [] { return kRoundTree.draw([](Raster& c) { roundTree(c, Color::hex(0x4faa3c)); }); });
    pictures.add("tree_pine", kPineTree.pivotAtOrigin(),
                 [] { return kPineTree.draw([](Raster& c) { pineTree(c, Color::hex(0x2f8a4a)); }); });
    pictures.add("bush", kBush.pivotAtOrigin(),
                 [] { return kBush.draw([](Raster& c) { bush(c, Color::hex(0x58b843)); }); });
    pictures.add("rock", kRock.pivotAtOrigin(), [] { return kRock.draw(rock); });
    pictures.add("house", kHouse.pivotAtOrigin(), [] { return kHouse.draw(house); });
    pictures.add("fence", tiledProp(kFence), [] { return kFence.draw(fence); });
    pictures.add("street_lamp", kStreetLamp.pivotAtOrigin(), [] { return kStreetLamp.draw(streetLamp); });
    pictures.add("cloud", kCloud.pivotAtOrigin(), [] { return kCloud.draw(cloud); });
    pictures.add("sun", kSun.pivotAtOrigin(), [] { return kSun.draw(sun); });
    pictures.add("moon", kMoon.pivotAtOrigin(), [] { return kMoon.draw(moon); });
    pictures.add("stars", backgroundInfo(true), stars);
}

}  // namespace hillrace::art
