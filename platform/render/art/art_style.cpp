/*
 * Builds shapes and paints them in the shared look, from single corners up to whole pictures.
 * Helpers that clip or shift the raster do so between save and restore, so their changes do not
 * leak into later drawing. A picture starts in world(), which sets up a raster measured in metres
 * and passes it to the drawing function.
 */
#include "platform/render/art/art_style.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hr::art::style {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Far enough out to cover any picture under any transform the families use.
constexpr float kEverywhere = 1e5f;
}  // namespace

// Each corner is replaced by a curve that starts and ends r away from it along its two edges.
// Limiting r to half an edge keeps neighbouring curves from overlapping: radius 8 on an edge of 10
// becomes 5. Fewer than three corners give an empty path.
Path rounded(std::span<const Vertex> v) {
    Path path;
    std::size_t n = v.size();
    if (n < 3) return path;
    for (std::size_t i = 0; i < n; ++i) {
        Point p{v[i].x, v[i].y};
        Point prev{v[(i + n - 1) % n].x, v[(i + n - 1) % n].y};
        Point next{v[(i + 1) % n].x, v[(i + 1) % n].y};
        float toPrev = (prev - p).length(), toNext = (next - p).length();
        float r = std::min({v[i].radius, toPrev / 2, toNext / 2});
        if (r <= 0 || toPrev <= 0 || toNext <= 0) {
            path.lineTo(p);
            continue;
        }
        path.lineTo(p + (prev - p) * (r / toPrev));
        path.quadTo(p, p + (next - p) * (r / toNext));
    }
    return path.close();
}

Path rounded(std::initializer_list<Vertex> vertices) {
    return rounded(std::span(vertices.begin(), vertices.size()));
}

// Corners alternate between the two radii, so 5 points make 10 corners 36 degrees apart. With y
// downwards, the -90 puts the first tip straight up.
Path star(Point centre, float outerRadius, float innerRadius, int points, float rotationDegrees) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        float angle =
            (rotationDegrees - 90) * kPi / 180 + static_cast<float>(i) * kPi / static_cast<float>(points);
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Path().addPolygon(corners);
}

// The stroke straddles the edge, so it is drawn at twice the thickness and the fill then covers
// its inner half. The order matters: filling first would leave ink over the shape.
void outlined(Raster& raster, const Path& shape, const Paint& paint, float thickness, Color ink) {
    raster.stroke(shape, thickness * 2, ink);
    raster.fill(shape, paint);
}

void inside(Raster& raster, const Path& shape, const std::function<void()>& draw) {
    raster.save();
    raster.clip(shape);
    draw();
    raster.restore();
}

// The clip gives the result its form; the rectangle only has to be larger than any picture.
void paintInside(Raster& raster, const Path& shape, const Paint& paint) {
    inside(raster, shape, [&] {
        raster.fill(Path().addRect(-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere), paint);
    });
}

// For a shape from 0 to 2, the highlight fades out by 0.76 and the shadow begins at 1.1, leaving
// the paint between untouched.
void shade(Raster& raster, const Path& shape, float top, float bottom, float light, float dark) {
    paintInside(raster, shape,
                Paint::linear({0, top}, {0, bottom},
                              {{0, Color::white(light)},
                               {0.38f, Color::white(0)},
                               {0.55f, Color::black(0)},
                               {1, Color::black(dark)}}));
}

void shine(Raster& raster, const Path& shape, Point from, Point to, float width, float alpha) {
    inside(raster, shape, [&] { raster.stroke(Path().addPolyline({from, to}), width, Color::white(alpha)); });
}

// draw runs three times and must produce the same shapes each time, or the tile's edges will not
// match.
void wrapped(Raster& raster, float period, const std::function<void()>& draw) {
    for (float shift : {-period, 0.0f, period}) {
        raster.save();
        raster.translate(shift, 0);
        draw();
        raster.restore();
    }
}

Bitmap Frame::draw(const std::function<void(Raster&)>& drawing) const {
    return world(width, height, origin, drawing);
}

// The pivot is a fraction of the size with y upwards: origin.y 1.5 in a height of 2 gives 0.25.
SpriteInfo Frame::pivotAtOrigin() const {
    SpriteInfo info;
    info.pivotX = origin.x / width;
    info.pivotY = 1 - origin.y / height;
    return info;
}

Bitmap world(float widthMetres, float heightMetres, Point origin, const std::function<void(Raster&)>& draw) {
    Raster raster(static_cast<int>(std::lround(widthMetres * kPixelsPerMetre)),
                  static_cast<int>(std::lround(heightMetres * kPixelsPerMetre)));
    // Scaling comes before the translation so that the origin is given in metres, not pixels.
    raster.scale(kPixelsPerMetre);
    raster.translate(origin.x, origin.y);
    draw(raster);
    return raster.takeBitmap();
}

}  // namespace hr::art::style
