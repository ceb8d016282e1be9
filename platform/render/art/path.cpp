/*
 * Records a shape as two lists that are read in step: the verbs, and the points those verbs
 * consume in order. Each verb must therefore be pushed with exactly the points it takes. The open_
 * flag tells whether lineTo() and the curves may extend the last contour or have to start one, and
 * the shape helpers close a contour in progress before they add their own.
 */
#include "platform/render/art/path.h"

#include <algorithm>
#include <cmath>

namespace hr::art {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

// A contour still open is left without a Close verb, so it stays an open line when stroked.
Path& Path::moveTo(Point p) {
    verbs_.push_back(Verb::Move);
    points_.push_back(p);
    open_ = true;
    return *this;
}

Path& Path::lineTo(Point p) {
    if (!open_) return moveTo(p);
    verbs_.push_back(Verb::Line);
    points_.push_back(p);
    return *this;
}

Path& Path::quadTo(Point control, Point p) {
    // With no contour open, the curve starts at its own first control point.
    if (!open_) moveTo(control);
    verbs_.push_back(Verb::Quad);
    points_.push_back(control);
    points_.push_back(p);
    return *this;
}

Path& Path::cubicTo(Point control1, Point control2, Point p) {
    if (!open_) moveTo(control1);
    verbs_.push_back(Verb::Cubic);
    points_.push_back(control1);
    points_.push_back(control2);
    points_.push_back(p);
    return *this;
}

Path& Path::close() {
    // Closing twice in a row, or before anything is drawn, adds no verb.
    if (open_) verbs_.push_back(Verb::Close);
    open_ = false;
    return *this;
}

Path& Path::arc(Point centre, float rx, float ry, float startDegrees, float endDegrees) {
    float start = startDegrees * kPi / 180.0f;
    float sweep = (endDegrees - startDegrees) * kPi / 180.0f;
    auto at = [&](float t) { return Point{centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)}; };
    auto tangent = [&](float t) { return Point{-rx * std::sin(t), ry * std::cos(t)}; };
    lineTo(at(start));
    // Cubic pieces of at most a quarter turn stay within a few ten-thousandths of the radius.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 2) - 1e-4f)));
    // The small amount taken off before rounding up keeps a quarter turn, whose quotient may land
    // just above 1, from being split in two. A sweep of 270 degrees gives three steps of 90.
    float step = sweep / static_cast<float>(pieces);
    // The handle length that fits a cubic to a circular arc, about 0.5523 radii for a quarter
    // turn. A backward sweep makes k negative, which turns the handles round with it.
    float k = 4.0f / 3.0f * std::tan(step / 4.0f);
    for (int i = 0; i < pieces; ++i) {
        float t0 = start + step * static_cast<float>(i), t1 = t0 + step;
        cubicTo(at(t0) + tangent(t0) * k, at(t1) - tangent(t1) * k, at(t1));
    }
    return *this;
}

Path& Path::addPolygon(std::span<const Point> pts) {
    if (pts.empty()) return *this;
    close();
    moveTo(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i)
        lineTo(pts[i]);
    return close();
}

Path& Path::addRect(float x, float y, float w, float h) {
    return addPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path& Path::addRoundedRect(float x, float y, float w, float h, float radius) {
    // A 40 by 20 rectangle asked for radius 15 gets 10, so opposite corners meet without crossing.
    float r = std::clamp(radius, 0.0f, std::min(std::abs(w), std::abs(h)) / 2);
    if (r <= 0) return addRect(x, y, w, h);
    close();
    // The straight sides come from the line with which arc() joins its start to the contour; the
    // last arc ends back at this point.
    moveTo({x + r, y});
    arc({x + w - r, y + r}, r, -90, 0);
    arc({x + w - r, y + h - r}, r, 0, 90);
    arc({x + r, y + h - r}, r, 90, 180);
    arc({x + r, y + r}, r, 180, 270);
    return close();
}

Path& Path::addEllipse(Point centre, float rx, float ry) {
    close();
    arc(centre, rx, ry, 0, 360);
    return close();
}

Path& Path::addPolyline(std::span<const Point> pts) {
    if (pts.empty()) return *this;
    close();
    moveTo(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i)
        lineTo(pts[i]);
    // No Close verb is recorded, yet a later lineTo() starts a new contour instead of extending
    // this one.
    open_ = false;
    return *this;
}

// A contour in progress here is closed first. Open contours of the other path stay open, but can't
// be extended afterwards.
Path& Path::append(const Path& other) {
    close();
    verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
    open_ = false;
    return *this;
}

// Moving the control points is enough, because an affine map of a Bézier curve is the curve of the
// mapped points.
Path Path::transformed(const Affine& t) const {
    Path out = *this;
    for (Point& p : out.points_)
        p = t.apply(p);
    return out;
}

}  // namespace hr::art
