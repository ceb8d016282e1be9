#pragma once
// A shape to fill or stroke: contours of lines and Bézier curves in drawing units (pixels unless the
// raster transform says otherwise). Angles are in degrees, 0 along +x, growing clockwise on screen.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/render/art/geometry.h"

namespace hr::art {

class Path {
  public:
    enum class Verb : uint8_t { Move, Line, Quad, Cubic, Close };

    Path& moveTo(Point p);
    // Starts a contour at p when none is open.
    Path& lineTo(Point p);
    Path& quadTo(Point control, Point p);
    Path& cubicTo(Point control1, Point control2, Point p);
    Path& close();

    // An elliptical arc from startDegrees to endDegrees, joined by a line to the open contour (or opening
    // one). It runs clockwise on screen when endDegrees > startDegrees.
    Path& arc(Point centre, float radiusX, float radiusY, float startDegrees, float endDegrees);
    Path& arc(Point centre, float radius, float startDegrees, float endDegrees) {
        return arc(centre, radius, radius, startDegrees, endDegrees);
    }

    // Closed contours of their own.
    Path& addPolygon(std::span<const Point> points);
    Path& addPolygon(std::initializer_list<Point> points) {
        return addPolygon(std::span(points.begin(), points.size()));
    }
    Path& addRect(float x, float y, float width, float height);
    // The radius is clamped to half the shorter side.
    Path& addRoundedRect(float x, float y, float width, float height, float radius);
    Path& addEllipse(Point centre, float radiusX, float radiusY);
    Path& addCircle(Point centre, float radius) { return addEllipse(centre, radius, radius); }
    // An open contour, for strokes.
    Path& addPolyline(std::span<const Point> points);
    Path& addPolyline(std::initializer_list<Point> points) {
        return addPolyline(std::span(points.begin(), points.size()));
    }
    Path& append(const Path& other);

    Path transformed(const Affine& transform) const;
    bool empty() const { return verbs_.empty(); }
    const std::vector<Verb>& verbs() const { return verbs_; }
    // Move and Line take one point, Quad two, Cubic three, Close none.
    const std::vector<Point>& points() const { return points_; }

  private:
    std::vector<Verb> verbs_;
    std::vector<Point> points_;
    bool open_ = false;
};

}  // namespace hr::art
