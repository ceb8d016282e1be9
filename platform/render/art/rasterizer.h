#pragma once
// Turns closed polygons in device pixels into anti-aliased coverage, one pixel row at a time.
//
// Non-zero fills accumulate, for every pixel, the exact signed area each edge leaves to its right; a
// running sum along the row then gives the coverage, whatever the slope of the edges. Where contours
// overlap the sum is clamped to full, so overlaps join. Even-odd fills need the winding itself, so each
// row is sampled on kSubrows lines instead; along each line the covered spans are exact.

#include <algorithm>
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

    void renderNonZero(const RowSink& sink, Window window);
    // Adds the area an edge piece covers to its right in one row of the accumulation buffer.
    void accumulate(float* row, int columns, int left, float xTop, float xBottom, float height,
                    int direction);
    void touched(int low, int high) {
        *currentLow_ = std::min(*currentLow_, std::max(low, 0));
        *currentHigh_ = std::max(*currentHigh_, high);
    }
    void renderEvenOdd(const RowSink& sink, Window window);
    void addSpan(float from, float to, float weight);

    int width_, height_;
    std::vector<Edge> edges_;
    float spanLeft_ = 0, spanRight_ = 0;
    float shapeRight_ = 0;  // right end of the shape within the window, before culling
    std::vector<float> coverage_;

    // Non-zero: rows x (columns + 2) of area for the part of the window the shape covers, kept zeroed
    // between fills, and the cells each row was written to.
    std::vector<float> area_;
    std::vector<int> rowLow_, rowHigh_;
    int* currentLow_ = nullptr;
    int* currentHigh_ = nullptr;

    // Even-odd: the crossings of the current sample line, and per-pixel differences of coverage within
    // the current row, which a running sum turns into coverage.
    std::vector<Crossing> active_;
    std::vector<float> deltas_;
    int touchedLow_ = 0, touchedHigh_ = -1;
};

}  // namespace hr::art
