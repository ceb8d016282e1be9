#include "platform/render/art/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace hr::art {

Rasterizer::Rasterizer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      deltas_(static_cast<std::size_t>(width_) + 2, 0.0f),
      coverage_(static_cast<std::size_t>(width_) + 1, 0.0f) {}

void Rasterizer::addEdge(Point from, Point to) {
    if (from.y == to.y || !std::isfinite(from.x + from.y + to.x + to.y)) return;
    int direction = 1;
    if (from.y > to.y) {
        std::swap(from, to);
        direction = -1;
    }
    edges_.push_back({from.x, from.y, to.y, (to.x - from.x) / (to.y - from.y), direction});
}

void Rasterizer::addPolygon(std::span<const Point> points) {
    if (points.size() < 3) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        addEdge(points[i], points[i + 1]);
    addEdge(points.back(), points.front());
}

void Rasterizer::addSpan(float from, float to, float weight) {
    float right = static_cast<float>(width_);
    from = std::clamp(from, 0.0f, right);
    to = std::clamp(to, 0.0f, right);
    if (to <= from) return;
    int a = static_cast<int>(from), b = static_cast<int>(to);
    if (a == b) {
        float w = (to - from) * weight;
        deltas_[static_cast<std::size_t>(a)] += w;
        deltas_[static_cast<std::size_t>(a) + 1] -= w;
    } else {
        float headCover = static_cast<float>(a + 1) - from;
        float tailCover = to - static_cast<float>(b);
        deltas_[static_cast<std::size_t>(a)] += headCover * weight;
        deltas_[static_cast<std::size_t>(a) + 1] += (1 - headCover) * weight;
        deltas_[static_cast<std::size_t>(b)] += (tailCover - 1) * weight;
        deltas_[static_cast<std::size_t>(b) + 1] -= tailCover * weight;
    }
    touchedLow_ = std::min(touchedLow_, a);
    touchedHigh_ = std::max(touchedHigh_, b + 1);
}

void Rasterizer::render(FillRule rule, const RowSink& sink) {
    if (edges_.empty() || width_ == 0 || height_ == 0) return;
    std::sort(edges_.begin(), edges_.end(), [](const Edge& x, const Edge& y) { return x.y0 < y.y0; });
    float top = edges_.front().y0, bottom = top;
    for (const Edge& e : edges_)
        bottom = std::max(bottom, e.y1);
    int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    int endRow = std::min(height_, static_cast<int>(std::ceil(bottom)));

    // Edges wholly above the canvas never become active.
    std::size_t next = 0;
    active_.clear();
    constexpr float weight = 1.0f / kSubrows;
    for (int y = firstRow; y < endRow; ++y) {
        touchedLow_ = width_;
        touchedHigh_ = -1;
        for (int s = 0; s < kSubrows; ++s) {
            float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
            std::erase_if(active_, [&](int i) { return edges_[static_cast<std::size_t>(i)].y1 <= sy; });
            while (next < edges_.size() && edges_[next].y0 <= sy) {
                if (edges_[next].y1 > sy) active_.push_back(static_cast<int>(next));
                ++next;
            }
            if (active_.empty()) continue;
            crossings_.clear();
            for (int i : active_) {
                const Edge& e = edges_[static_cast<std::size_t>(i)];
                crossings_.push_back({e.x0 + (sy - e.y0) * e.slope, e.direction});
            }
            std::sort(crossings_.begin(), crossings_.end(),
                      [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
            int winding = 0;
            float spanStart = 0;
            for (const Crossing& c : crossings_) {
                bool wasInside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                winding += c.direction;
                bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (inside && !wasInside) spanStart = c.x;
                if (!inside && wasInside) addSpan(spanStart, c.x, weight);
            }
        }
        if (touchedHigh_ < touchedLow_) continue;
        int x0 = touchedLow_, x1 = std::min(width_, touchedHigh_);
        float sum = 0;
        for (int x = x0; x < x1; ++x) {
            sum += deltas_[static_cast<std::size_t>(x)];
            coverage_[static_cast<std::size_t>(x)] = std::clamp(sum, 0.0f, 1.0f);
        }
        std::fill(deltas_.begin() + x0, deltas_.begin() + touchedHigh_ + 1, 0.0f);
        sink(y, x0, x1, coverage_.data());
    }
}

}  // namespace hr::art
