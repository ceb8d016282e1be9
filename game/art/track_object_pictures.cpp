// Things on the track besides the pickups: crates, drums, wrecks, boost pads, kick-away clutter, the
// start and finish banners, the distance sign and the warning before a deck.

#include "game/art/picture_families.h"
#include "game/art/track_style.h"

#include <cmath>

#include "platform/render/art/art_style.h"
#include "platform/render/art/font.h"
#include "platform/render/art/noise.h"

namespace hillrace::art {

using namespace hr::art;

namespace {

using style::Frame;
using style::kInk;
using style::Vertex;
using track::kLine;
using track::kThin;

// Draws the objects met on the track and registers them with the catalogue. Each picture is
// painted in metres, y downward, through its Frame, and the same Frame supplies the pivot. Crates
// and the parked car take a flag for their damaged state and use one frame for both states, so one
// picture can replace the other without a shift. Small helpers such as nail, oldWheel, post and
// pennant draw parts that recur. Within a picture the order of painting decides what covers what.
constexpr float kPi = std::numbers::pi_v<float>;

// Every picture's frame, shared by its drawing and its pivot.
constexpr Frame kCrate{1.32f, 1.32f, {0.66f, 0.66f}};
constexpr Frame kDrum{1.02f, 1.32f, {0.51f, 0.66f}};
// Flames rise from where the drum stood.
constexpr Frame kDrumFire{1.9f, 2.1f, {0.95f, 1.9f}};
// Attached at the nozzle; the flame streams out to the left, behind a car facing +x.
constexpr Frame kBoostFlame{1.5f, 0.6f, {1.44f, 0.3f}};
// The origin is on the line through the wheel centres, not on the ground: 1.1 above it for the
// body and 0.6 below it for the wheels.
constexpr Frame kParkedCar{4.6f, 1.7f, {2.3f, 1.1f}};
constexpr Frame kCone{0.64f, 0.84f, {0.32f, 0.42f}};
constexpr Frame kTyreStack{0.96f, 1.0f, {0.48f, 0.5f}};
// Lies on the road: the origin is the middle of its underside.
constexpr Frame kBoostPad{3.12f, 0.47f, {1.56f, 0.41f}};
// Banners and signs stand on the ground at their origin.
constexpr Frame kBanner{4.9f, 6.3f, {2.45f, 6.24f}};
constexpr Frame kSign{1.36f, 2.36f, {0.68f, 2.3f}};
constexpr Frame kDeckSign{2.4f, 4.4f, {1.2f, 4.3f}};

// Planks with grain running along x.
Paint woodGrain(Color light, Color dark, uint32_t seed) {
    // The noise is copied into the pattern, because the Paint is used after this function has
    // returned. Different seeds give the parts of a crate different grain.
    Noise noise(seed);
    return Paint::pattern([=](Point p) {
        // Sampling y about eleven times as densely as x stretches the noise into streaks along x.
        float grain = noise.fractal(p.x * 2.5f, p.y * 28, 3);
        float knots = noise.value(p.x * 6 + 40, p.y * 6);
        // Only knot noise above 0.8 counts, so knots are rare dark spots. With grain 0.5 the mix
        // is 0.65 - 0.15 = 0.5; a knot value of 0.9 adds 0.3 and makes it 0.8. The clamp keeps the
        // mix between the two colours.
        float t = std::clamp(grain * 1.3f - 0.15f + (knots > 0.8f ? (knots - 0.8f) * 3 : 0), 0.0f, 1.0f);
        return Color::mix(light, dark, t);
    });
}

// The pale dot is shifted up and to the left, the side from which the nail appears lit.
void nail(Raster& c, Point p, float r = 0.028f) {
    c.fill(Path().addCircle(p, r), Color::hex(0x4a4750));
    c.fill(Path().addCircle(p + Point{-r * 0.3f, -r * 0.3f}, r * 0.4f), Color::white(0.6f));
}

// --- crates and drums --------------------------------------------------------------------------------

void woodenCrate(Raster& c, bool scratched) {
    // Half the side: the crate is 1.2 m square around the origin, and its frame of 1.32 leaves
    // 0.06 all round for the outline.
    const float h = 0.6f;
    Path outer = Path().addRoundedRect(-h, -h, 2 * h, 2 * h, 0.05f);
    style::outlined(c, outer, Color::hex(0x8a5426), kLine);
    style::inside(c, outer, [&] {
        // Inner planks, a diagonal brace and the frame, each with its own grain.
        Path planks;
        // Four planks at a pitch of 0.3 fill the 1.2 m. Each is 0.276 high with 0.012 free above
        // and below, and the dark base colour shows through as the joints.
        for (int i = 0; i < 4; ++i)
            planks.addRect(-h, -h + static_cast<float>(i) * 0.3f + 0.012f, 2 * h, 0.276f);
        c.fill(planks, woodGrain(Color::hex(0xe0a35e), Color::hex(0xa8692f), 3));
        // The brace runs from the lower left to the upper right. It stops 0.1 short of the edges,
        // where the frame, 0.15 wide and painted later, covers its ends.
        Path brace = Path().addPolygon(
            {{-h + 0.1f, h - 0.24f}, {h - 0.24f, -h + 0.1f}, {h - 0.1f, -h + 0.24f}, {-h + 0.24f, h - 0.1f}});
        c.stroke(brace, 0.03f, Color::hex(0x5e3716));
        c.fill(brace, woodGrain(Color::hex(0xecb472), Color::hex(0xb57537), 5));
        // An outer and an inner square in one path. The even-odd fill below leaves the inner one
        // empty, so only a border 0.15 wide is painted and the planks stay visible.
        Path frame =
            Path().addRect(-h, -h, 2 * h, 2 * h).addRect(-h + 0.15f, -h + 0.15f, 2 * h - 0.3f, 2 * h - 0.3f);
        c.stroke(Path().addRect(-h + 0.15f, -h + 0.15f, 2 * h - 0.3f, 2 * h - 0.3f), 0.035f,
                 Color::hex(0x5e3716));
        c.fill(frame, woodGrain(Color::hex(0xf0bb7a), Color::hex(0xba7a3c), 9), FillRule::EvenOdd);
        style::shade(c, outer, -h, h, 0.25f, 0.3f);
    });
    // Nails go 0.075 in from the edges, the middle of the frame's 0.15.
    for (float x : {-h + 0.075f, h - 0.075f})
        for (float y : {-h + 0.075f, h - 0.075f})
            nail(c, {x, y});
    // The damage is added over a finished crate, so the scratched picture matches the whole one
    // everywhere else.
    if (!scratched) return;
    style::inside(c, outer, [&] {
        c.stroke(Path().addPolyline({{-0.35f, -0.3f}, {-0.1f, -0.1f}, {0.05f, -0.16f}, {0.28f, 0.12f}}),
                 0.035f, Color::hex(0x4a2a10));
        c.stroke(Path().addPolyline({{0.3f, 0.3f}, {0.12f, 0.38f}, {0.02f, 0.55f}}), 0.03f,
                 Color::hex(0x4a2a10));
        for (int i = 0; i < 6; ++i) {
            float y = -0.45f + static_cast<float>(i) * 0.05f;
            c.stroke(Path().addPolyline({{0.1f + static_cast<float>(i) * 0.02f, y}, {0.45f, y + 0.18f}}),
                     0.012f, Color::hex(0xffe2b8, 0.8f));
        }
        // A dark broken corner at the lower right. It runs right out to the square corner, and the
        // clip gives it the crate's rounded edge.
        Path chip = Path().addPolygon(
            {{h, h - 0.3f}, {h - 0.12f, h - 0.22f}, {h - 0.18f, h - 0.05f}, {h - 0.35f, h}, {h, h}});
        c.fill(chip, Color::hex(0x3d2410));
        Noise dirt(17);
        c.fill(Path().addRect(-h, -h, 2 * h, 2 * h), Paint::pattern([dirt](Point p) {
                   // Turns the noise into patches of dirt: below 0.55 nothing is painted, 0.65
                   // gives an opacity of 0.22, and 0.6 is the limit, so the wood still shows
                   // through the darkest spot.
                   float v = dirt.fractal(p.x * 5, p.y * 5, 3);
                   return Color::hex(0x3a2410, std::clamp((v - 0.55f) * 2.2f, 0.0f, 0.6f));
               }));
    });
}

void steelCrate(Raster& c, bool scratched) {
    const float h = 0.6f;
    Path outer = Path().addRoundedRect(-h, -h, 2 * h, 2 * h, 0.08f);
    style::outlined(c, outer, Paint::linear({-h, -h}, {h, h}, Color::hex(0x9fb0c0), Color::hex(0x5d6d7e)),
                    kLine);
    style::inside(c, outer, [&] {
        for (int i = 0; i < 7; ++i) {
            // Seven grooves at a pitch of 0.168 start at -0.5, and the last with its highlight
            // ends at 0.598, just inside the crate's edge at 0.6.
            float x = -h + 0.1f + static_cast<float>(i) * 0.168f;
            c.fill(Path().addRect(x, -h, 0.07f, 2 * h), Color::hex(0x4d5b69, 0.35f));
            c.fill(Path().addRect(x + 0.07f, -h, 0.02f, 2 * h), Color::white(0.25f));
        }
        for (float y : {-0.36f, 0.22f}) {
            Path band = Path().addRect(-h, y, 2 * h, 0.16f);
            c.stroke(band, 0.03f, kInk.withAlpha(0.8f));
            c.fill(band, Paint::linear({0, y}, {0, y + 0.16f}, Color::hex(0xe2c23a), Color::hex(0xa9801a)));
            for (int i = 0; i < 6; ++i) {
                // Rivets run along the middle of the band from -0.48 to 0.48, so the row is
                // symmetrical: 5 * 0.192 = 0.96.
                Point rivet{-h + 0.12f + static_cast<float>(i) * 0.192f, y + 0.08f};
                c.fill(Path().addCircle(rivet, 0.028f), Color::hex(0x6b5412));
                c.fill(Path().addCircle(rivet + Point{-0.008f, -0.008f}, 0.016f), Color::hex(0xfff0a0));
            }
        }
        // These are the left and top edges of the corner plates, hence h - 0.2 on the far sides.
        // The plates come after the yellow strips and ribs and cover what passes under them.
        for (float x : {-h, h - 0.2f})
            for (float y : {-h, h - 0.2f}) {
                Path corner = Path().addRect(x, y, 0.2f, 0.2f);
                c.fill(corner, Color::hex(0x3c4652));
                nail(c, {x + 0.1f, y + 0.1f}, 0.035f);
            }
        style::shade(c, outer, -h, h, 0.3f, 0.3f);
    });
    if (!scratched) return;
    style::inside(c, outer, [&] {
        Noise rust(23);
        c.fill(Path().addRect(-h, -h, 2 * h, 2 * h), Paint::pattern([rust](Point p) {
                   // Rust shows only where the noise is above 0.56; a value of 0.7 gives an
                   // opacity of 0.42, and the limit is 0.85.
                   float v = rust.fractal(p.x * 4 + 3, p.y * 4, 4);
                   return Color::hex(0xa3541e, std::clamp((v - 0.56f) * 3.0f, 0.0f, 0.85f));
               }));
        for (auto [x, y, r] : {std::tuple{-0.25f, -0.05f, 0.14f}, std::tuple{0.3f, -0.12f, 0.1f},
                               std::tuple{0.05f, 0.42f, 0.09f}}) {
            Path dent = Path().addEllipse({x, y}, r * 1.2f, r);
            // The darkest point is shifted down and to the right of the dent's middle, which
            // together with the white arc makes the flat ellipse look pressed in.
            c.fill(dent, Paint::radial({x + r * 0.3f, y + r * 0.3f}, r * 1.3f, Color::black(0.45f),
                                       Color::black(0.05f)));
            c.stroke(Path().arc({x, y}, r * 1.2f, r, 200, 300), 0.018f, Color::white(0.5f));
        }
        for (int i = 0; i < 5; ++i) {
            float t = static_cast<float>(i);
            c.stroke(Path().addPolyline(
                         {{-0.5f + t * 0.05f, 0.1f + t * 0.04f}, {-0.05f + t * 0.08f, -0.3f + t * 0.03f}}),
                     0.012f, Color::white(0.75f));
        }
    });
}

Bitmap drum() {
    return kDrum.draw([](Raster& c) {
        const float w = 0.45f, h = 0.6f;
        Path shell = style::rounded(
            {{-w, -h + 0.04f, 0.04f}, {w, -h + 0.04f, 0.04f}, {w, h - 0.04f, 0.04f}, {-w, h - 0.04f, 0.04f}});
        // The stops run across the drum, dark at both sides and brightest at 0.42, a little left
        // of the middle, which makes the flat shape look round.
        Paint red = Paint::linear({-w, 0}, {w, 0},
                                  {{0, Color::hex(0x8f1414)},
                                   {0.3f, Color::hex(0xf0453a)},
                                   {0.42f, Color::hex(0xff8b7a)},
                                   {0.55f, Color::hex(0xe0332a)},
                                   {1, Color::hex(0x7a0f12)}});
        style::outlined(c, shell, red, kLine);
        Paint hoopPaint = Paint::linear(
            {-w, 0}, {w, 0},
            {{0, Color::hex(0x6b0c0e)}, {0.4f, Color::hex(0xff9d8c)}, {1, Color::hex(0x5a0a0c)}});
        // The hoops stick out 0.03 beyond the shell on either side. They are painted before the
        // diamond, whose upper and lower tips at -0.18 and 0.18 just touch the two middle hoops.
        for (float y : {-h + 0.04f, -0.2f, 0.2f, h - 0.04f}) {
            Path hoop = Path().addRoundedRect(-w - 0.03f, y - 0.035f, 2 * w + 0.06f, 0.07f, 0.03f);
            style::outlined(c, hoop, hoopPaint, kThin);
        }
        // Hazard diamond with a flame.
        Path diamond =
            style::rounded({{0, -0.18f, 0.02f}, {0.17f, 0, 0.02f}, {0, 0.18f, 0.02f}, {-0.17f, 0, 0.02f}});
        style::outlined(c, diamond, Color::hex(0xffd21f), 0.02f);
        c.stroke(
            style::rounded({{0, -0.14f, 0.01f}, {0.13f, 0, 0.01f}, {0, 0.14f, 0.01f}, {-0.13f, 0, 0.01f}}),
            0.012f, kInk);
        // A closed outline that starts and ends at the tip (0, -0.1), running down the right side
        // and back up the left.
        Path flame;
        flame.moveTo({0, -0.1f});
        flame.cubicTo({0.03f, -0.05f}, {0.08f, -0.02f}, {0.06f, 0.04f});
        flame.cubicTo({0.05f, 0.08f}, {0.02f, 0.09f}, {0, 0.09f});
        flame.cubicTo({-0.04f, 0.09f}, {-0.07f, 0.06f}, {-0.06f, 0.02f});
        flame.cubicTo({-0.05f, -0.02f}, {-0.02f, -0.02f}, {0, -0.1f});
        flame.close();
        c.fill(flame, kInk);
        c.fill(Path().addRect(-0.07f, 0.09f, 0.14f, 0.02f), kInk);
        // The cap stands on the lid, so it is painted outside the shell, from -0.62 to -0.56.
        style::outlined(c, Path().addRoundedRect(0.12f, -h - 0.02f, 0.14f, 0.06f, 0.015f),
                        Color::hex(0xb9c0c8), kThin);
    });
}

// Tongues of flame fanning up from a point, hottest in the middle.
void flameBurst(Raster& c, float scale, uint32_t seed) {
    Noise jitter(seed);
    struct Layer {
        float size;
        Color outer, inner;
    };
    // Ordered from large and red to small and pale. Each layer covers the middle of the one
    // before, so in any other order the bright core would be hidden.
    const Layer layers[] = {{1.0f, Color::hex(0xe8361c, 0.9f), Color::hex(0xff7a1a)},
                            {0.74f, Color::hex(0xff8a1c), Color::hex(0xffc12e)},
                            {0.48f, Color::hex(0xffd84a), Color::hex(0xfff6c9)}};
    for (const Layer& layer : layers) {
        Path fire;
        int tongues = 7;
        float s = layer.size * scale;
        fire.moveTo({-0.55f * s, 0});
        for (int i = 0; i < tongues; ++i) {
            // The middle of the tongue as a fraction of the width: about 0.07 for the first, 0.5
            // for the fourth and 0.93 for the last. The fourth therefore stands at x = 0.
            float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(tongues);
            float x = (-0.55f + 1.1f * t) * s;
            // The sine makes the middle tongues the tallest. Before the jitter the fourth is 0.55
            // + 0.9 = 1.45 times s high and the first about 0.75. The layer's size is part of the
            // noise position, so the jitter in height differs between layers.
            float height = (0.55f + 0.9f * std::sin(t * kPi) +
                            0.3f * jitter.value(static_cast<float>(i) * 3.1f, layer.size * 7)) *
                           s;
            // The layer plays no part in this noise position, so a given tongue leans the same way
            // in all three layers, in proportion to their size.
            float lean = (jitter.value(static_cast<float>(i) * 1.7f, 9) - 0.5f) * 0.25f * s;
            // One curve goes up to the tip, the next comes down to a notch at 0.3 of the height,
            // from which the following tongue starts.
            fire.quadTo({x - 0.1f * s, -height * 0.45f}, {x + lean, -height});
            fire.quadTo({x + 0.02f * s, -height * 0.4f}, {x + 0.08f * s, -height * 0.3f});
        }
        fire.quadTo({0.62f * s, -0.2f * s}, {0.55f * s, 0});
        // The bottom is closed with a shallow bulge below the ground line instead of a straight
        // edge.
        fire.quadTo({0, 0.12f * s}, {-0.55f * s, 0});
        fire.close();
        c.fill(fire, Paint::linear({0, 0}, {0, -1.4f * s}, layer.inner, layer.outer));
    }
}

Bitmap drumFire() {
    return kDrumFire.draw([](Raster& c) {
        // A soft glow behind the flames that fades out completely, so it has no visible rim.
        c.fill(Path().addEllipse({0, -0.7f}, 0.85f, 1.0f),
               Paint::radial({0, -0.6f}, 0.9f, Color::hex(0xff9d2e, 0.45f), Color::hex(0xff5a1a, 0)));
        flameBurst(c, 1.0f, 31);
        // Sparks above the fire: a faint halo 2.2 times the size goes first, then the bright core
        // on top. The highest reaches about -1.8, which the frame's 1.9 above the origin has to
        // hold.
        for (auto [x, y, r] : {std::tuple{-0.55f, -1.3f, 0.035f}, std::tuple{0.5f, -1.5f, 0.03f},
                               std::tuple{0.2f, -1.75f, 0.025f}, std::tuple{-0.25f, -1.65f, 0.03f}}) {
            c.fill(Path().addCircle({x, y}, r * 2.2f), Color::hex(0xffb52e, 0.35f));
            c.fill(Path().addCircle({x, y}, r), Color::hex(0xfff3b0));
        }
    });
}

Bitmap boostFlame() {
    return kBoostFlame.draw([](Raster& c) {
        struct Layer {
            float length, half;
            Color hot, cool;
        };
        // Longest first, so that the shorter and hotter layers stay visible on top. The longest is
        // 1.4 m and the frame has 1.44 to the left of the nozzle.
        const Layer layers[] = {{1.4f, 0.24f, Color::hex(0xff9a1f, 0.95f), Color::hex(0xff3d1a, 0)},
                                {1.0f, 0.17f, Color::hex(0xffe25a), Color::hex(0xffa21f, 0)},
                                {0.6f, 0.1f, Color::hex(0xffffff), Color::hex(0x8fd6ff, 0)}};
        for (const Layer& l : layers) {
            Path flame;
            flame.moveTo({0, -l.half});
            flame.cubicTo({-l.length * 0.35f, -l.half * 1.1f}, {-l.length * 0.75f, -l.half * 0.5f},
                          {-l.length, 0});
            flame.cubicTo({-l.length * 0.75f, l.half * 0.5f}, {-l.length * 0.35f, l.half * 1.1f},
                          {0, l.half});
            flame.close();
            // Every layer fades to fully transparent at its own tip, so the flame dissolves into
            // the air and shows no layer ends.
            c.fill(flame, Paint::linear({0, 0}, {-l.length, 0}, l.hot, l.cool));
        }
    });
}

// --- wrecks and clutter ------------------------------------------------------------------------------

void oldWheel(Raster& c, Point centre, float r, bool flat) {
    // Saved here and restored at the end, so that the shift and the squash do not affect what the
    // caller paints next.
    c.save();
    c.translate(centre.x, centre.y);
    // Squashes the tyre around its own centre, which is why the translation comes first. A radius
    // of 0.36 becomes about 0.40 across and 0.30 down.
    if (flat) c.scale(1.12f, 0.82f);
    style::outlined(c, Path().addCircle({0, 0}, r), Color::hex(0x2a292f), kLine);
    c.fill(Path().addCircle({0, 0}, r * 0.72f), Color::hex(0xf1efe6));
    c.fill(Path().addCircle({0, 0}, r * 0.56f),
           Paint::radial({-r * 0.15f, -r * 0.2f}, r * 0.7f, Color::hex(0xe9edf0), Color::hex(0x8d969f)));
    c.fill(Path().addCircle({0, 0}, r * 0.2f), Color::hex(0x6b737c));
    c.restore();
}

Bitmap parkedCar(bool crumpled) {
    return kParkedCar.draw([crumpled](Raster& c) {
        // Design line y = 0 through the wheel centres; the picture is centred on the body.
        const float r = 0.36f;
        std::vector<Vertex> v;
        if (!crumpled) {
            // The outline starts at the rear sill and goes along the bottom to the nose at +x,
            // then back over bonnet, roof and boot. The third number of a vertex is the rounding
            // of that corner.
            v = {{-2.05f, 0.02f, 0.06f}, {2.05f, 0.02f, 0.06f}, {2.1f, -0.38f, 0.12f},
                 {1.0f, -0.5f, 0.06f},   {0.6f, -0.95f, 0.12f}, {-0.8f, -0.95f, 0.12f},
                 {-1.2f, -0.52f, 0.06f}, {-2.08f, -0.46f, 0.1f}};
        } else {
            // Crushed nose, caved-in roof, bent tail.
            v = {{-1.9f, 0.0f, 0.04f},   {-0.4f, 0.06f, 0.02f},   {1.65f, 0.02f, 0.03f},
                 {1.8f, -0.1f, 0.02f},   {1.6f, -0.22f, 0.02f},   {1.86f, -0.3f, 0.02f},
                 {1.5f, -0.48f, 0.03f},  {0.95f, -0.52f, 0.03f},  {0.55f, -0.78f, 0.05f},
                 {0.1f, -0.66f, 0.05f},  {-0.45f, -0.84f, 0.05f}, {-0.85f, -0.8f, 0.05f},
                 {-1.25f, -0.5f, 0.04f}, {-1.7f, -0.52f, 0.03f},  {-2.0f, -0.36f, 0.04f}};
        }
        Path body = style::rounded(v);
        const Color paint = crumpled ? Color::hex(0x6f8f8a) : Color::hex(0x5bb5ab);
        // Dark wheel wells, slightly larger than the wheels. They go before the body, which covers
        // their upper halves and leaves the lower part showing behind the tyres.
        for (float x : {-1.25f, 1.25f}) {
            c.fill(Path().addCircle({x, 0}, r + 0.06f), Color::hex(0x16151b));
        }
        style::outlined(
            c, body, Paint::linear({0, -0.95f}, {0, 0.05f}, paint.shade(0.15f), paint.shade(-0.15f)), kLine);
        style::shade(c, body, -0.95f, 0.05f, 0.3f, 0.3f);
        style::inside(c, body, [&] {
            // A stripe longer than the body; the clip ends it at the car's outline, which differs
            // between the two states. It is half faded on the wreck.
            c.fill(Path().addRect(-2.5f, -0.3f, 5, 0.05f), Color::hex(0xf3f0e4, crumpled ? 0.5f : 1.0f));
            if (crumpled) {
                Noise rust(41);
                c.fill(Path().addRect(-2.5f, -1.2f, 5, 1.4f), Paint::pattern([rust](Point p) {
                           float value = rust.fractal(p.x * 3, p.y * 3, 4);
                           // Rust begins where the noise passes 0.5; a value of 0.6 gives an
                           // opacity of 0.25, and it never exceeds 0.8, so some of the paint
                           // colour remains.
                           return Color::hex(0x7a3b16, std::clamp((value - 0.5f) * 2.5f, 0.0f, 0.8f));
                       }));
                // A soft dark hollow that deepens the crushed nose.
                c.fill(Path().addEllipse({1.2f, -0.3f}, 0.5f, 0.35f),
                       Paint::radial({1.3f, -0.3f}, 0.5f, Color::black(0.55f), Color::black(0)));
                for (float x : {-0.6f, 0.4f, 1.2f})
                    c.stroke(Path().addPolyline({{x, -0.45f}, {x + 0.12f, -0.2f}, {x - 0.05f, 0.0f}}), 0.025f,
                             kInk.withAlpha(0.7f));
            }
        });
        // Windows: whole on the parked car, shattered on the wreck.
        std::vector<Vertex> front, back;
        if (!crumpled) {
            front = {{0.52f, -0.88f, 0.04f},
                     {0.88f, -0.54f, 0.03f},
                     {-0.05f, -0.54f, 0.03f},
                     {-0.05f, -0.88f, 0.04f}};
            back = {{-0.17f, -0.88f, 0.04f},
                    {-0.17f, -0.54f, 0.03f},
                    {-1.08f, -0.54f, 0.03f},
                    {-0.74f, -0.88f, 0.04f}};
        } else {
            front = {
                {0.5f, -0.72f, 0.03f}, {0.84f, -0.56f, 0.03f}, {0.0f, -0.56f, 0.03f}, {0.05f, -0.66f, 0.03f}};
            back = {{-0.15f, -0.66f, 0.03f},
                    {-0.2f, -0.56f, 0.03f},
                    {-1.12f, -0.56f, 0.03f},
                    {-0.8f, -0.74f, 0.03f},
                    {-0.45f, -0.78f, 0.03f}};
        }
        // Pointers are used so that the loop reads the two vectors without copying them.
        for (const auto* window : {&front, &back}) {
            Path glass = style::rounded(*window);
            if (!crumpled) {
                style::outlined(
                    c, glass,
                    Paint::linear({0, -0.88f}, {0, -0.54f}, Color::hex(0xd6efff), Color::hex(0x4f7fb3)),
                    kThin);
                style::shine(c, glass, {-1.2f, -0.4f}, {-0.6f, -1.0f}, 0.08f, 0.4f);
                style::shine(c, glass, {0.2f, -0.4f}, {0.8f, -1.0f}, 0.08f, 0.4f);
            } else {
                style::outlined(c, glass, Color::hex(0x1c2230), kThin);
                style::inside(c, glass, [&] {
                    // The point of impact is measured from the window's first vertex, which must
                    // therefore stay the upper corner towards the nose. It gives x = 0.25 for the
                    // front window and -0.4 for the back one.
                    Point hit{(*window)[0].x - 0.25f, -0.64f};
                    for (int i = 0; i < 7; ++i) {
                        // Seven cracks 0.9 radians apart end at 5.4, and the gap left to a full
                        // turn is about 0.88, so they look evenly spread. They are 0.5 long, more
                        // than the glass is high, and the clip cuts them at its edge.
                        float a = static_cast<float>(i) * 0.9f;
                        c.stroke(Path().addPolyline({hit, hit + Point{std::cos(a), std::sin(a)} * 0.5f}),
                                 0.014f, Color::hex(0xcfe6ff, 0.8f));
                    }
                    c.stroke(Path().addCircle(hit, 0.12f), 0.012f, Color::hex(0xcfe6ff, 0.7f));
                });
            }
        }
        // Takes the left edge and the width; height and shine are the same for every straight
        // bumper.
        auto bumper = [&](float x, float w) {
            Path b = Path().addRoundedRect(x, -0.22f, w, 0.16f, 0.06f);
            style::outlined(
                c, b, Paint::linear({0, -0.22f}, {0, -0.06f}, Color::hex(0xffffff), Color::hex(0x8a949e)),
                kThin);
        };
        if (crumpled) {
            // The nose bumper hangs askew on the wreck, so it has its own outline, while the tail
            // keeps a straight one.
            Path bent = style::rounded(
                {{1.62f, -0.2f, 0.02f}, {1.95f, -0.08f, 0.03f}, {1.9f, 0.0f, 0.02f}, {1.58f, -0.1f, 0.02f}});
            style::outlined(c, bent, Color::hex(0x9aa3ac), kThin);
            bumper(-2.12f, 0.24f);
            // Wheels go on after the body and bumpers. The rear one is flat and sits 0.04 lower,
            // which brings its squashed underside close to the level of the other; the front one
            // is pushed back from 1.25 to 1.15.
            oldWheel(c, {-1.25f, 0.04f}, r, true);
            oldWheel(c, {1.15f, 0.0f}, r, false);
            c.fill(
                Path().addEllipse({0.3f, -0.95f}, 0.25f, 0.12f),
                Paint::radial({0.3f, -0.95f}, 0.25f, Color::hex(0x5a5a62, 0.55f), Color::hex(0x5a5a62, 0)));
        } else {
            bumper(2.0f, 0.2f);
            bumper(-2.16f, 0.2f);
            // The pale lamp is at the nose, +x, and the red one below at the tail.
            style::outlined(c, Path().addRoundedRect(2.02f, -0.42f, 0.08f, 0.14f, 0.03f),
                            Color::hex(0xfff1a8), kThin);
            style::outlined(c, Path().addRoundedRect(-2.1f, -0.46f, 0.06f, 0.16f, 0.02f),
                            Color::hex(0xe8312a), kThin);
            // Door seams. The second, at -0.11, runs down the middle of the pillar between the
            // windows, which end at -0.17 and -0.05.
            c.stroke(Path().addPolyline({{0.95f, -0.48f}, {0.95f, -0.06f}}), 0.016f, kInk.withAlpha(0.7f));
            c.stroke(Path().addPolyline({{-0.11f, -0.92f}, {-0.11f, -0.06f}}), 0.016f, kInk.withAlpha(0.7f));
            oldWheel(c, {-1.25f, 0}, r, false);
            oldWheel(c, {1.25f, 0}, r, false);
        }
    });
}

Bitmap cone() {
    return kCone.draw([](Raster& c) {
        Path base = Path().addRoundedRect(-0.28f, 0.28f, 0.56f, 0.08f, 0.02f);
        style::outlined(c, base, Color::hex(0x2b2a31), kThin);
        // Painted after the foot plate and reaching 0.01 into it, so the cone stands on the plate
        // without a gap.
        Path body = style::rounded(
            {{-0.06f, -0.36f, 0.04f}, {0.06f, -0.36f, 0.04f}, {0.22f, 0.29f, 0.01f}, {-0.22f, 0.29f, 0.01f}});
        style::outlined(
            c, body,
            Paint::linear(
                {-0.2f, 0}, {0.2f, 0},
                {{0, Color::hex(0xe0520f)}, {0.4f, Color::hex(0xffa254)}, {1, Color::hex(0xc9410a)}}),
            kLine);
        style::inside(c, body, [&] {
            // The bands are wider than the cone, and the clip gives them its slanted ends.
            c.fill(Path().addRect(-0.3f, -0.15f, 0.6f, 0.1f), Color::hex(0xf6f6f2));
            c.fill(Path().addRect(-0.3f, 0.06f, 0.6f, 0.1f), Color::hex(0xf6f6f2));
        });
    });
}

Bitmap tyreStack() {
    return kTyreStack.draw([](Raster& c) {
        // Painted from the top tyre down, so the outline of a lower tyre lies over the one above
        // it. Here y is the bottom of a tyre: -0.14, 0.14 and 0.42. Three heights of 0.28 make
        // 0.84, centred on the origin.
        for (int i = 2; i >= 0; --i) {
            float y = 0.42f - static_cast<float>(i) * 0.28f;
            Path tyre = Path().addRoundedRect(-0.42f, y - 0.28f, 0.84f, 0.28f, 0.1f);
            style::outlined(c, tyre,
                            Paint::linear({0, y - 0.28f}, {0, y}, Color::hex(0x4a4952), Color::hex(0x1f1e24)),
                            kLine);
            style::inside(c, tyre, [&] {
                for (int k = 0; k < 9; ++k) {
                    // Nine tread grooves from -0.38 to 0.41, nearly the full 0.84 of the tyre.
                    float x = -0.38f + static_cast<float>(k) * 0.095f;
                    c.fill(Path().addRect(x, y - 0.27f, 0.03f, 0.26f), Color::hex(0x141318, 0.8f));
                }
                // The middle tyre gets a red band, the top and bottom ones white.
                if (i == 1) c.fill(Path().addRect(-0.5f, y - 0.19f, 1.0f, 0.1f), Color::hex(0xe23b2e));
                if (i != 1) c.fill(Path().addRect(-0.5f, y - 0.19f, 1.0f, 0.1f), Color::hex(0xf6f6f2));
            });
            style::shade(c, tyre, y - 0.28f, y, 0.2f, 0.3f);
        }
    });
}

Bitmap boostPad() {
    return kBoostPad.draw([](Raster& c) {
        Path plate = Path().addRoundedRect(-1.5f, -0.35f, 3.0f, 0.35f, 0.1f);
        style::outlined(
            c, plate, Paint::linear({0, -0.35f}, {0, 0}, Color::hex(0x4b4f5c), Color::hex(0x23242c)), kLine);
        style::inside(c, plate, [&] {
            c.fill(Path().addRect(-1.5f, -0.35f, 3.0f, 0.05f), Color::white(0.25f));
            for (int i = 0; i < 5; ++i) {
                // Five arrows at a pitch of 0.52. The first starts at -1.15 and the tip of the
                // last is at 0.93 + 0.34 = 1.27, clear of the bolts at 1.38.
                float x = -1.15f + static_cast<float>(i) * 0.52f;
                // Points towards +x: the tip is at x + 0.34 and the notch behind it at x + 0.18.
                Path chevron = Path().addPolygon({{x, -0.3f},
                                                  {x + 0.16f, -0.3f},
                                                  {x + 0.34f, -0.175f},
                                                  {x + 0.16f, -0.05f},
                                                  {x, -0.05f},
                                                  {x + 0.18f, -0.175f}});
                // The glow strengthens along the pad from 0.5 to 0.9, so the opacity below goes
                // from 0.09 to about 0.16.
                float glow = 0.5f + 0.1f * static_cast<float>(i);
                c.fill(Path().addRoundedRect(x - 0.06f, -0.33f, 0.46f, 0.31f, 0.08f),
                       Color::hex(0xffc21f, 0.18f * glow));
                c.fill(chevron,
                       Paint::linear({x, -0.3f}, {x, -0.05f}, Color::hex(0xfff7a8), Color::hex(0xff9d1a)));
            }
        });
        for (float x : {-1.38f, 1.38f})
            style::outlined(c, Path().addCircle({x, -0.175f}, 0.045f), Color::hex(0x9aa3ac), 0.012f);
    });
}

// --- banners and signs -------------------------------------------------------------------------------

void post(Raster& c, float x, float top, Color a, Color b) {
    // The top is a negative y, so the height of the pole is -top. A top of zero or more would
    // leave no pole.
    Path pole = Path().addRoundedRect(x - 0.11f, top, 0.22f, -top, 0.04f);
    style::outlined(c, pole, a, kLine);
    style::inside(c, pole, [&] {
        // Bands of 0.25 every 0.5 leave equal stretches of the first colour between them. They are
        // wider than the pole and rely on the clip.
        for (float y = top; y < 0; y += 0.5f)
            c.fill(Path().addRect(x - 0.2f, y, 0.4f, 0.25f), b);
        // Painted over the bands, so that one set of dark and light runs down the whole pole and
        // makes it look round.
        style::paintInside(
            c, pole,
            Paint::linear({x - 0.11f, 0}, {x + 0.11f, 0},
                          {{0, Color::black(0.25f)}, {0.35f, Color::white(0.3f)}, {1, Color::black(0.35f)}}));
    });
    style::outlined(c, Path().addRoundedRect(x - 0.2f, -0.12f, 0.4f, 0.12f, 0.03f), Color::hex(0x4a4d57),
                    kThin);
}

// The base is the foot of the stick. The flag hangs from the top 0.2 of it and points to +x, so
// the pennant needs 0.5 of room above the base and 0.4 to the right.
void pennant(Raster& c, Point base, Color color) {
    c.stroke(Path().addPolyline({base, base + Point{0, -0.5f}}), 0.04f, kInk);
    Path flag = Path().addPolygon(
        {base + Point{0.02f, -0.5f}, base + Point{0.4f, -0.4f}, base + Point{0.02f, -0.3f}});
    style::outlined(c, flag, color, kThin);
}

Bitmap banner(bool finish) {
    return kBanner.draw([finish](Raster& c) {
        // The posts end at -5.0, behind the cloth between -5.55 and -4.45, so the cloth has to be
        // painted after them.
        const float top = -5.55f, bottom = -4.45f, half = 2.0f;
        if (finish) {
            post(c, -half, -5.0f, Color::hex(0xf6f6f2), Color::hex(0x26252c));
            post(c, half, -5.0f, Color::hex(0xf6f6f2), Color::hex(0x26252c));
        } else {
            post(c, -half, -5.0f, Color::hex(0xf6f6f2), Color::hex(0x2fa84f));
            post(c, half, -5.0f, Color::hex(0xf6f6f2), Color::hex(0x2fa84f));
        }
        Path cloth = style::rounded({{-half - 0.2f, top, 0.06f},
                                     {half + 0.2f, top, 0.06f},
                                     {half + 0.2f, bottom, 0.06f},
                                     {-half - 0.2f, bottom, 0.06f}});
        style::outlined(c, cloth, Color::hex(0xf6f6f2), kLine);
        style::inside(c, cloth, [&] {
            // Four rows of 0.275 fill the cloth's height of 1.1 exactly, and sixteen squares fill
            // its width of 4.4. A change to the cloth needs a matching cell size, or the check
            // ends in cut squares.
            const float cell = 0.275f;
            Path squares;
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 17; ++col)
                    if ((row + col) % 2 == 0)
                        squares.addRect(-half - 0.2f + static_cast<float>(col) * cell,
                                        top + static_cast<float>(row) * cell, cell, cell);
            c.fill(squares, finish ? Color::hex(0x26252c) : Color::hex(0x2fa84f));
            style::shade(c, cloth, top, bottom, 0.2f, 0.25f);
        });
        Path plate = Path().addRoundedRect(-1.15f, top + 0.2f, 2.3f, 0.7f, 0.12f);
        style::outlined(c, plate, finish ? Color::hex(0xe23b2e) : Color::hex(0xffc21f), kLine);
        const Font& font = Font::bold();
        const char* word = finish ? "FINISH" : "START";
        float size = 0.62f;
        // The text is placed by its baseline. The plate's middle is at top + 0.55 = -5.0, and
        // going down by half the height of a capital centres the word on it.
        Path text =
            font.outline(word, {0, top + 0.55f + font.capitalHeight(size) / 2}, size, TextAlign::Centre);
        // The stroke goes first, and the white fill covers its inner half, leaving 0.03 of ink
        // around the letters.
        c.stroke(text, 0.06f, kInk);
        c.fill(text, Color::white());
        // The pennants stand on the upper edge of the cloth above the posts. Their sticks end at
        // -6.05, within the 6.24 the frame allows.
        pennant(c, {-half, top}, finish ? Color::hex(0xe23b2e) : Color::hex(0x2fa84f));
        pennant(c, {half, top}, finish ? Color::hex(0xe23b2e) : Color::hex(0x2fa84f));
    });
}

Bitmap distanceSign() {
    return kSign.draw([](Raster& c) {
        // The pole ends at -1.6, behind the board that reaches down to -1.44, so its top never
        // shows.
        Path pole = Path().addRect(-0.05f, -1.6f, 0.1f, 1.6f);
        style::outlined(c, pole,
                        Paint::linear({-0.05f, 0}, {0.05f, 0}, Color::hex(0xd9dee3), Color::hex(0x7f8891)),
                        kLine);
        Path board = Path().addRoundedRect(-0.6f, -2.22f, 1.2f, 0.78f, 0.1f);
        style::outlined(c, board, Color::hex(0x1f8a4c), kLine);
        c.stroke(Path().addRoundedRect(-0.54f, -2.16f, 1.08f, 0.66f, 0.07f), 0.035f, Color::white());
        // A flag at the end of an arrow: "this far to the finish".
        c.stroke(Path().addPolyline({{-0.4f, -1.8f}, {0.18f, -1.8f}}), 0.09f, Color::white());
        // The arrowhead starts at 0.14, before the shaft ends at 0.18, so the two join without a
        // seam.
        c.fill(Path().addPolygon({{0.14f, -1.92f}, {0.3f, -1.8f}, {0.14f, -1.68f}}), Color::white());
        c.stroke(Path().addPolyline({{0.38f, -1.62f}, {0.38f, -2.08f}}), 0.03f, Color::white());
        Path flag = Path().addRect(0.39f, -2.08f, 0.14f, 0.18f);
        c.fill(flag, Color::white());
        Path checks;
        // Two columns of 0.07 by three rows of 0.06 cover the flag of 0.14 by 0.18 exactly. The
        // cells where row plus column is odd are inked, and the white flag shows in the others.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col)
                if ((row + col) % 2)
                    checks.addRect(0.39f + static_cast<float>(col) * 0.07f,
                                   -2.08f + static_cast<float>(row) * 0.06f, 0.07f, 0.06f);
        c.fill(checks, kInk);
    });
}

// The warning before a deck, made to be read at speed from the driver's seat: a big yellow diamond
// showing a car coming down on the deck just past its ramp, with the pit beyond, over a plate saying what
// to do about it.
Bitmap deckSign() {
    return kDeckSign.draw([](Raster& c) {
        const Paint steel =
            Paint::linear({-0.08f, 0}, {0.08f, 0}, Color::hex(0xd9dee3), Color::hex(0x7f8891));
        style::outlined(c, Path().addRect(-0.08f, -2.6f, 0.16f, 2.6f), steel, kLine);
        // With r = 1.05 the diamond reaches from -4.2 to -2.1. It covers the top of the pole at
        // -2.6 and ends 0.15 above the plate, which starts at -1.95.
        const Point centre{0.0f, -3.15f};
        const float r = 1.05f;
        // Takes half the diagonal, so a smaller k gives the same shape around the same centre; the
        // border uses 0.93.
        auto diamond = [&](float k) {
            return Path().addPolygon({{centre.x, centre.y - k},
                                      {centre.x + k, centre.y},
                                      {centre.x, centre.y + k},
                                      {centre.x - k, centre.y}});
        };
        style::outlined(c, diamond(r), Color::hex(0xf7c51e), kLine);
        c.stroke(diamond(r - 0.12f), 0.07f, kInk);
        // The road: up the ramp onto the deck, down into the pit, out again lower down.
        const float y = centre.y + 0.3f;
        c.fill(Path().addPolygon({{-0.62f, y + 0.12f},
                                  {-0.42f, y + 0.12f},
                                  {-0.26f, y - 0.08f},
                                  {0.14f, y - 0.08f},
                                  {0.14f, y + 0.3f},
                                  {0.34f, y + 0.3f},
                                  {0.36f, y + 0.08f},
                                  {0.62f, y + 0.08f},
                                  {0.5f, y + 0.24f},
                                  {-0.5f, y + 0.24f}}),
               kInk);
        // The car, down on the deck, and the short arc it flew.
        c.fill(Path().addRoundedRect(-0.24f, y - 0.3f, 0.36f, 0.13f, 0.04f), kInk);
        c.fill(Path().addPolygon(
                   {{-0.16f, y - 0.29f}, {-0.12f, y - 0.4f}, {0.02f, y - 0.4f}, {0.06f, y - 0.29f}}),
               kInk);
        // The wheels are centred at y - 0.15 with a radius of 0.065, so they touch the deck's
        // surface at y - 0.08.
        c.fill(Path().addCircle({-0.15f, y - 0.15f}, 0.065f), kInk);
        c.fill(Path().addCircle({0.04f, y - 0.15f}, 0.065f), kInk);
        c.stroke(Path().moveTo({-0.44f, y - 0.02f}).quadTo({-0.44f, y - 0.62f}, {-0.26f, y - 0.42f}), 0.05f,
                 kInk);
        // The plate: what the driver is to do.
        Path plate = Path().addRoundedRect(-0.95f, -1.95f, 1.9f, 0.62f, 0.08f);
        style::outlined(c, plate, Color::hex(0xf7c51e), kLine);
        c.stroke(Path().addRoundedRect(-0.88f, -1.88f, 1.76f, 0.48f, 0.05f), 0.05f, kInk);
        const Font& font = Font::bold();
        const float size = 0.4f;
        // The plate's middle is at -1.95 + 0.31 = -1.64; half a capital's height below that is the
        // baseline that centres the word.
        c.fill(font.outline("SLOW", {0, -1.64f + font.capitalHeight(size) / 2}, size, TextAlign::Centre),
               kInk);
    });
}

}  // namespace

