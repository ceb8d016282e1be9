// The eight car designs: side-view bodies without wheels, their wheels, and the whole cars the menus show.
//
// Each body is drawn in design coordinates: metres, x forward, y down, y = 0 on the line through both
// wheel centres, to the extents in car_designs.cpp and to where its car's template puts the wheels, so
// the picture is centred on the body and its arches stand over the wheels.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/car_designs.h"
#include "game/art/picture_families.h"
#include "platform/render/art/art_style.h"
#include "platform/render/art/font.h"

namespace hillrace::art {

using namespace hr::art;

namespace {

using style::kInk;
using style::Vertex;

// Turns the garage's geometry and layout numbers into catalogue entries that paint a body, a wheel
// and a whole car for each design index. design() joins the measured geometry, the layout and the
// matching row of kLooks into one Design value, and the picture functions size a canvas from it
// and shift the origin so that drawing code can work in design coordinates. Bodies are reached
// through a function pointer in the Design, while one drawWheel serves them all, steered by a
// WheelLook. Painting is strictly back to front, so the order of calls inside a body decides what
// hides what. The helpers keep no state of their own, and those that change the raster's clip or
// transform restore it before returning.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLine = 0.035f;    // ink around a body part
constexpr float kThin = 0.022f;    // ink around small parts
constexpr float kMargin = 0.06f;   // clear border around every picture
constexpr float kArchGap = 0.09f;  // arch radius beyond the tyre

// Selects the branch drawWheel takes for the face of the rim. Steel and Beadlock share a branch,
// with Beadlock adding a bolted outer ring.
enum class Rim { Steel, Spokes, Dish, Beadlock };

// A complete wheel description in metres, with its radius taken from the layout and the rest from
// kLooks. For the sidewall to have any width, the rim must stay smaller than the tyre without its
// tread.
struct WheelLook {
    // Rolling radius including the ink outline; drawWheel takes kLine off before placing the
    // rubber.
    float radius;
    float rimShare;  // rim radius over tyre radius
    int lugs;
    // Also decides the kind of tyre: from 0.08 up drawWheel builds separate blocks in the
    // silhouette, below that it cuts grooves into a round tyre.
    float treadDepth;
    Rim rim;
    // The meaning depends on the rim: punched holes for Steel and Beadlock, spokes for Spokes, and
    // small bolts for Dish.
    int spokes;
    Color rimColor;
    Color hubColor;
};

// All that is needed to draw one car, held by value so it can be copied into a picture's lambda
// and outlive the layout it came from. It is filled by position in design(), so the order of the
// fields here must match that list.
struct Design {
    float left, right, top, bottom;
    // Wheel centres across; there is no height beside them because both centres lie at y = 0.
    float rearX, frontX;
    WheelLook wheel;
    // Receives the Design it belongs to, because the arches must follow rearX, frontX and the
    // wheel radius while the other body coordinates are fixed numbers in the function.
    void (*body)(Raster&, const Design&);

