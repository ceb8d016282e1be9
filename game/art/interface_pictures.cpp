// The interface: pedals, speedometer, buttons, panels, icons, progress bar, markers, start lights and
// banners. Drawn in pixels of the 1920x1080 reference canvas, so pixelsPerUnit is 1.

#include <cmath>
#include <string>
#include <vector>

#include "game/art/picture_families.h"
#include "game/art/speedometer_dial.h"
#include "platform/render/art/art_style.h"
#include "platform/render/art/font.h"

namespace hillrace::art {

using namespace hr::art;

namespace {

using style::kInk;

// Rim width in pixels. A stroke straddles its path, so strokes drawn by hand double this: 2 * 5 =
// 10 leaves 5 showing outside the shape.
constexpr float kInkWidth = 5;

// Pivots are fractions of the picture, with y counted from the bottom edge, while drawing counts y
// down from the top. A pivot at drawn row r of a picture h high is therefore 1 - r / h.
SpriteInfo ui(float pivotX = 0.5f, float pivotY = 0.5f) {
    SpriteInfo info;
    info.pixelsPerUnit = 1;
    info.pivotX = pivotX;
    info.pivotY = pivotY;
    return info;
}

// Starts from ui(), so the pivot is the centre. The borders are in picture pixels, in the order
// left, right, top, bottom; at the sides they must reach past a shape's rounded corners. The
// button's corner ends at 8 + 42 = 50, which is its left border.
SpriteInfo sliced(int left, int right, int top, int bottom) {
    SpriteInfo info = ui();
    info.sliceLeft = left;
    info.sliceRight = right;
    info.sliceTop = top;
    info.sliceBottom = bottom;
    return info;
}

// Runs the callback before returning, so a lambda handed to it may capture the caller's locals by
// reference, as icon() does.
Bitmap picture(int width, int height, const std::function<void(Raster&)>& draw) {
    Raster c(width, height);
    draw(c);
    return c.takeBitmap();
}

// A glossy highlight over the top part of a shape.
void gloss(Raster& c, const Path& shape, float top, float bottom, float alpha = 0.45f) {
    // The gradient spans just the upper half of the range: for a button face from 6 to 104 it is
    // clear by 6 + 98 * 0.5 = 55. Callers pass the shape's own top and bottom, or a smaller bottom
    // to keep the shine near the top edge.
    style::paintInside(
        c, shape,
        Paint::linear({0, top}, {0, top + (bottom - top) * 0.5f},
                      {{0, Color::white(alpha)}, {0.9f, Color::white(alpha * 0.25f)}, {1, Color::white(0)}}));
}

// --- icons -------------------------------------------------------------------------------------------

// An icon glyph: white (or coloured) parts with an ink rim and a soft shadow below.
struct Part {
    // Drawn around (0, 0), which icon() moves close to the middle of its canvas.
    Path path;
    float stroke = 0;  // 0: filled; otherwise the width of a stroked line
    // Used for the last pass alone; the shadow and the rim have colours of their own.
    Color color = Color::white();
};

// Paints in three passes over all parts: shadows, ink, then colours. Finishing the ink of every
// part before the first colour lets touching parts merge inside one rim, as the arrow and its head
// do in the retry icon. Within a pass the list order decides, so later parts cover earlier ones.
Bitmap icon(const std::vector<Part>& parts) {
    return picture(128, 128, [&](Raster& c) {
        // Two pixels above the true centre, as the shadow takes up room below the glyph.
        c.translate(64, 62);
        // `extra` is the full width added, shared by both sides of a line: a stroke of 14 with 10
        // extra is 24 wide and shows 5 of ink along each side of the final 14.
        auto draw = [&](const Part& p, float extra, const Paint& paint) {
            if (p.stroke > 0) {
                c.stroke(p.path, p.stroke + extra, paint);
            } else {
                // A filled part has no width to grow, so its edge is stroked as well. With no
                // extra, in the colour pass, the fill alone is drawn and the ink outside it stays
                // visible.
                if (extra > 0) c.stroke(p.path, extra, paint);
                c.fill(p.path, paint);
            }
        };
        // The save and restore confine the drop of 5 to the shadow pass; without them the rim and
        // colours would move down too and hide the shadow.
        c.save();
        c.translate(0, 5);
        for (const Part& p : parts)
            draw(p, 2 * kInkWidth, Color::black(0.3f));
        c.restore();
        for (const Part& p : parts)
            draw(p, 2 * kInkWidth, kInk);
        for (const Part& p : parts)
            draw(p, 0, p.color);
    });
}

// Each point is x, y and the rounding of that corner. The shape ends at x = 2, which leaves the
// right side free for the sound waves or the cross.
Path speaker() {
    return style::rounded(
        {{-38, -14, 4}, {-20, -14, 2}, {2, -34, 4}, {2, 34, 4}, {-20, 14, 2}, {-38, 14, 4}});
}

// The stem overlaps the head, whose right edge is at x + 13, and rises to y = -30, where the beam
// of musicNotes() covers its top.
Path note(float x) {
    Path p = Path().addEllipse({x, 26}, 13, 10);
    return p.addRect(x + 7, -30, 7, 56);
}

// The beam runs from the left edge of the first stem, -26 + 7 = -19, to the right edge of the
// second, 18 + 14 = 32. Moving a note means moving the matching beam corners.
std::vector<Part> musicNotes() {
    return {{note(-26)}, {note(18)}, {Path().addPolygon({{-19, -34}, {32, -42}, {32, -28}, {-19, -20}})}};
}

const Color kRed = Color::hex(0xff4a3a);

// Draws itself because a Part holds one flat colour and the coin needs gradients. It keeps the
// canvas size and origin of icon(), so it lines up with the other glyphs.
Bitmap coinIcon() {
    return picture(128, 128, [](Raster& c) {
        c.translate(64, 62);
        c.fill(Path().addCircle({0, 6}, 46), Color::black(0.3f));
        Path rim = Path().addCircle({0, 0}, 44);
        style::outlined(c, rim, Paint::linear({0, -44}, {0, 44}, Color::hex(0xffd54a), Color::hex(0xd98a0b)),
                        kInkWidth);
        c.fill(Path().addCircle({0, 0}, 33),
               Paint::radial({-8, -10}, 44, Color::hex(0xfff08a), Color::hex(0xf2a916)));
        c.fill(style::star({0, 2}, 22, 10, 5), Color::hex(0xfff6c4));
        style::shine(c, rim, {-50, 6}, {6, -50}, 10, 0.5f);
    });
}

Bitmap lockIcon() {
    return picture(128, 128, [](Raster& c) {
        c.translate(64, 64);
        // With y pointing down, 180 to 360 degrees passes over the top, from (-24, -12) to (24,
        // -12); the line then adds the right leg.
        Path shackle = Path().arc({0, -12}, 24, 180, 360).lineTo({24, 4});
        // The arc began at the top of the left leg, so that leg needs a new start. Both legs end
        // at y = 4, below the body's top at -6, and the body drawn later hides their ends.
        shackle.moveTo({-24, -12}).lineTo({-24, 4});
        c.stroke(shackle, 14 + 2 * kInkWidth, kInk);
        c.stroke(shackle, 14, Color::hex(0xc9d0d8));
        Path body = Path().addRoundedRect(-38, -6, 76, 58, 12);
        c.fill(body.transformed(Affine::translation(0, 5)), Color::black(0.3f));
        style::outlined(c, body, Paint::linear({0, -6}, {0, 52}, Color::hex(0xffd54a), Color::hex(0xd98a0b)),
                        kInkWidth);
        gloss(c, body, -6, 52, 0.4f);
        c.fill(Path().addCircle({0, 16}, 8).addPolygon({{-5, 18}, {5, 18}, {7, 38}, {-7, 38}}),
               Color::hex(0x6b3e05));
    });
}

Bitmap starIcon() {
    return picture(128, 128, [](Raster& c) {
        c.translate(64, 66);
        Path s = style::star({0, 0}, 54, 24, 5);
        c.fill(s.transformed(Affine::translation(0, 5)), Color::black(0.3f));
        // The gradient stops at 44 because the lower points of a five-pointed star of radius 54
        // lie at 54 * cos(36°), about 44, below its centre.
        style::outlined(c, s, Paint::linear({0, -54}, {0, 44}, Color::hex(0xfff27a), Color::hex(0xffa21f)),
                        kInkWidth);
        gloss(c, s, -54, 44, 0.5f);
    });
}

// --- controls ----------------------------------------------------------------------------------------

// A pedal: a lever arm, a metal plate with a rubber pad of ridges, and a coloured trim.
Bitmap pedal(bool gas) {
    return picture(230, 280, [gas](Raster& c) {
        const Color accent = gas ? Color::hex(0x35d35a) : Color::hex(0xff3b30);
        // The gas plate is tall and narrow, 140 by 236, and the brake wide and low, 206 by 162.
        // Both are centred on x = 115, which the arm, chevron and bar rely on with fixed numbers.
        float left = gas ? 45 : 12, right = gas ? 185 : 218, top = gas ? 26 : 84, bottom = gas ? 262 : 246;
        // Moves each top corner inwards, so the plate is narrower at the top. The trim and pad add
        // the same slant to keep their sides even with it.
        float slant = gas ? 8 : 6;
        // Starts at y = 10 and ends at top + 20, so its lower end is tucked under the plate, which
        // is painted afterwards.
        Path arm = Path().addRoundedRect(100, 10, 30, top + 10, 10);
        style::outlined(c, arm, Paint::linear({100, 0}, {130, 0}, Color::hex(0x9aa3ae), Color::hex(0x4a515c)),
                        4);
        Path plate = style::rounded(
            {{left + slant, top, 18}, {right - slant, top, 18}, {right, bottom, 18}, {left, bottom, 18}});
        c.fill(plate.transformed(Affine::translation(0, 6)), Color::black(0.3f));
        style::outlined(c, plate,
                        Paint::linear({0, top}, {0, bottom}, Color::hex(0xb8c0ca), Color::hex(0x59616c)),
                        kInkWidth);
        Path trim = style::rounded({{left + slant + 8, top + 8, 12},
                                    {right - slant - 8, top + 8, 12},
                                    {right - 8, bottom - 8, 12},
                                    {left + 8, bottom - 8, 12}});
        c.stroke(trim, 8, accent);
        Path pad = style::rounded({{left + slant + 20, top + 22, 8},
                                   {right - slant - 20, top + 22, 8},
                                   {right - 20, bottom - 22, 8},
                                   {left + 20, bottom - 22, 8}});
        c.fill(pad, Color::hex(0x2a2d33));
        // The ridges span the full width of the plate; clipping them to the pad gives them its
        // slanted sides and rounded corners.
        style::inside(c, pad, [&] {
            // The limit depends on the plate's height: the gas pad gets 11 ridges, from y = 56 to
            // 236, and the brake pad 6, from 114 to 204.
            for (float y = top + 30; y < bottom - 24; y += 18) {
                c.fill(Path().addRoundedRect(left, y, right - left, 8, 4), Color::hex(0x474b54));
                c.fill(Path().addRect(left, y, right - left, 2), Color::white(0.18f));
            }
        });
        gloss(c, plate, top, bottom, 0.35f);
        // The gas pedal points up the way the car goes; the brake shows a stop bar.
        if (gas) {
            Path chevron = Path().addPolygon({{115, top + 40},
                                              {150, top + 78},
                                              {132, top + 78},
                                              {115, top + 60},
                                              {98, top + 78},
                                              {80, top + 78}});
            // Stroked before the fill, which covers the inner half of the stroke and leaves 4
            // pixels of ink around the sign.
            c.stroke(chevron, 8, kInk);
            c.fill(chevron, accent);
        } else {
            Path bar = Path().addRoundedRect(70, (top + bottom) / 2 - 12, 90, 24, 8);
            c.stroke(bar, 8, kInk);
            c.fill(bar, accent);
        }
    });
}

// Zero is straight up and angles grow clockwise, hence sine for x and minus cosine for y: 90
// degrees at radius 100 gives (280, 180). The fixed 180s must match the centre used in
// speedometerDial().
Point onDial(float degreesFromUp, float radius) {
    float r = degreesFromUp * std::numbers::pi_v<float> / 180;
    return {180 + radius * std::sin(r), 180 - radius * std::cos(r)};
}

// A straight-line mapping: 0 gives kDialZeroDegrees, kDialMaximum gives kDialFullDegrees, and half
// the maximum lands midway. Values outside that range are not clamped and run on past the ends of
// the scale.
float dialAngle(float value) {
    return kDialZeroDegrees + (kDialFullDegrees - kDialZeroDegrees) * value / kDialMaximum;
}

Bitmap speedometerDial() {
    return picture(360, 360, [](Raster& c) {
        Point centre{180, 180};
        Path bezel = Path().addCircle(centre, 172);
        style::outlined(c, bezel, Paint::linear({0, 8}, {0, 352}, Color::hex(0xeef2f6), Color::hex(0x59616c)),
                        4);
        Path face = Path().addCircle(centre, 156);
        c.fill(face, Paint::radial({180, 150}, 170, Color::hex(0x2c3760), Color::hex(0x0f1428)));
        c.stroke(face, 4, kInk);
        // Coloured band: calm, brisk, flat out. Arc angles run clockwise from +x, so up is -90.
        struct Band {
            float from, to;
            Color color;
        };
        // A float copy, so that kTop / 2 and kTop * 3 / 4 are not cut down by integer division.
        constexpr float kTop = kDialMaximum;
        for (const Band& b :
             {Band{0, kTop / 2, Color::hex(0x35d35a)}, Band{kTop / 2, kTop * 3 / 4, Color::hex(0xffd23a)},
              Band{kTop * 3 / 4, kTop, Color::hex(0xff3b30)}}) {
            // dialAngle() counts from up and arc() from +x, so 90 is taken off. The band covers
            // radii 122 to 134 and is drawn before the ticks, which therefore cross over it.
            c.stroke(Path().arc(centre, 128, dialAngle(b.from) - 90, dialAngle(b.to) - 90), 12, b.color);
        }
        const Font& font = Font::bold();
        // Integer steps, so kDialMaximum should be a multiple of 30: below 30 the step would be 0
        // and the loop would not end. A maximum of 180, say, would give a tick every 6 and a long,
        // numbered one every 30.
        for (int v = 0; v <= kDialMaximum; v += kDialMaximum / 30) {
            float a = dialAngle(static_cast<float>(v));
            bool major = v % (kDialMaximum / 6) == 0;
            c.stroke(Path().addPolyline({onDial(a, 146), onDial(a, major ? 118 : 132)}), major ? 6 : 3,
                     major ? Color::white() : Color::hex(0xaeb8cc));
            if (major) {
                Point at = onDial(a, 96);
                // Three digits are set a little smaller so that they fit between the ticks and the
                // hub.
                float size = v >= 100 ? 21 : 24;
                // The text's y is its baseline, so half a capital's height is added to centre the
                // number on the point.
                c.fill(font.outline(std::to_string(v), {at.x, at.y + font.capitalHeight(size) / 2}, size,
                                    TextAlign::Centre),
                       Color::white());
            }
        }
        c.fill(font.outline("km/h", {180, 240}, 22, TextAlign::Centre), Color::hex(0xaeb8cc));
        c.fill(Path().addCircle(centre, 22), Color::hex(0x0a0d1a));
        // Painted last, over ticks and numbers, like a reflection on glass. It is held inside the
        // face, so the bezel is untouched, and is clear by the dial's centre at y = 180.
        style::paintInside(c, face, Paint::linear({0, 24}, {0, 180}, Color::white(0.12f), Color::white(0)));
    });
}

// Points straight up from its hub; the pivot is the hub's centre.
constexpr int kNeedleWidth = 44, kNeedleHeight = 200;
// Measured down from the top of the picture. The drawing and the pivot given in
// addInterfacePictures() both use it, so the needle keeps turning about its hub if this changes.
constexpr float kNeedleHubY = 176;

Bitmap speedometerNeedle() {
    return picture(kNeedleWidth, kNeedleHeight, [](Raster& c) {
        const float x = kNeedleWidth / 2.0f;
        // Widens from 5 at the tip to 16 at the hub, then runs 14 past it. The hub disc has a
        // radius of 16 and is painted later, so it hides that tail.
        Path needle = style::rounded({{x - 2.5f, 8, 2},
                                      {x + 2.5f, 8, 2},
                                      {x + 8, kNeedleHubY, 3},
                                      {x + 5, kNeedleHubY + 14, 3},
                                      {x - 5, kNeedleHubY + 14, 3},
                                      {x - 8, kNeedleHubY, 3}});
        style::outlined(c, needle,
                        Paint::linear({x - 8, 0}, {x + 8, 0}, Color::hex(0xff6a4a), Color::hex(0xc9140e)),
                        2.5f);
        c.fill(Path().addPolygon(
                   {{x - 1, 12}, {x, 12}, {x + 1.5f, kNeedleHubY - 10}, {x - 3, kNeedleHubY - 10}}),
               Color::white(0.55f));
        Path hub = Path().addCircle({x, kNeedleHubY}, 16);
        style::outlined(
            c, hub, Paint::radial({x - 5, kNeedleHubY - 6}, 20, Color::hex(0xe8edf2), Color::hex(0x4a515c)),
            3);
        c.fill(Path().addCircle({x, kNeedleHubY}, 6), Color::hex(0xc9140e));
    });
}

// A chunky button with a darker lip below and a glossy top.
// A button's face shades from `light` at its top to `deep` at its foot over a lip of `lip`.
struct ButtonColours {
    Color light, deep, lip;
};
const ButtonColours kOrangeButton{Color::hex(0xffd04a), Color::hex(0xff8f1f), Color::hex(0xc9561a)};
// The buying buttons: the same button in a fresh green, so a price to pay stands apart from the way on.
const ButtonColours kGreenButton{Color::hex(0x9fef5c), Color::hex(0x3fb52c), Color::hex(0x23801c)};

// Paints from back to front: shadow, lip, face. The lip must sit lower than the face for its foot
// to show. y0 and y1 have to be the face's own top and bottom, since both the shading and the
// gloss are measured from them.
void buttonShape(Raster& c, const Path& top, const Path& lip, float y0, float y1,
                 const ButtonColours& colours = kOrangeButton) {
    c.fill(lip.transformed(Affine::translation(0, 4)), Color::black(0.25f));
    style::outlined(c, lip, colours.lip, 4);
    style::outlined(c, top, Paint::linear({0, y0}, {0, y1}, colours.light, colours.deep), 4);
    gloss(c, top, y0, y1, 0.5f);
}

Bitmap button(const ButtonColours& colours) {
    return picture(320, 124, [&colours](Raster& c) {
        // The lip is the same outline 10 lower. The face ends at 104, the lip at 114 and the
        // shadow at 118, all inside the height of 124.
        buttonShape(c, Path().addRoundedRect(8, 6, 304, 98, 42), Path().addRoundedRect(8, 16, 304, 98, 42), 6,
                    104, colours);
    });
}

Bitmap roundButton() {
    return picture(150, 154, [](Raster& c) {
        buttonShape(c, Path().addCircle({75, 70}, 64), Path().addCircle({75, 80}, 64), 6, 134);
    });
}

Bitmap panel() {
    return picture(640, 480, [](Raster& c) {
        Path outer = Path().addRoundedRect(6, 6, 628, 462, 44);
        c.fill(outer.transformed(Affine::translation(0, 6)), Color::black(0.3f));
        style::outlined(c, outer, Paint::linear({0, 6}, {0, 468}, Color::hex(0x4d8ff0), Color::hex(0x2a5fc4)),
                        kInkWidth);
        Path inner = Path().addRoundedRect(22, 22, 596, 430, 30);
        // The fill that follows covers the inner half of this line, so 2 of its 4 pixels remain as
        // a dark edge around the page.
        c.stroke(inner, 4, Color::hex(0x1d3f8a));
        c.fill(inner, Paint::linear({0, 22}, {0, 452}, Color::hex(0xfbfdff), Color::hex(0xdce8f7)));
        // The short range keeps the shine on the frame: it fades out at 6 + 54 * 0.5 = 33, just
        // inside the page, which starts at 22.
        gloss(c, outer, 6, 60, 0.35f);
    });
}

// A tile of the upgrade panel: the chosen one framed in gold, the others in a quiet blue-grey.
Bitmap tile(bool chosen) {
    return picture(240, 240, [chosen](Raster& c) {
        Path outer = Path().addRoundedRect(6, 6, 228, 222, 36);
        c.fill(outer.transformed(Affine::translation(0, 6)), Color::black(0.25f));
        Color edge = chosen ? Color::hex(0xffb020) : Color::hex(0x8fa6c4);
        style::outlined(c, outer, Paint::linear({0, 6}, {0, 228}, edge.shade(0.25f), edge.shade(-0.2f)),
                        kInkWidth);
        // The outer edge is at 6, so the chosen tile's frame is 14 wide and the others' 8.
        float inset = chosen ? 20 : 14;
        // The height is taken from 234, not 240, because the outer shape runs from 6 to 228 and
        // leaves room for the shadow. With an inset of 20 the inside ends at 214, again 14 from
        // the edge. The corner radius shrinks as the inset grows.
        Path inner = Path().addRoundedRect(inset, inset, 240 - 2 * inset, 234 - 2 * inset, 36 - inset);
        c.stroke(inner, 3, edge.shade(-0.45f));
        c.fill(inner,
               Paint::linear({0, inset}, {0, 234 - inset}, Color::hex(0xffffff), Color::hex(0xe3ecf8)));
        gloss(c, outer, 6, 70, 0.3f);
    });
}

Bitmap progress(bool fill) {
    return picture(424, 52, [fill](Raster& c) {
        Path capsule = Path().addRoundedRect(5, 5, 414, 42, 21);
        // The empty track is complete here: see-through, with a shaded upper edge, and without the
        // stripes and gloss of the fill.
        if (!fill) {
            c.fill(capsule, Color::hex(0x10142a, 0.55f));
            c.stroke(capsule, 3, Color::white(0.6f));
            style::inside(c, capsule, [&] { c.fill(Path().addRect(0, 5, 424, 8), Color::black(0.3f)); });
            return;
        }
        style::outlined(c, capsule,
                        Paint::linear({0, 5}, {0, 47}, Color::hex(0xb4f56a), Color::hex(0x2fb344)), 3);
        style::inside(c, capsule, [&] {
            // Stripes lean 24 to the right and repeat every 36, 16 wide with gaps of 20. They
            // start left of the capsule and run beyond its right end so that no end is bare; the
            // clip trims the surplus.
            for (float x = -40; x < 460; x += 36)
                c.fill(Path().addPolygon({{x, 47}, {x + 16, 47}, {x + 40, 5}, {x + 24, 5}}),
                       Color::white(0.14f));
        });
        gloss(c, capsule, 5, 47, 0.5f);
    });
}

// A map pin over the progress bar; its point is the pivot.
Bitmap marker(Color color) {
    return picture(72, 96, [color](Raster& c) {
        Path pin;
        pin.moveTo({36, 91});
        pin.lineTo({12, 50});
        // Sweeps 240 degrees over the top, from lower left to lower right. Writing the end as 390
        // instead of 30 keeps the angle rising; the open 120 degrees at the bottom is where the
        // sides run down to the point at (36, 91).
        pin.arc({36, 34}, 29, 150, 390);
        pin.lineTo({36, 91});
        pin.close();
        style::outlined(c, pin, Paint::linear({0, 5}, {0, 91}, color.shade(0.25f), color.shade(-0.2f)), 4);
        c.fill(Path().addCircle({36, 34}, 18), Color::white());
        Path car =
            Path().addRoundedRect(23, 28, 26, 9, 3).addPolygon({{28, 28}, {32, 22}, {41, 22}, {45, 28}});
        c.fill(car, color.shade(-0.2f));
        c.fill(Path().addCircle({29, 38}, 3.5f).addCircle({43, 38}, 3.5f), kInk);
        gloss(c, pin, 5, 70, 0.4f);
    });
}

// Three lamps top to bottom: `lit` of them red, or all green at the go.
Bitmap startLight(int state) {
    return picture(160, 440, [state](Raster& c) {
        Path housing = Path().addRoundedRect(10, 8, 140, 424, 34);
        c.fill(housing.transformed(Affine::translation(0, 6)), Color::black(0.3f));
        style::outlined(c, housing,
                        Paint::linear({10, 0}, {150, 0}, Color::hex(0x3a3f4c), Color::hex(0x181a22)),
                        kInkWidth);
        for (int i = 0; i < 3; ++i) {
            Point centre{80, 86 + static_cast<float>(i) * 134};
            bool green = state == 3;
            // States count from 0: state 0 lights the top lamp, 1 the upper two, 2 all three in
            // red, and 3 turns all three green.
            bool lit = green || i <= state;
            Color hot = green ? Color::hex(0x4dff7a) : Color::hex(0xff3a2a);
            c.fill(Path().addCircle(centre, 56), Color::hex(0x0c0d12));
            // The glow reaches 62, beyond the dark surround at 56, and is painted before the lens
            // so that the lens keeps a crisp edge.
            if (lit)
                c.fill(Path().addCircle(centre, 62),
                       Paint::radial(centre, 62, hot.withAlpha(0.55f), hot.withAlpha(0)));
            Path lens = Path().addCircle(centre, 48);
            if (lit) {
                c.fill(
                    lens,
                    Paint::radial(
                        centre - Point{12, 14}, 60,
                        {{0, Color::white()}, {0.25f, hot.shade(0.5f)}, {0.7f, hot}, {1, hot.shade(-0.4f)}}));
            } else {
                Color dim = green ? Color::hex(0x1f3a26) : Color::hex(0x3a1c1c);
                c.fill(lens, Paint::radial(centre - Point{10, 12}, 56, dim.shade(0.2f), dim.shade(-0.5f)));
            }
            c.stroke(lens, 3, kInk);
            c.fill(Path().addEllipse(centre - Point{14, 18}, 14, 9), Color::white(lit ? 0.7f : 0.15f));
            // A visor over each lamp.
            Path visor = Path().arc(centre, 58, 200, 340).arc(centre, 66, 340, 200).close();
            c.fill(visor, Color::hex(0x0c0d12));
        }
    });
}

Bitmap go() {
    return picture(440, 230, [](Raster& c) {
        const Font& font = Font::bold();
        float size = 210;
        // The baseline lies half a capital's height below 115, so the letters are centred on the
        // canvas; top and bottom below are worked out from the same figures.
        Path text = font.outline("GO!", {220, 115 + font.capitalHeight(size) / 2}, size, TextAlign::Centre);
        c.save();
        c.translate(0, 9);
        c.stroke(text, 24, Color::black(0.3f));
        c.fill(text, Color::black(0.3f));
        c.restore();
        c.stroke(text, 24, kInk);
        // Narrower than the ink beneath it: of the 12 pixels of ink outside the letters, the inner
        // 5 turn white and 7 stay dark. The fill then covers the halves that fall inside the
        // letters.
        c.stroke(text, 10, Color::white());
        float top = 115 - font.capitalHeight(size) / 2, bottom = 115 + font.capitalHeight(size) / 2;
        c.fill(text, Paint::linear({0, top}, {0, bottom}, Color::hex(0xfff36a), Color::hex(0xff8a1f)));
        gloss(c, text, top, bottom, 0.55f);
    });
}

Bitmap levelBanner() {
    return picture(720, 170, [](Raster& c) {
        const Color red = Color::hex(0xe8342e);
        // Tails behind the band, folded under it.
        Path leftTail = Path().addPolygon({{6, 58}, {128, 58}, {128, 150}, {6, 150}, {44, 104}});
        // The left tail mirrored about x = 360, each x becoming 720 - x. Its notch is at y = 104,
        // halfway between 58 and 150.
        Path rightTail = Path().addPolygon({{714, 58}, {592, 58}, {592, 150}, {714, 150}, {676, 104}});
        for (const Path* tail : {&leftTail, &rightTail})
            style::outlined(c, *tail, red.shade(-0.25f), 4);
        // Joins the band's lower corner at (88, 128) to the tail's inner corner at (128, 150), in
        // a much darker red, so the ribbon seems to turn behind the band.
        c.fill(Path().addPolygon({{88, 128}, {128, 150}, {128, 128}}), red.shade(-0.55f));
        c.fill(Path().addPolygon({{632, 128}, {592, 150}, {592, 128}}), red.shade(-0.55f));
        Path band = Path().addRoundedRect(88, 16, 544, 112, 10);
        // Drawn after the tails and folds, so that the band's shadow falls on them.
        c.fill(band.transformed(Affine::translation(0, 6)), Color::black(0.25f));
        style::outlined(c, band, Paint::linear({0, 16}, {0, 128}, red.shade(0.25f), red.shade(-0.15f)), 4);
        c.fill(Path().addRect(88, 26, 544, 5).addRect(88, 113, 544, 5), Color::hex(0xffd24a));
        gloss(c, band, 16, 128, 0.4f);
    });
}

Bitmap white() {
    Raster c(4, 4);
    c.clear(Color::white());
    return c.takeBitmap();
}

}  // namespace

// Builds the shared glyph paths first, then registers each picture as a name, its layout and a
// function that draws it. The names are the keys to the pictures, so a change here must be matched
// wherever a name is used.
void addInterfacePictures(PictureCatalogue& pictures) {
    Path pause = Path().addRoundedRect(-30, -38, 22, 76, 6).addRoundedRect(8, -38, 22, 76, 6);
    Path play = style::rounded({{-24, -40, 8}, {40, 0, 8}, {-24, 40, 8}});
    // A clockwise arrow round a circle, its head at the upper left pointing on round the circle.
    const float retryEnd = 230 * std::numbers::pi_v<float> / 180;
    // Turns clockwise through 290 degrees, which leaves a gap of 70 for the head. The end angle is
    // repeated in retryEnd, and the two must agree or the head comes away from the line.
    Path retry = Path().arc({0, 0}, 32, -60, 230);
    Point end{32 * std::cos(retryEnd), 32 * std::sin(retryEnd)};
    // Unit vectors at the arc's end: `along` is the direction of travel, `out` points away from
    // the centre.
    Point along{-std::sin(retryEnd), std::cos(retryEnd)}, out{std::cos(retryEnd), std::sin(retryEnd)};
    // The tip lies 24 ahead along the tangent, about (-2, -40), and the base is 34 wide across the
    // line, which is 14 thick.
    Path retryHead = style::rounded({{end.x + along.x * 24, end.y + along.y * 24, 3},
                                     {end.x + out.x * 17, end.y + out.y * 17, 3},
                                     {end.x - out.x * 17, end.y - out.y * 17, 3}});
    Path home = style::rounded(
        {{0, -44, 6}, {46, -4, 4}, {32, -4, 0}, {32, 40, 5}, {-32, 40, 5}, {-32, -4, 0}, {-46, -4, 4}});
    // Stands on the same foot as the house, at y = 40. It is listed after the house, whose white
    // fill has by then covered the door's ink inside the walls.
    Path door = Path().addRoundedRect(-10, 12, 20, 28, 4);
    Path next = style::rounded(
        {{-40, -12, 4}, {4, -12, 0}, {4, -36, 4}, {44, 0, 6}, {4, 36, 4}, {4, 12, 0}, {-40, 12, 4}});
    Path horn =
        style::rounded({{-44, -10, 4}, {4, -10, 2}, {34, -34, 6}, {34, 34, 6}, {4, 10, 2}, {-44, 10, 4}});
    Path waves = Path().arc({2, 0}, 20, -45, 45);
    waves.close();
    waves.arc({2, 0}, 36, -45, 45);
    Path cross = Path().addPolyline({{14, -16}, {42, 16}}).addPolyline({{14, 16}, {42, -16}});
    Path slash = Path().addPolyline({{-40, 40}, {42, -42}});
    std::vector<Part> musicOn = musicNotes();
    std::vector<Part> musicOff = musicNotes();
    // Added last so that the red is painted over the notes.
    musicOff.push_back({slash, 10, kRed});

    // The upgrade parts and the settings gear.
    Path block = Path().addRoundedRect(-42, -14, 84, 50, 8);
    // The heads reach down to -10 and the block starts at -14. The engine icon lists them first,
    // so the block covers their feet.
    Path heads = Path().addRoundedRect(-34, -40, 26, 30, 5).addRoundedRect(8, -40, 26, 30, 5);
    Path spring = Path().addPolyline({{-26, -30}, {26, -20}, {-26, -8}, {26, 4}, {-26, 16}, {26, 28}});
    Path plates = Path().addRoundedRect(-38, -46, 76, 14, 5).addRoundedRect(-38, 32, 76, 14, 5);
    Path tyre = Path().addCircle({0, 0}, 44);
    Path rim = Path().addCircle({0, 0}, 22);
    Path can = style::rounded({{-30, -26, 8}, {6, -40, 4}, {32, -40, 8}, {32, 44, 8}, {-30, 44, 8}});
    Path spout = Path().addRoundedRect(-30, -48, 18, 22, 5);
    Path gear = style::star({0, 0}, 46, 34, 8);
    // Painted as a blue disc on top of the gear; nothing is cut out of it.
    Path hole = Path().addCircle({0, 0}, 15);

    pictures.add("ui_pedal_gas", ui(), [] { return pedal(true); });
    pictures.add("ui_pedal_brake", ui(), [] { return pedal(false); });
    pictures.add("ui_speedometer_dial", ui(), speedometerDial);
    // Puts the pivot on the hub: 1 - 176 / 200 = 0.12 of the height from the bottom.
    pictures.add("ui_speedometer_needle", ui(0.5f, 1 - kNeedleHubY / kNeedleHeight), speedometerNeedle);
    pictures.add("ui_button", sliced(50, 50, 48, 48), [] { return button(kOrangeButton); });
    pictures.add("ui_button_buy", sliced(50, 50, 48, 48), [] { return button(kGreenButton); });
    // The face is centred at y = 70, above the middle of the picture because of the lip, so the
    // pivot is about 0.545. The float literal matters, as 70 / 154 in integers is 0.
    pictures.add("ui_button_round", ui(0.5f, 1 - 70.0f / 154), roundButton);
    pictures.add("ui_panel", sliced(64, 64, 64, 64), panel);
    // Capturing by value gives each function its own copies of the paths, so it does not depend on
    // the locals of this call.
    pictures.add("ui_icon_pause", ui(), [=] { return icon({{pause}}); });
    pictures.add("ui_icon_play", ui(), [=] { return icon({{play}}); });
    pictures.add("ui_icon_retry", ui(), [=] { return icon({{retry, 14}, {retryHead}}); });
    pictures.add("ui_icon_home", ui(), [=] { return icon({{home}, {door, 0, Color::hex(0x3d7fe0)}}); });
    pictures.add("ui_icon_next", ui(), [=] { return icon({{next}}); });
    pictures.add("ui_icon_coin", ui(), coinIcon);
    pictures.add("ui_icon_lock", ui(), lockIcon);
    pictures.add("ui_icon_star", ui(), starIcon);
    pictures.add("ui_icon_horn", ui(), [=] { return icon({{horn}, {Path().addCircle({-44, 0}, 12)}}); });
    pictures.add("ui_icon_sound_on", ui(), [=] { return icon({{speaker()}, {waves, 9}}); });
    pictures.add("ui_icon_sound_off", ui(), [=] { return icon({{speaker()}, {cross, 10, kRed}}); });
    pictures.add("ui_icon_music_on", ui(), [=] { return icon(musicOn); });
    pictures.add("ui_icon_music_off", ui(), [=] { return icon(musicOff); });
    pictures.add("ui_icon_engine", ui(), [=] {
        return icon({{heads, 0, Color::hex(0xc9d0d8)}, {block, 0, Color::hex(0xe8eef4)}});
    });
    pictures.add("ui_icon_suspension", ui(), [=] {
        return icon({{spring, 10, Color::hex(0xffb020)}, {plates, 0, Color::hex(0xc9d0d8)}});
    });
    pictures.add("ui_icon_tyre", ui(), [=] {
        return icon({{tyre, 0, Color::hex(0x3a3a44)}, {rim, 0, Color::hex(0xc9d0d8)}});
    });
    pictures.add("ui_icon_fuel", ui(), [=] { return icon({{spout, 0, kRed}, {can, 0, kRed}}); });
    pictures.add("ui_icon_settings", ui(), [=] { return icon({{gear}, {hole, 0, Color::hex(0x3d7fe0)}}); });
    pictures.add("ui_tile", sliced(52, 52, 52, 52), [] { return tile(false); });
    pictures.add("ui_tile_chosen", sliced(52, 52, 52, 52), [] { return tile(true); });
    pictures.add("ui_progress_back", sliced(24, 24, 16, 16), [] { return progress(false); });
    pictures.add("ui_progress_fill", sliced(24, 24, 16, 16), [] { return progress(true); });
    // The pin's point is drawn at y = 91, which is 96 - 91 = 5 pixels above the bottom edge.
    pictures.add("ui_marker_player", ui(0.5f, 5.0f / 96), [] { return marker(Color::hex(0x35c759)); });
    pictures.add("ui_marker_opponent", ui(0.5f, 5.0f / 96), [] { return marker(Color::hex(0xff4a3a)); });
    pictures.add("ui_start_light_0", ui(), [] { return startLight(0); });
    pictures.add("ui_start_light_1", ui(), [] { return startLight(1); });
    pictures.add("ui_start_light_2", ui(), [] { return startLight(2); });
    pictures.add("ui_start_light_3", ui(), [] { return startLight(3); });
    pictures.add("ui_go", ui(), go);
    // Side borders of 140 take in the tails and folds, which end at 128 on the left and begin at
    // 592 on the right, so the stretch between holds plain band.
    pictures.add("ui_level_banner", sliced(140, 140, 40, 40), levelBanner);
    pictures.add("ui_white", ui(), white);
}

}  // namespace hillrace::art