void addTrackObjectPictures(PictureCatalogue& pictures) {
    // Makes the drawing function for one of the four crates. Both lambdas copy the flags, because
    // the returned one runs after the parameters of this call are gone.
    auto crate = [](bool steel, bool scratched) {
        return [=] {
            return kCrate.draw(
                [=](Raster& c) { steel ? steelCrate(c, scratched) : woodenCrate(c, scratched); });
        };
    };
    // The four crates share one frame and therefore one pivot, so a crate can change to its
    // scratched picture without moving.
    pictures.add("box", kCrate.pivotAtOrigin(), crate(false, false));
    pictures.add("box_scratched", kCrate.pivotAtOrigin(), crate(false, true));
    pictures.add("box_steel", kCrate.pivotAtOrigin(), crate(true, false));
    pictures.add("box_steel_scratched", kCrate.pivotAtOrigin(), crate(true, true));
    pictures.add("drum", kDrum.pivotAtOrigin(), drum);
    pictures.add("drum_fire", kDrumFire.pivotAtOrigin(), drumFire);
    // parkedCar and banner take a flag, so a lambda supplies it; functions without parameters are
    // passed as they are.
    pictures.add("parked_car", kParkedCar.pivotAtOrigin(), [] { return parkedCar(false); });
    pictures.add("parked_car_crumpled", kParkedCar.pivotAtOrigin(), [] { return parkedCar(true); });
    pictures.add("boost_pad", kBoostPad.pivotAtOrigin(), boostPad);
    pictures.add("boost_flame", kBoostFlame.pivotAtOrigin(), boostFlame);
    pictures.add("cone", kCone.pivotAtOrigin(), cone);
    pictures.add("tyre_stack", kTyreStack.pivotAtOrigin(), tyreStack);
    pictures.add("finish_banner", kBanner.pivotAtOrigin(), [] { return banner(true); });
    pictures.add("start_banner", kBanner.pivotAtOrigin(), [] { return banner(false); });
    pictures.add("distance_sign", kSign.pivotAtOrigin(), distanceSign);
    pictures.add("deck_sign", kDeckSign.pivotAtOrigin(), deckSign);
}

}  // namespace hillrace::art