    // Wells, outlines and trims all take their radius from here, so the opening and its dark
    // inside stay in step when a layout changes the wheel size. A wheel of 0.45 gives an arch of
    // 0.54.
    float archRadius() const { return wheel.radius + kArchGap; }
};

// What a design looks like beyond its geometry: its wheels (all but their size) and its body.
struct Look {
    // Lists the same fields as WheelLook without the radius. design() copies them one by one, so a
    // new field has to be added here, in WheelLook, in that copy and in the rows of kLooks.
    struct Wheel {
        float rimShare;
        int lugs;
        float treadDepth;
        Rim rim;
        int spokes;
        Color rimColor;
        Color hubColor;
    } wheel;
    void (*body)(Raster&, const Design&);
};

// Points along a wheel arch cut into a body whose bottom edge is at bottomY, from the rear over the top
// to the front.
void addArch(std::vector<Vertex>& v, float centreX, float radius, float bottomY) {
    // The angle at which the circle crosses the bottom edge. For bottomY = -0.1 and radius 0.5 it
    // is about -11.5 degrees, so the arc runs from 191.5 to 348.5 degrees and both ends land at y
    // = -0.1. The clamp keeps asin within its domain; beyond a ratio of 0.95 the arc ends at 0.95
    // of the radius instead of on the edge.
    float alpha = std::asin(std::clamp(bottomY / radius, -0.95f, 0.95f));
    // With y down, angles between pi and 2 pi lie above the wheel centre, so counting upwards goes
    // from the rear over the top to the front. That matches the direction in which
    // bottomWithArches walks the bottom edge.
    float from = kPi - alpha, to = 2 * kPi + alpha;
    int steps = 14;
    // The inclusive bound gives 15 points for 14 segments, so the last one falls exactly on the
    // front end of the arc. Those two end points get a little rounding where the arch meets the
    // sill; the points between them need none.
    for (int i = 0; i <= steps; ++i) {
        float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        v.push_back(
            {centreX + radius * std::cos(t), radius * std::sin(t), i == 0 || i == steps ? 0.03f : 0.0f});
    }
}

// The dark inside of a wheel arch, visible when the suspension drops the wheel.
void wheelWell(Raster& c, float centreX, float radius, float bottomY) {
    // The clip must not leak into later painting, so it is bracketed by save and restore.
    c.save();
    // The rectangle starts above the circle and its height is chosen to end exactly at bottomY:
    // -radius - 0.1 plus bottomY + radius + 0.1. Without it the lower half of the dark disc would
    // hang below the bodywork.
    c.clip(
        Path().addRect(centreX - radius - 0.1f, -radius - 0.1f, 2 * radius + 0.2f, bottomY + radius + 0.1f));
    // Slightly smaller than the arch, so the body's ink line around the opening covers the rim of
    // the disc.
    c.fill(Path().addCircle({centreX, 0}, radius - 0.01f),
           Paint::radial({centreX, -radius * 0.3f}, radius, Color::hex(0x3a3842), Color::hex(0x121118)));
    c.restore();
}

// The gradient runs from a lighter tint at top to a darker one at bottom, so the two heights
// should bracket the shape. Callers pass the roof line and, for low bodies, simply 0 as the
// bottom.
void paintBody(Raster& c, const Path& shape, Color color, float top, float bottom) {
    style::outlined(c, shape, Paint::linear({0, top}, {0, bottom}, color.shade(0.12f), color.shade(-0.12f)),
                    kLine);
    style::shade(c, shape, top, bottom, 0.32f, 0.32f);
}

// Top and bottom set both the gradient and the length and slant of the reflections, so they must
// match the pane's own heights.
void glass(Raster& c, const Path& shape, float top, float bottom) {
    style::outlined(c, shape,
                    Paint::linear({0, top}, {0, bottom}, Color::hex(0xd6efff), Color::hex(0x4f7fb3)), kThin);
    style::inside(c, shape, [&] {
        float h = bottom - top;
        // The reflections sit at fixed places along the car, not relative to the pane, and the
        // clip keeps what falls on this one. The jeep's front pane, from -0.52 to 0.38 and 0.4
        // high, catches the streak at -0.4, which leans forward by 0.32 to reach -0.08 at the top.
        // Panes of one car thus look lit by the same scene.
        for (float x : {-1.6f, -0.4f, 0.8f}) {
            c.fill(Path().addPolygon(
                       {{x, bottom}, {x + 0.14f, bottom}, {x + 0.14f + h * 0.8f, top}, {x + h * 0.8f, top}}),
                   Color::white(0.35f));
        }
    });
}

// A bare stroke without outline, used for door seams and similar creases; the translucent ink lets
// the paint show through.
void line(Raster& c, std::initializer_list<Point> points, float width = 0.018f,
          Color color = kInk.withAlpha(0.75f)) {
    c.stroke(Path().addPolyline(points), width, color);
}

// For lamps that are not boxes, such as the slanted headlamp of the sports car; it has a flat
// colour and no white glint.
void lamp(Raster& c, const Path& shape, Color color) {
    style::outlined(c, shape, color, kThin);
    style::shade(c, shape, -3, 3, 0.0f, 0.0f);
}

void lamp(Raster& c, float x, float y, float w, float h, Color color) {
    Path shape = Path().addRoundedRect(x, y, w, h, std::min(w, h) * 0.45f);
    style::outlined(c, shape, Paint::linear({x, y}, {x, y + h}, color.shade(0.6f), color), kThin);
    c.fill(Path().addEllipse({x + w * 0.35f, y + h * 0.32f}, w * 0.2f, h * 0.16f), Color::white(0.7f));
}

void chrome(Raster& c, const Path& shape, float top, float bottom) {
    style::outlined(c, shape,
                    Paint::linear({0, top}, {0, bottom},
                                  {{0, Color::hex(0xffffff)},
                                   {0.45f, Color::hex(0xb9c2cc)},
                                   {0.55f, Color::hex(0x7d8792)},
                                   {1, Color::hex(0xdfe5ea)}}),
                    kThin);
}

void rubber(Raster& c, const Path& shape, float top, float bottom) {
    style::outlined(c, shape,
                    Paint::linear({0, top}, {0, bottom}, Color::hex(0x4a4a52), Color::hex(0x1f1f25)), kThin);
}

// Draws the same line three times: wide in ink, narrower in colour, then a thin highlight. A width
// of 0.07 gives an ink stroke of 0.114, which leaves kThin showing on either side.
void tube(Raster& c, std::initializer_list<Point> points, float width, Color color) {
    Path p = Path().addPolyline(points);
    c.stroke(p, width + kThin * 2, kInk);
    c.stroke(p, width, color);
    c.save();
    // Moves the highlight up and to the rear by fractions of the width, so it stays on the tube
    // whatever its thickness. The restore below undoes the shift for whatever is drawn next.
    c.translate(-width * 0.15f, -width * 0.2f);
    c.stroke(p, width * 0.3f, color.shade(0.45f));
    c.restore();
}

// Walks the bottom edge from the tail to the nose, dipping into the rear arch and then the front
// one. The order matters: rearEnd has to lie behind the rear arch and frontEnd ahead of the front
// one, or the outline would fold over itself.
std::vector<Vertex> bottomWithArches(const Design& d, float rearEnd, float frontEnd, float bottomY) {
    std::vector<Vertex> v{{rearEnd, bottomY, 0.05f}};
    addArch(v, d.rearX, d.archRadius(), bottomY);
    addArch(v, d.frontX, d.archRadius(), bottomY);
    v.push_back({frontEnd, bottomY, 0.05f});
    return v;
}

// The upper points continue where the bottom edge stopped, so a caller lists them from the nose
// over the roof back to the tail. Listing them the other way would make the outline cross itself.
Path bodyOutline(const Design& d, float rearEnd, float frontEnd, float bottomY,
                 std::initializer_list<Vertex> upper) {
    std::vector<Vertex> v = bottomWithArches(d, rearEnd, frontEnd, bottomY);
    v.insert(v.end(), upper.begin(), upper.end());
    return style::rounded(v);
}

void archTrim(Raster& c, float centreX, float radius, float bottomY, float width, Color color) {
    // The same angle as in addArch, but in degrees because Path::arc takes them. Using the same
    // clamp keeps the trim's ends level with the ends of the opening.
    float alpha = std::asin(std::clamp(bottomY / radius, -0.95f, 0.95f)) * 180 / kPi;
    // Pushes the band outwards so that most of it lies on the bodywork. With a width of 0.08 it
    // reaches 0.016 inside the arch radius and 0.064 outside it, hiding the seam between body and
    // well.
    Path arc = Path().arc({centreX, 0}, radius + width * 0.3f, 180 - alpha, 360 + alpha);
    c.stroke(arc, width + kThin * 2, kInk);
    c.stroke(arc, width, color);
}

// --- the designs --------------------------------------------------------------------------------------

void jeep(Raster& c, const Design& d) {
    const Color green = Color::hex(0x4f9d3a);
    const float bottom = -0.02f;
    // The wells go first. The body outline leaves its arches open, so what was painted here shows
    // through them while everything around is covered.
    wheelWell(c, d.rearX, d.archRadius(), bottom);
    wheelWell(c, d.frontX, d.archRadius(), bottom);
    // Spare tyre on the tailgate.
    Path spare = Path().addCircle({-1.94f, -0.6f}, 0.32f);
    // Painted before the body, whose tail at x = -1.9 hides the front part of this tyre, so it
    // seems to be mounted behind.
    style::outlined(c, spare, Color::hex(0x2c2b31), kLine);
    c.stroke(Path().addCircle({-1.94f, -0.6f}, 0.24f), 0.03f, Color::hex(0x45444c));
    style::outlined(c, Path().addCircle({-1.94f, -0.6f}, 0.15f), Color::hex(0x8e959c), kThin);
    Path body = bodyOutline(d, -1.9f, 1.98f, bottom,
                            {{2.0f, -0.64f, 0.07f},
                             {0.56f, -0.68f, 0.04f},
                             {0.3f, -1.22f, 0.05f},
                             {-1.84f, -1.22f, 0.1f},
                             {-1.9f, -1.0f, 0.05f}});
    paintBody(c, body, green, -1.22f, 0);
    // The bands are 5 metres wide on purpose and rely on the clip to trim them to the body, arches
    // included, so they need no change when the outline is adjusted.
    style::inside(c, body, [&] {
        c.fill(Path().addRect(-2.5f, -0.2f, 5, 0.3f), Color::hex(0x2f3a2a));
        c.fill(Path().addRect(-2.5f, -0.72f, 5, 0.05f), green.shade(0.25f));
    });
    glass(c,
          style::rounded({{0.38f, -0.72f, 0.04f},
                          {0.2f, -1.12f, 0.04f},
                          {-0.52f, -1.12f, 0.04f},
                          {-0.52f, -0.72f, 0.04f}}),
          -1.12f, -0.72f);
    glass(c,
          style::rounded({{-0.64f, -0.72f, 0.04f},
                          {-0.64f, -1.12f, 0.04f},
                          {-1.74f, -1.12f, 0.04f},
                          {-1.74f, -0.72f, 0.04f}}),
          -1.12f, -0.72f);
    line(c, {{0.5f, -0.66f}, {0.5f, -0.22f}});
    // Runs down the middle of the post between the two panes, which end at -0.64 and -0.52. Moving
    // a pane means moving this seam with it.
    line(c, {{-0.58f, -1.2f}, {-0.58f, -0.22f}});
    c.fill(Path().addRoundedRect(-0.45f, -0.6f, 0.18f, 0.05f, 0.02f), kInk.withAlpha(0.8f));
    // Bumpers, snorkel, roof rack with lamps.
    rubber(c, Path().addRoundedRect(1.88f, -0.2f, 0.26f, 0.18f, 0.04f), -0.2f, 0);
    rubber(c, Path().addRoundedRect(-2.02f, -0.18f, 0.2f, 0.17f, 0.04f), -0.18f, 0);
    tube(c, {{0.95f, -0.62f}, {0.66f, -0.64f}, {0.42f, -1.16f}, {0.5f, -1.3f}}, 0.07f, Color::hex(0x2c2b31));
    // The rack floats above the roof at -1.22; the feet below it reach from -1.27 to -1.21 and so
    // overlap both rack and roof.
    rubber(c, Path().addRoundedRect(-1.62f, -1.33f, 1.8f, 0.07f, 0.03f), -1.33f, -1.26f);
    for (float x : {-1.45f, -0.6f, 0.05f})
        c.fill(Path().addRect(x, -1.27f, 0.04f, 0.06f), kInk);
    for (float x : {-0.15f, 0.03f})
        lamp(c, x, -1.42f, 0.14f, 0.1f, Color::hex(0xffd84a));
    lamp(c, 1.9f, -0.55f, 0.1f, 0.16f, Color::hex(0xfff1a8));
    lamp(c, 1.92f, -0.34f, 0.07f, 0.08f, Color::hex(0xff9b2a));
    lamp(c, -1.95f, -0.95f, 0.07f, 0.2f, Color::hex(0xe8312a));
    // The trims come last so that they lie over the dark sill band and the body's own ink line at
    // the arches.
    archTrim(c, d.rearX, d.archRadius(), bottom, 0.08f, Color::hex(0x2c2b31));
    archTrim(c, d.frontX, d.archRadius(), bottom, 0.08f, Color::hex(0x2c2b31));
}

void pickup(Raster& c, const Design& d) {
    const Color red = Color::hex(0xdc3129);
    const float bottom = -0.1f;
    wheelWell(c, d.rearX, d.archRadius(), bottom);
    wheelWell(c, d.frontX, d.archRadius(), bottom);
    // One outline holds cab and load bed: the roof at -1.32 drops almost straight behind the cab
    // to the bed's rim at -0.72.
    Path body = bodyOutline(d, -1.96f, 1.98f, bottom,
                            {{2.02f, -0.42f, 0.12f},
                             {1.9f, -0.62f, 0.12f},
                             {1.02f, -0.7f, 0.05f},
                             {0.58f, -1.32f, 0.12f},
                             {-0.16f, -1.32f, 0.12f},
                             {-0.22f, -0.72f, 0.03f},
                             {-1.96f, -0.72f, 0.04f}});
    paintBody(c, body, red, -1.32f, 0);
    // Painted before the windows, seams and lamps, so the two cream stripes run unbroken along the
    // side and pass underneath those details.
    style::inside(c, body, [&] {
        c.fill(Path().addRect(-2.5f, -0.52f, 5, 0.07f), Color::hex(0xfdf6e8));
        c.fill(Path().addRect(-2.5f, -0.42f, 5, 0.025f), Color::hex(0xfdf6e8));
    });
    glass(c,
          style::rounded(
              {{0.5f, -1.24f, 0.05f}, {0.9f, -0.76f, 0.03f}, {-0.1f, -0.76f, 0.03f}, {-0.1f, -1.24f, 0.05f}}),
          -1.24f, -0.76f);
    line(c, {{-1.92f, -0.64f}, {-0.3f, -0.64f}}, 0.022f);
    line(c, {{-1.86f, -0.7f}, {-1.86f, -0.14f}});
    line(c, {{-0.16f, -0.72f}, {-0.16f, -0.16f}});
    line(c, {{0.96f, -0.68f}, {0.96f, -0.16f}});
    c.fill(Path().addRoundedRect(0.0f, -0.66f, 0.16f, 0.05f, 0.02f), kInk.withAlpha(0.8f));
    // Overlaps the sloping front edge of the window, so it has to follow the glass.
    style::outlined(
        c,
        style::rounded(
            {{0.62f, -0.9f, 0.03f}, {0.74f, -0.92f, 0.03f}, {0.76f, -0.78f, 0.03f}, {0.62f, -0.78f, 0.03f}}),
        red.shade(-0.2f), kThin);
    chrome(c, Path().addRoundedRect(1.9f, -0.3f, 0.2f, 0.3f, 0.06f), -0.3f, 0);
    chrome(c, Path().addRoundedRect(-2.06f, -0.28f, 0.18f, 0.28f, 0.05f), -0.28f, 0);
    lamp(c, 1.9f, -0.58f, 0.12f, 0.14f, Color::hex(0xfff1a8));
    lamp(c, -2.0f, -0.68f, 0.08f, 0.24f, Color::hex(0xe8312a));
}

void buggy(Raster& c, const Design& d) {
    const Color yellow = Color::hex(0xf7c51e);
    const float bottom = -0.06f;
    wheelWell(c, d.rearX, d.archRadius(), bottom);
    wheelWell(c, d.frontX, d.archRadius(), bottom);
    // Seat and steering wheel inside the open cage.
    rubber(c,
           style::rounded({{-0.82f, -0.52f, 0.05f},
                           {-0.74f, -1.08f, 0.06f},
                           {-0.56f, -1.08f, 0.06f},
                           {-0.6f, -0.66f, 0.05f},
                           {-0.2f, -0.6f, 0.05f},
                           {-0.2f, -0.5f, 0.03f}}),
           -1.08f, -0.5f);
    tube(c, {{0.18f, -0.58f}, {0.28f, -0.82f}}, 0.04f, Color::hex(0x3a3a42));
    style::outlined(c, Path().addEllipse({0.3f, -0.88f}, 0.05f, 0.13f), Color::hex(0x2c2b31), kThin);
    // Engine on the rear deck.
    style::outlined(c, Path().addRoundedRect(-1.5f, -0.96f, 0.52f, 0.34f, 0.05f),
                    Paint::linear({0, -0.96f}, {0, -0.62f}, Color::hex(0x6c7179), Color::hex(0x34363c)),
                    kThin);
    for (float y : {-0.88f, -0.8f, -0.72f})
        line(c, {{-1.45f, y}, {-1.03f, y}}, 0.02f, Color::hex(0x24232a));
    // Its lower edge at -0.96 is the engine block's upper edge, so the two must be moved together.
    chrome(c, Path().addRoundedRect(-1.42f, -1.12f, 0.34f, 0.16f, 0.07f), -1.12f, -0.96f);
    tube(c, {{-1.5f, -0.74f}, {-1.78f, -0.78f}, {-1.96f, -0.92f}}, 0.07f, Color::hex(0xaab2bb));
    Path body = bodyOutline(d, -1.86f, 1.98f, bottom,
                            {{2.04f, -0.3f, 0.08f},
                             {0.75f, -0.6f, 0.08f},
                             {0.5f, -0.52f, 0.05f},
                             {-0.62f, -0.5f, 0.05f},
                             {-0.8f, -0.62f, 0.05f},
                             {-1.55f, -0.64f, 0.1f},
                             {-1.88f, -0.4f, 0.08f}});
    paintBody(c, body, yellow, -0.64f, 0);
    style::inside(c, body, [&] {
        // Two rows of a checkerboard: even steps fill the lower row from -0.28 to -0.2, odd ones
        // the upper from -0.36 to -0.28. The 24 squares of 0.08 run from x = -1.8 to 0.12.
        for (int i = 0; i < 24; ++i) {
            float x = -1.8f + static_cast<float>(i) * 0.08f;
            c.fill(Path().addRect(x, i % 2 ? -0.36f : -0.28f, 0.08f, 0.08f), kInk);
        }
    });
    // Open roll cage.
    const Color cage = Color::hex(0x2e2d35);
    // The cage follows the body so that its feet stand on top of the paintwork, and it crosses in
    // front of the seat.
    tube(c, {{-0.9f, -0.56f}, {-0.72f, -1.38f}, {0.1f, -1.4f}, {0.68f, -0.6f}}, 0.07f, cage);
    // Starts at -1.39 because the roof bar, which rises from -1.38 to -1.4, has about that height
    // at x = -0.28.
    tube(c, {{-0.28f, -1.39f}, {-0.38f, -0.52f}}, 0.06f, cage);
    tube(c, {{-0.72f, -1.38f}, {-1.62f, -0.66f}}, 0.06f, cage);
    tube(c, {{0.1f, -1.4f}, {-0.38f, -0.9f}}, 0.045f, cage);
    lamp(c, 1.86f, -0.4f, 0.12f, 0.1f, Color::hex(0xfff1a8));
    lamp(c, -0.08f, -1.52f, 0.16f, 0.11f, Color::hex(0xffd84a));
    archTrim(c, d.rearX, d.archRadius(), bottom, 0.06f, Color::hex(0x2c2b31));
    archTrim(c, d.frontX, d.archRadius(), bottom, 0.06f, Color::hex(0x2c2b31));
}

void monster(Raster& c, const Design& d) {
    const Color blue = Color::hex(0x2566d8);
    // The edge sits half a metre above the axles, unlike the other designs, which is what leaves
    // the chassis in view.
    const float bottom = -0.5f;
    // Chassis under the lifted body: frame, arms and shocks down to the axles.
    const Color steel = Color::hex(0x3b3d45);
    // One pass for the rear axle and one for the front. Multiplying by side mirrors the parts:
    // axle - side * 0.12 is ahead of the rear axle but behind the front one, so both struts lean
    // towards the middle.
    for (float side : {-1.0f, 1.0f}) {
        float axle = side < 0 ? d.rearX : d.frontX;
        tube(c, {{side * 0.35f, -0.46f}, {axle, -0.02f}}, 0.1f, steel);
        tube(c, {{side * 0.5f, -0.56f}, {axle - side * 0.12f, -0.2f}}, 0.12f, Color::hex(0xc9d0d6));
        Path spring;
        // Thirteen points along the line from frame to axle are pushed alternately to either side
        // of it, by 0.07 across and 0.05 down or up, which gives a zigzag that reads as a coil.
        for (int i = 0; i <= 12; ++i) {
            float t = static_cast<float>(i) / 12;
            Point p = lerp({side * 0.55f, -0.52f}, {axle - side * 0.16f, -0.26f}, t);
            spring.lineTo(p + Point{i % 2 ? 0.07f : -0.07f, i % 2 ? 0.05f : -0.05f});
        }
        // The wider ink stroke first leaves 0.015 of outline on either side of the red one.
        c.stroke(spring, 0.07f, kInk);
        c.stroke(spring, 0.04f, Color::hex(0xf0412f));
    }
    rubber(c, Path().addRoundedRect(-1.7f, -0.56f, 3.4f, 0.14f, 0.04f), -0.56f, -0.42f);
    // Here the wells come after the chassis, to cover the upper ends of the arms. Being clipped at
    // the body's bottom edge, they leave the parts below it visible.
    wheelWell(c, d.rearX, d.archRadius(), bottom);
    wheelWell(c, d.frontX, d.archRadius(), bottom);
    Path body = bodyOutline(d, -2.0f, 2.0f, bottom,
                            {{2.04f, -0.86f, 0.1f},
                             {1.9f, -1.06f, 0.1f},
                             {0.95f, -1.1f, 0.05f},
                             {0.56f, -1.58f, 0.12f},
                             {-0.3f, -1.58f, 0.12f},
                             {-0.36f, -1.12f, 0.03f},
                             {-2.0f, -1.12f, 0.05f}});
    // The gradient ends at the real bottom edge instead of 0; otherwise half a metre of its dark
    // end would fall below this high body and be lost.
    paintBody(c, body, blue, -1.58f, bottom);
    // Flames licking back from the front wheel.
    style::inside(c, body, [&] {
        // Starts at x = 2.3, beyond the nose at about 2.04, so the clip cuts the flames off
        // cleanly at the front of the body.
        std::vector<Point> flame{{2.3f, -0.62f}, {2.3f, -1.02f}};
        // One height for each flame, read by the loop below; the count there must not exceed the
        // entries here.
        float tips[] = {-0.98f, -0.9f, -1.0f, -0.86f, -0.94f};
        float x = 1.6f;
        // Each round adds a notch, a tip further back and a return point, then steps 0.45 to the
        // rear. The first, at x = 1.6, gives 1.5, 1.05 and 1.35, so the tip reaches back past the
        // next notch at 1.05 or meets it.
        for (int i = 0; i < 5; ++i) {
            flame.push_back({x - 0.1f, -0.9f + static_cast<float>(i % 2) * 0.05f});
            flame.push_back({x - 0.55f, tips[i]});
            flame.push_back({x - 0.25f, -0.8f});
            x -= 0.45f;
        }
        // After five steps x is -0.65, so these two points lie at -0.95 and -0.55 and close the
        // shape along its lower edge.
        flame.push_back({x - 0.3f, -0.7f});
        flame.push_back({x + 0.1f, -0.62f});
        Path fire = Path().addPolygon(flame);
        // Stroked before the fill, which then covers the inner half of the line and leaves 0.02 of
        // ink outside.
        c.stroke(fire, 0.04f, kInk);
        c.fill(fire, Paint::linear({2.0f, 0}, {-0.8f, 0}, Color::hex(0xffe14a), Color::hex(0xff5a1f)));
    });
    glass(
        c,
        style::rounded(
            {{0.5f, -1.5f, 0.05f}, {0.84f, -1.16f, 0.03f}, {-0.24f, -1.16f, 0.03f}, {-0.24f, -1.5f, 0.05f}}),
        -1.5f, -1.16f);
    line(c, {{-0.3f, -1.12f}, {-0.3f, -0.8f}});
    line(c, {{0.92f, -1.08f}, {0.92f, -0.8f}});
    // The lamps end at -1.58, exactly on the roof line, and their spacing of 0.2 leaves gaps of
    // 0.07.
    for (float x : {-0.2f, 0.0f, 0.2f, 0.4f})
        lamp(c, x - 0.06f, -1.68f, 0.13f, 0.1f, Color::hex(0xffb21e));
    rubber(c, Path().addRoundedRect(1.92f, -0.78f, 0.22f, 0.26f, 0.05f), -0.78f, -0.52f);
    rubber(c, Path().addRoundedRect(-2.08f, -0.76f, 0.2f, 0.24f, 0.05f), -0.76f, -0.52f);
    lamp(c, 1.94f, -1.02f, 0.1f, 0.14f, Color::hex(0xfff1a8));
    lamp(c, -2.02f, -1.08f, 0.08f, 0.22f, Color::hex(0xe8312a));
    archTrim(c, d.rearX, d.archRadius(), bottom, 0.07f, Color::hex(0x1d2a52));
    archTrim(c, d.frontX, d.archRadius(), bottom, 0.07f, Color::hex(0x1d2a52));
}

void rally(Raster& c, const Design& d) {
    const Color white = Color::hex(0xf6f6f2);
    const float bottom = -0.03f;
    wheelWell(c, d.rearX, d.archRadius(), bottom);
    wheelWell(c, d.frontX, d.archRadius(), bottom);
    // Mud flaps behind each wheel.
    for (float x : {d.rearX, d.frontX}) {
        // Places the flap at 82 percent of the arch radius behind the wheel centre, still inside
        // the opening. For a radius of 0.5 that is 0.41, with the flap spanning 0.46 to 0.39
        // behind the centre.
        float flap = x - d.archRadius() * 0.82f;
        style::outlined(c, Path().addRoundedRect(flap - 0.05f, -0.1f, 0.07f, 0.3f, 0.02f),
                        Color::hex(0xe23b2e), kThin);
    }
    Path body = bodyOutline(d, -1.86f, 1.96f, bottom,
                            {{2.0f, -0.38f, 0.1f},
                             {1.9f, -0.54f, 0.12f},
                             {1.0f, -0.72f, 0.08f},
                             {0.3f, -1.22f, 0.16f},
                             {-0.95f, -1.24f, 0.16f},
                             {-1.8f, -0.86f, 0.08f},
                             {-1.88f, -0.4f, 0.05f}});
    paintBody(c, body, white, -1.24f, 0);
    // The livery goes on before the glass, so the diagonal slash and the roof band never run
    // across the windows.
    style::inside(c, body, [&] {
        c.fill(Path().addRect(-2.5f, -0.64f, 5, 0.18f), Color::hex(0x1f5fd0));
        c.fill(Path().addRect(-2.5f, -0.43f, 5, 0.06f), Color::hex(0xe23b2e));
        c.fill(Path().addRect(-2.5f, -1.3f, 5, 0.1f), Color::hex(0x1f5fd0));
        c.fill(Path().addPolygon({{0.75f, -0.74f}, {1.05f, -0.74f}, {0.55f, 0.1f}, {0.25f, 0.1f}}),
               Color::hex(0x1f5fd0));
    });
    glass(c,
          style::rounded({{0.32f, -1.14f, 0.06f},
                          {0.88f, -0.76f, 0.03f},
                          {-1.55f, -0.76f, 0.03f},
                          {-0.98f, -1.14f, 0.06f}}),
          -1.14f, -0.76f);
    // The side glass is a single long pane; this strip in body colour is laid over it to form the
    // post, so it has to come afterwards.
    c.fill(Path().addRect(-0.42f, -1.2f, 0.1f, 0.46f), white.shade(-0.05f));
    line(c, {{-0.42f, -1.2f}, {-0.42f, -0.18f}});
    line(c, {{0.88f, -0.74f}, {0.82f, -0.18f}});
    Path roundel = Path().addCircle({-0.12f, -0.22f}, 0.15f);
    style::outlined(c, roundel, Color::white(), kThin);
    // Text is placed by its baseline, so half the height of a capital is added to centre the digit
    // in the disc. With capitals 0.2 high the baseline would be at -0.12 and the top at -0.32,
    // equally far from -0.22.
    c.fill(Font::bold().outline("4", {-0.12f, -0.22f + Font::bold().capitalHeight(0.28f) / 2}, 0.28f,
                                TextAlign::Centre),
           kInk);
    // Spoiler, roof scoop and rally lamps.
    style::outlined(c,
                    style::rounded({{-0.86f, -1.22f, 0.03f},
                                    {-1.7f, -1.32f, 0.04f},
                                    {-1.9f, -1.22f, 0.05f},
                                    {-1.7f, -1.12f, 0.03f}}),
                    Color::hex(0x1f5fd0), kThin);
    style::outlined(c,
                    style::rounded({{-0.1f, -1.23f, 0.02f}, {0.1f, -1.31f, 0.05f}, {0.28f, -1.24f, 0.02f}}),
                    white.shade(-0.1f), kThin);
    rubber(c, Path().addRoundedRect(1.88f, -0.22f, 0.16f, 0.2f, 0.05f), -0.22f, 0);
    rubber(c, Path().addRoundedRect(-1.98f, -0.22f, 0.16f, 0.2f, 0.05f), -0.22f, 0);
    lamp(c, 1.98f, -0.4f, 0.1f, 0.14f, Color::hex(0xffe16a));
    lamp(c, 1.84f, -0.56f, 0.12f, 0.1f, Color::hex(0xfff4c2));
    lamp(c, -1.92f, -0.82f, 0.07f, 0.2f, Color::hex(0xe8312a));
}

void sports(Raster& c, const Design& d) {
    const Color orange = Color::hex(0xff7d17);
    const float bottom = -0.04f;
    wheelWell(c, d.rearX, d.archRadius(), bottom);
    wheelWell(c, d.frontX, d.archRadius(), bottom);
    // These two struts carry the rear wing. They are painted before the body, which hides their
    // lower ends, and the wing drawn further down covers the upper ones.
    tube(c, {{-1.55f, -0.7f}, {-1.6f, -1.22f}}, 0.05f, Color::hex(0x26252c));
    tube(c, {{-1.2f, -0.78f}, {-1.28f, -1.2f}}, 0.05f, Color::hex(0x26252c));
    Path body = bodyOutline(d, -1.98f, 2.02f, bottom,
                            {{2.12f, -0.26f, 0.1f},
                             {1.72f, -0.56f, 0.25f},
                             {0.56f, -0.7f, 0.1f},
                             {-0.1f, -0.98f, 0.22f},
                             {-0.55f, -0.98f, 0.22f},
                             {-1.86f, -0.66f, 0.12f},
                             {-2.0f, -0.5f, 0.06f},
                             {-2.0f, -0.12f, 0.04f}});
    paintBody(c, body, orange, -0.98f, 0);
    style::inside(c, body, [&] {
        c.fill(Path().addRect(-2.5f, -0.13f, 5, 0.2f), Color::hex(0x26252c));
        c.fill(Path().addPolygon({{2.2f, -0.52f}, {0.6f, -0.68f}, {0.6f, -0.63f}, {2.2f, -0.43f}}),
               kInk.withAlpha(0.9f));
    });
    glass(c,
          style::rounded(
              {{-0.08f, -0.9f, 0.1f}, {0.42f, -0.69f, 0.03f}, {-1.3f, -0.69f, 0.03f}, {-0.6f, -0.9f, 0.1f}}),
          -0.9f, -0.69f);
    style::outlined(
        c,
        style::rounded(
            {{-0.45f, -0.5f, 0.04f}, {-0.9f, -0.44f, 0.03f}, {-0.9f, -0.24f, 0.03f}, {-0.5f, -0.3f, 0.04f}}),
        Color::hex(0x26252c), kThin);
    line(c, {{0.55f, -0.68f}, {0.45f, -0.16f}});
    line(c, {{-0.4f, -0.56f}, {-0.36f, -0.16f}});
    // Has to stay over the points where the struts end, at about x = -1.6 and -1.28, or they would
    // stick out or stop short of it.
    style::outlined(c,
                    style::rounded({{-1.08f, -1.22f, 0.03f},
                                    {-2.04f, -1.32f, 0.04f},
                                    {-2.08f, -1.2f, 0.03f},
                                    {-1.12f, -1.14f, 0.03f}}),
                    Color::hex(0x26252c), kThin);
    lamp(c,
         style::rounded(
             {{2.08f, -0.34f, 0.02f}, {1.74f, -0.52f, 0.03f}, {1.7f, -0.46f, 0.02f}, {2.04f, -0.28f, 0.02f}}),
         Color::hex(0xfff1a8));
    lamp(c, -2.03f, -0.6f, 0.08f, 0.1f, Color::hex(0xe8312a));
}

void police(Raster& c, const Design& d) {
    const Color black = Color::hex(0x20232e);
    const Color white = Color::hex(0xf7f7f4);
    const float bottom = -0.06f;
    wheelWell(c, d.rearX, d.archRadius(), bottom);
    wheelWell(c, d.frontX, d.archRadius(), bottom);
    Path body = bodyOutline(d, -1.95f, 1.98f, bottom,
                            {{2.0f, -0.72f, 0.08f},
                             {1.15f, -0.82f, 0.06f},
                             {0.62f, -1.38f, 0.12f},
                             {-1.8f, -1.38f, 0.1f},
                             {-1.96f, -1.18f, 0.06f}});
    paintBody(c, body, black, -1.38f, 0);
    style::inside(c, body, [&] {
        // Reaches low enough to meet the arches, where the body's clip cuts it away.
        Path doors = Path().addRect(-1.0f, -0.86f, 2.02f, 0.7f);
        c.fill(doors, white);
        // Shaded over the range of the whole body rather than the panel's own height, so the white
        // doors darken in step with the black around them.
        style::shade(c, doors, -1.4f, 0.0f, 0.25f, 0.3f);
    });
    glass(c,
          style::rounded(
              {{0.6f, -1.3f, 0.05f}, {1.0f, -0.88f, 0.03f}, {0.02f, -0.88f, 0.03f}, {0.02f, -1.3f, 0.05f}}),
          -1.3f, -0.88f);
    glass(
        c,
        style::rounded(
            {{-0.1f, -1.3f, 0.05f}, {-0.1f, -0.88f, 0.03f}, {-1.08f, -0.88f, 0.03f}, {-1.08f, -1.3f, 0.05f}}),
        -1.3f, -0.88f);
    glass(c,
          style::rounded(
              {{-1.2f, -1.3f, 0.05f}, {-1.2f, -0.88f, 0.03f}, {-1.8f, -0.88f, 0.03f}, {-1.8f, -1.2f, 0.05f}}),
          -1.3f, -0.88f);
    line(c, {{-0.04f, -0.86f}, {-0.04f, -0.16f}});
    line(c, {{1.0f, -0.84f}, {1.0f, -0.16f}});
    line(c, {{-1.0f, -1.36f}, {-1.0f, -0.16f}});
    const Font& font = Font::bold();
    // Baseline and size keep the lettering within the white panel and above the blue stripe that
    // starts at -0.3.
    c.fill(font.outline("POLICE", {0.0f, -0.4f}, 0.3f, TextAlign::Centre), Color::hex(0x1b3d8f));
    c.fill(Path().addRect(-0.98f, -0.3f, 1.98f, 0.05f), Color::hex(0x1b3d8f));
    // Light bar.
    rubber(c, Path().addRoundedRect(-0.8f, -1.46f, 1.0f, 0.09f, 0.03f), -1.46f, -1.37f);
    // Both lamps are 0.44 long with 0.04 between them, and they dip 0.01 into the bar below so
    // that no gap shows.
    lamp(c, -0.76f, -1.58f, 0.44f, 0.13f, Color::hex(0xff2b2b));
    lamp(c, -0.28f, -1.58f, 0.44f, 0.13f, Color::hex(0x2f7bff));
    // Push bar.
    tube(c, {{1.96f, -0.66f}, {2.14f, -0.62f}, {2.14f, -0.14f}, {1.96f, -0.1f}}, 0.06f, Color::hex(0x26252c));
    tube(c, {{2.0f, -0.4f}, {2.14f, -0.4f}}, 0.05f, Color::hex(0x26252c));
    lamp(c, 1.9f, -0.68f, 0.1f, 0.14f, Color::hex(0xfff1a8));
    lamp(c, -2.0f, -1.1f, 0.08f, 0.26f, Color::hex(0xe8312a));
    rubber(c, Path().addRoundedRect(-2.02f, -0.26f, 0.16f, 0.22f, 0.05f), -0.26f, -0.04f);
}

// Built from two separate outlines, a rear deck and a cab with one arch each, so it calls addArch
// directly instead of bodyOutline, which always cuts both arches into one shape.
void racingTruck(Raster& c, const Design& d) {
    const Color purple = Color::hex(0x7c3fd2);
    const float bottom = -0.16f;
    // Fifth wheel, air box and exhaust stacks behind the cab, then the rear bodywork.
    chrome(c, Path().addRoundedRect(-1.45f, -0.72f, 0.8f, 0.12f, 0.04f), -0.72f, -0.6f);
    rubber(
        c,
        style::rounded({{-0.2f, -0.62f, 0}, {-0.1f, -1.0f, 0.05f}, {0.4f, -1.1f, 0.05f}, {0.4f, -0.62f, 0}}),
        -1.1f, -0.62f);
    for (float x : {0.06f, 0.22f})
        chrome(c, Path().addRoundedRect(x, -1.64f, 0.1f, 1.0f, 0.04f), -1.64f, -0.64f);
    wheelWell(c, d.rearX, d.archRadius(), bottom);
    // Follows the same winding as bodyOutline: along the bottom from the tail through the arch,
    // then back over the top.
    std::vector<Vertex> deck{{-1.98f, bottom, 0.04f}};
    addArch(deck, d.rearX, d.archRadius(), bottom);
    deck.insert(deck.end(),
                {{0.4f, bottom, 0}, {0.4f, -0.62f, 0}, {-1.6f, -0.62f, 0.1f}, {-1.98f, -0.5f, 0.06f}});
    Path rear = style::rounded(deck);
    paintBody(c, rear, purple.shade(-0.1f), -0.62f, 0);
    style::inside(c, rear, [&] { c.fill(Path().addRect(-2.5f, -0.5f, 3, 0.1f), Color::hex(0xffd23a)); });
    // Painted after the deck, which reaches forward to x = 0.4 and would otherwise cover any part
    // of the well it meets.
    wheelWell(c, d.frontX, d.archRadius(), bottom);
    // The cab begins at 0.36, so it overlaps the deck by 0.04 and its outline hides the deck's
    // front edge.
    std::vector<Vertex> v{{0.36f, bottom, 0.04f}};
    addArch(v, d.frontX, d.archRadius(), bottom);
    v.insert(v.end(), {{2.03f, bottom, 0.04f},
                       {2.06f, -1.3f, 0.1f},
                       {1.92f, -1.52f, 0.12f},
                       {0.42f, -1.52f, 0.06f},
                       {0.36f, -1.4f, 0.04f}});
    Path cab = style::rounded(v);
    paintBody(c, cab, purple, -1.52f, 0);
    style::inside(c, cab, [&] {
        // This stripe and the white one below rise by the same 0.4 over the same length, so they
        // stay parallel with 0.06 of purple between them.
        c.fill(Path().addPolygon({{0.2f, -0.5f}, {2.3f, -0.9f}, {2.3f, -0.76f}, {0.2f, -0.36f}}),
               Color::hex(0xffd23a));
        c.fill(Path().addPolygon({{0.2f, -0.3f}, {2.3f, -0.7f}, {2.3f, -0.66f}, {0.2f, -0.26f}}),
               Color::hex(0xffffff));
    });
    style::outlined(
        c,
        style::rounded(
            {{0.5f, -1.52f, 0.03f}, {1.62f, -1.52f, 0.03f}, {1.5f, -1.66f, 0.06f}, {0.56f, -1.62f, 0.05f}}),
        purple.shade(-0.25f), kThin);
    glass(c,
          style::rounded(
              {{0.96f, -1.42f, 0.05f}, {1.88f, -1.42f, 0.06f}, {1.94f, -1.0f, 0.04f}, {0.96f, -1.0f, 0.04f}}),
          -1.42f, -1.0f);
    line(c, {{0.9f, -1.46f}, {0.9f, -0.8f}});
    c.fill(Path().addRoundedRect(1.0f, -0.94f, 0.16f, 0.05f, 0.02f), kInk.withAlpha(0.8f));
    const Font& font = Font::bold();
    Path number = font.outline("7", {0.62f, -0.62f}, 0.55f, TextAlign::Centre);
    // The stroke is centred on the digit's edge and the fill covers its inner half, leaving 0.03
    // of ink outside without thinning the numeral.
    c.stroke(number, 0.06f, kInk);
    c.fill(number, Color::white());
    chrome(c, Path().addRoundedRect(1.98f, -0.98f, 0.12f, 0.66f, 0.03f), -0.98f, -0.32f);
    // Five slots from -0.9 down to -0.42, all within the chrome panel that spans -0.98 to -0.32.
    for (int i = 0; i < 5; ++i)
        c.fill(Path().addRect(1.99f, -0.9f + static_cast<float>(i) * 0.12f, 0.1f, 0.03f),
               Color::hex(0x3d434c));
    lamp(c, 1.96f, -0.3f, 0.12f, 0.12f, Color::hex(0xfff1a8));
    rubber(c, Path().addRoundedRect(1.9f, -0.18f, 0.2f, 0.16f, 0.04f), -0.18f, -0.02f);
    lamp(c, -2.02f, -0.46f, 0.08f, 0.12f, Color::hex(0xe8312a));
}

// The row number is the design index, also used for carGeometry and the layouts, so reordering
// rows would put bodies on the wrong wheelbase. With their tread depths of 0.09, 0.11 and 0.14,
// the jeep, buggy and monster get block tyres; the others, at 0.06 or less, get grooved ones.
const Look kLooks[kCarDesigns] = {
    {{0.52f, 16, 0.09f, Rim::Beadlock, 6, Color::hex(0x585d66), Color::hex(0xf2c94c)}, jeep},
    {{0.58f, 20, 0.05f, Rim::Spokes, 5, Color::hex(0xd9dee3), Color::hex(0xdc3129)}, pickup},
    {{0.5f, 16, 0.11f, Rim::Steel, 6, Color::hex(0xf7c51e), Color::hex(0x2e2d35)}, buggy},
    {{0.48f, 16, 0.14f, Rim::Beadlock, 8, Color::hex(0x2566d8), Color::hex(0xd9dee3)}, monster},
    {{0.62f, 18, 0.05f, Rim::Spokes, 8, Color::hex(0xf2c94c), Color::hex(0x6b5a25)}, rally},
    {{0.72f, 24, 0.03f, Rim::Spokes, 10, Color::hex(0xc8ced6), Color::hex(0xff7d17)}, sports},
    {{0.56f, 20, 0.05f, Rim::Dish, 5, Color::hex(0x2a2d38), Color::hex(0xdfe4ea)}, police},
    {{0.6f, 20, 0.06f, Rim::Dish, 10, Color::hex(0xe4e8ec), Color::hex(0x7c3fd2)}, racingTruck},
};

// The origin offset puts the design's left and top edges one margin inside the canvas. With left =
// -2.2 and right = 2.2 the picture is 4.52 wide and x = 0 falls at 2.26, its middle.
Bitmap drawBody(const Design& d) {
    float w = d.right - d.left + 2 * kMargin, h = d.bottom - d.top + 2 * kMargin;
    return style::world(w, h, {kMargin - d.left, kMargin - d.top}, [&](Raster& c) { d.body(c, d); });
}

// Draws around the origin, so a caller moves the raster first to place the wheel. The parts go
// from the outside in, and the hub cap and valve come last.
void drawWheel(Raster& c, const WheelLook& w) {
    // The ink outline belongs to the tyre: its outer edge is the rolling radius.
    const float r = w.radius - kLine;
    // Radius of the tyre without its tread. For a radius of 0.45, tread of 0.09 and rim share of
    // 0.52, r is 0.415, this is 0.325 and the rim is about 0.216.
    const float body = r - w.treadDepth;
    const float rim = r * w.rimShare;
    // Tyre. Off-road tyres show their blocks in the silhouette, alternating long and short, which reads
    // as a chevron tread from the side; road tyres stay round with grooves cut into the tread band.
    bool offRoad = w.treadDepth >= 0.08f;
    // The length of circumference belonging to one lug; block and groove widths are fractions of
    // it, so changing the number of lugs rescales them. With r = 0.415 and 16 lugs it is about
    // 0.163.
    float pitch = 2 * kPi * r / static_cast<float>(w.lugs);
    Path tyre = Path().addCircle({0, 0}, offRoad ? body : r);
    // The blocks are modelled at the top of the wheel, rooted 0.03 inside the tyre so no gap
    // opens, and then turned into place. An even number of lugs is needed for long and short to
    // alternate all the way round; an odd one would put two long blocks side by side.
    for (int i = 0; offRoad && i < w.lugs; ++i) {
        float top = i % 2 ? r - w.treadDepth * 0.3f : r;
        float outer = pitch * 0.5f, base = pitch * 0.68f;
        Path lug = style::rounded({{-base / 2, -body + 0.03f, 0},
                                   {-outer / 2, -top, 0.02f},
                                   {outer / 2, -top, 0.02f},
                                   {base / 2, -body + 0.03f, 0}});
        tyre.append(
            lug.transformed(Affine::rotation(static_cast<float>(i) * 360.0f / static_cast<float>(w.lugs))));
    }
    style::outlined(c, tyre, Color::hex(0x302f37), kLine);
    // The sidewall is dark at the rim and at the edge and lightest halfway between. In the example
    // above the stops fall at 0.664, 0.832 and 1; they stay in order as long as the rim is smaller
    // than the body.
    c.fill(Path().addCircle({0, 0}, body - 0.012f),
           Paint::radial({0, 0}, body,
                         {{0, Color::hex(0x26252b)},
                          {rim / body, Color::hex(0x26252b)},
                          {(rim / body + 1) / 2, Color::hex(0x45444d)},
                          {1, Color::hex(0x1e1d23)}}));
    if (!offRoad) {
        Path grooves;
        for (int i = 0; i < w.lugs; ++i) {
            Affine turn =
                Affine::rotation((static_cast<float>(i) + 0.5f) * 360.0f / static_cast<float>(w.lugs));
            // Starts just outside the tyre and ends 0.01 inside the tread band, so the cut leaves
            // no sliver at either end. The half step in the rotation keeps a groove from sitting
            // exactly at the top.
            grooves.append(Path()
                               .addRect(-pitch * 0.09f, -r - 0.01f, pitch * 0.18f, w.treadDepth + 0.02f)
                               .transformed(turn));
        }
        c.fill(grooves, Color::hex(0x141318));
    }
    // A sheen on the upper left of the sidewall, with a fainter one opposite at the lower right,
    // placed 30 percent of the way in from the tyre's edge.
    c.stroke(Path().arc({0, 0}, body - (body - rim) * 0.3f, 200, 250), 0.025f, Color::white(0.16f));
    c.stroke(Path().arc({0, 0}, body - (body - rim) * 0.3f, 20, 70), 0.025f, Color::white(0.08f));
    // Rim.
    Path disc = Path().addCircle({0, 0}, rim);
    style::outlined(c, disc,
                    Paint::radial({-rim * 0.3f, -rim * 0.35f}, rim * 1.4f, w.rimColor.shade(0.45f),
                                  w.rimColor.shade(-0.35f)),
                    kThin);
    float hub = rim * 0.3f;
    switch (w.rim) {
        case Rim::Steel:
        case Rim::Beadlock: {
            // Holes centred at 62 percent of the rim with a radius of 15 percent reach from 47 to
            // 77 percent, clear of the hub at 30 and the clamp ring at 84. Up to 12 fit without
            // touching each other.
            for (int i = 0; i < w.spokes; ++i) {
                Point p = Point{0, -rim * 0.62f};
                Affine turn = Affine::rotation(static_cast<float>(i) * 360.0f / static_cast<float>(w.spokes));
                Path hole = Path().addCircle(turn.apply(p), rim * 0.15f);
                c.fill(hole, w.rimColor.shade(-0.6f));
                // The hole is moved by the rotation, so its shading range is worked out from its
                // turned centre.
                style::shade(c, hole, turn.apply(p).y - rim * 0.15f, turn.apply(p).y + rim * 0.15f, 0.0f,
                             0.0f);
            }
            if (w.rim == Rim::Beadlock) {
                // A ring covering 84 to 96 percent of the rim, with 16 bolts along its middle at
                // steps of 22.5 degrees.
                c.stroke(Path().addCircle({0, 0}, rim * 0.9f), rim * 0.12f, w.rimColor.shade(-0.45f));
                for (int i = 0; i < 16; ++i) {
                    Point p = Affine::rotation(static_cast<float>(i) * 22.5f).apply({0, -rim * 0.9f});
                    c.fill(Path().addCircle(p, rim * 0.035f), Color::hex(0xe9edf0));
                }
            }
            break;
        }
        case Rim::Spokes: {
            // The dark backing is what shows between the spokes.
            c.fill(Path().addCircle({0, 0}, rim * 0.86f), w.rimColor.shade(-0.7f));
            Path spokes;
            for (int i = 0; i < w.spokes; ++i) {
                Affine turn = Affine::rotation(static_cast<float>(i) * 360.0f / static_cast<float>(w.spokes));
                // Wheels with more than six spokes get slimmer ones so the gaps stay open. The
                // outer ends reach 88 percent, just past the dark disc at 86, so they join the
                // lip.
                float outer = rim * 0.88f, width = rim * (w.spokes > 6 ? 0.14f : 0.22f);
                // The inner ends start at 80 percent of the hub radius and are later hidden by the
                // hub cap.
                spokes.append(Path()
                                  .addPolygon({{-width * 0.35f, -hub * 0.8f},
                                               {width * 0.35f, -hub * 0.8f},
                                               {width * 0.55f, -outer},
                                               {-width * 0.55f, -outer}})
                                  .transformed(turn));
            }
            c.fill(spokes, Paint::radial({-rim * 0.3f, -rim * 0.35f}, rim * 1.3f, w.rimColor.shade(0.5f),
                                         w.rimColor.shade(-0.25f)));
            c.stroke(spokes, 0.01f, kInk.withAlpha(0.6f));
            break;
        }
        case Rim::Dish: {
            // Light falls on the lower right here, opposite to the disc beneath, which makes the
            // face look hollow instead of domed.
            c.fill(Path().addCircle({0, 0}, rim * 0.78f),
                   Paint::radial({rim * 0.2f, rim * 0.25f}, rim, w.rimColor.shade(0.2f),
                                 w.rimColor.shade(-0.4f)));
            c.stroke(Path().addCircle({0, 0}, rim * 0.78f), 0.015f, kInk.withAlpha(0.5f));
            for (int i = 0; i < w.spokes; ++i) {
                Point p = Affine::rotation(static_cast<float>(i) * 360.0f / static_cast<float>(w.spokes))
                              .apply({0, -rim * 0.5f});
                style::outlined(c, Path().addCircle(p, rim * 0.06f), Color::hex(0xf4f6f8), 0.008f);
            }
            break;
        }
    }
    // Has to follow the switch, since it covers the inner ends of the spokes.
    Path cap = Path().addCircle({0, 0}, hub);
    style::outlined(c, cap,
                    Paint::radial({-hub * 0.3f, -hub * 0.4f}, hub * 1.3f, w.hubColor.shade(0.45f),
                                  w.hubColor.shade(-0.3f)),
                    kThin);
    c.fill(Path().addCircle({0, 0}, hub * 0.3f), kInk.withAlpha(0.7f));
    // A valve nub breaks the symmetry so a turning wheel reads as turning.
    style::outlined(c, Path().addRoundedRect(-0.012f, -rim - 0.005f, 0.024f, 0.05f, 0.01f),
                    Color::hex(0xc9ced4), 0.006f);
}

// A square with the wheel centre in its middle, so the picture can be turned about its centre. A
// radius of 0.45 gives a side of 1.02.
Bitmap drawWheelPicture(const WheelLook& w) {
    float size = 2 * w.radius + 2 * kMargin;
    return style::world(size, size, {size / 2, size / 2}, [&](Raster& c) { drawWheel(c, w); });
}

// The whole car as a race shows it, for the menus: the body with both wheels over it where the layout
// puts them.
Bitmap drawCarPicture(const Design& d) {
    const float r = d.wheel.radius;
    // A wheel may stick out beyond the bodywork at either end or below, so the canvas takes
    // whichever reaches further. The top comes from the body alone, which assumes that the wheels
    // stay below its highest point.
    const float left = std::min(d.left, d.rearX - r), right = std::max(d.right, d.frontX + r);
    const float bottom = std::max(d.bottom, r);
    float w = right - left + 2 * kMargin, h = bottom - d.top + 2 * kMargin;
    return style::world(w, h, {kMargin - left, kMargin - d.top}, [&](Raster& c) {
        d.body(c, d);
        for (float x : {d.rearX, d.frontX}) {
            // Without the restore the second shift would add to the first and the front wheel
            // would land at rearX + frontX.
            c.save();
            c.translate(x, 0);
            drawWheel(c, d.wheel);
            c.restore();
        }
    });
}

// The design's coordinates keep x as drawn and the wheel line at y = 0; the body's centre lies midway
// between the extents across and at the layout's height above the wheel line.
Design design(int index, const CarLayout& layout) {
    const CarGeometry& g = carGeometry(index);
    const Look& look = kLooks[index];
    const Look::Wheel& w = look.wheel;
    // The layout gives wheel positions from the body's centre, while drawing uses the design's own
    // x. With left = -2.2 and right = 2 the centre is -0.1, and a rear wheel at -1.3 becomes -1.4.
    const double centreX = (g.left + g.right) / 2;
    return {static_cast<float>(g.left),
            static_cast<float>(g.right),
            static_cast<float>(g.top),
            static_cast<float>(2 * layout.wheelY - g.top),
            static_cast<float>(layout.rearWheelX + centreX),
            static_cast<float>(layout.frontWheelX + centreX),
            {static_cast<float>(layout.wheelRadius), w.rimShare, w.lugs, w.treadDepth, w.rim, w.spokes,
             w.rimColor, w.hubColor},
            look.body};
}

}  // namespace

// Draws nothing itself but hands the catalogue a function for each picture. The layouts must hold
// at least kCarDesigns entries in the order of kLooks.
void addVehiclePictures(PictureCatalogue& pictures, const CarLayouts& layouts) {
    for (int i = 0; i < kCarDesigns; ++i) {
        // The Design is computed now and captured by value, so the lambda does not refer to
        // layouts and later changes there do not reach the picture. Names run from car0_body
        // upwards, and users of the pictures depend on that exact form.
        pictures.add("car" + std::to_string(i) + "_body", {},
                     [d = design(i, layouts[static_cast<size_t>(i)])] { return drawBody(d); });
    }
    for (int i = 0; i < kCarDesigns; ++i) {
        // Captures the full Design though only its wheel is drawn, so the size comes from the same
        // layout as the arches of the matching body.
        pictures.add("car" + std::to_string(i) + "_wheel", {},
                     [d = design(i, layouts[static_cast<size_t>(i)])] { return drawWheelPicture(d.wheel); });
    }
    for (int i = 0; i < kCarDesigns; ++i) {
        // Calls the same body and wheel code as the separate pictures, so a change to either
        // appears here too.
        pictures.add("car" + std::to_string(i) + "_side", {},
                     [d = design(i, layouts[static_cast<size_t>(i)])] { return drawCarPicture(d); });
    }
}

}  // namespace hillrace::art
