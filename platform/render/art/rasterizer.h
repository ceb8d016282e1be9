#pragma once
// Turns closed polygons in device pixels into anti-aliased coverage, one pixel row at a time. Each row
// is sampled on kSubrows horizontal lines; along each line the covered spans are exact, so coverage is
// exact horizontally and 1/kSubrows-accurate vertically.

#include <functional>
#include <span>
#include <vector>

#include "platform/render/art/geometry.h"

namespace hr::art {

enum class FillRule {
    NonZero,  // union of all contours drawn the same way round; opposite contours cut holes
    EvenOdd,  // every overlap toggles inside and outside
};

class Rasterizer {
  public:
    static constexpr int kSubrows = 16;

    // Receives the coverage (0..1) of pixels x0..x1-1 of row y; coverage[x] is indexed by x itself.
    using RowSink = std::function<void(int y, int x0, int x1, const float* coverage)>;

    Rasterizer(int width, int height);

    void clear() { edges_.clear(); }
    void addEdge(Point from, Point to);
    // Closed: the last point joins the first.
    void addPolygon(std::span<const Point> points);
    bool empty() const { return edges_.empty(); }

    // Only pixels inside the window [left, right) x [top, bottom) reach the sink.
    struct Window {
        int left, top, right, bottom;
    };
    void render(FillRule rule, const RowSink& sink);
    void render(FillRule rule, const RowSink& sink, Window window);

  private:
    struct Edge {
        float x0, y0, y1, slope;
        int direction;
    };
    // An edge crossing the current sample line; the list stays sorted by x from line to line, which
    // costs little because crossings rarely swap places.
    struct Crossing {
        float x;
        int edge;
    };

    void addSpan(float from, float to, float weight);

    int width_, height_;
    float spanLeft_ = 0, spanRight_ = 0;
    std::vector<Edge> edges_;
    std::vector<Crossing> active_;
    // Per-pixel differences of coverage within the current row; a running sum turns them into coverage.
    std::vector<float> deltas_;
    std::vector<float> coverage_;
    int touchedLow_ = 0, touchedHigh_ = -1;
};

}  // namespace hr::art
