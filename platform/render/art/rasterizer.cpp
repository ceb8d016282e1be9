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
    from = std::clamp(from, spanLeft_, spanRight_);
    to = std::clamp(to, spanLeft_, spanRight_);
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
    render(rule, sink, {0, 0, width_, height_});
}

void Rasterizer::render(FillRule rule, const RowSink& sink, Window window) {
    window.left = std::clamp(window.left, 0, width_);
    window.right = std::clamp(window.right, window.left, width_);
    window.top = std::clamp(window.top, 0, height_);
    window.bottom = std::clamp(window.bottom, window.top, height_);
    if (edges_.empty() || window.left == window.right || window.top == window.bottom) return;
    spanLeft_ = static_cast<float>(window.left);
    spanRight_ = static_cast<float>(window.right);
    // Edges right of the window only end spans beyond it, so they can go (a shape wholly beside the
    // window, such as a copy drawn one tile over, goes altogether). Edges left of it only count towards
    // the winding, so they can stand upright just outside, where they stay cheap.
    auto lowestX = [](const Edge& e) { return std::min(e.x0, e.x0 + (e.y1 - e.y0) * e.slope); };
    auto highestX = [](const Edge& e) { return std::max(e.x0, e.x0 + (e.y1 - e.y0) * e.slope); };
    std::erase_if(edges_, [&](const Edge& e) { return lowestX(e) >= spanRight_; });
    for (Edge& e : edges_) {
        if (highestX(e) <= spanLeft_) {
            e.x0 = spanLeft_ - 1;
            e.slope = 0;
        }
    }
    if (edges_.empty()) return;
    std::sort(edges_.begin(), edges_.end(), [](const Edge& x, const Edge& y) { return x.y0 < y.y0; });
    float top = edges_.front().y0, bottom = top;
    for (const Edge& e : edges_)
        bottom = std::max(bottom, e.y1);
    int firstRow = std::max(window.top, static_cast<int>(std::floor(top)));
    int endRow = std::min(window.bottom, static_cast<int>(std::ceil(bottom)));

    // Edges wholly above the window never become active.
    std::size_t next = 0;
    active_.clear();
    constexpr float weight = 1.0f / kSubrows;
    for (int y = firstRow; y < endRow; ++y) {
        touchedLow_ = window.right;
        touchedHigh_ = -1;
        for (int s = 0; s < kSubrows; ++s) {
            float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
            std::erase_if(active_, [&](const Crossing& c) {
                return edges_[static_cast<std::size_t>(c.edge)].y1 <= sy;
            });
            for (Crossing& c : active_) {
                const Edge& e = edges_[static_cast<std::size_t>(c.edge)];
                c.x = e.x0 + (sy - e.y0) * e.slope;
            }
            while (next < edges_.size() && edges_[next].y0 <= sy) {
                const Edge& e = edges_[next];
                if (e.y1 > sy) active_.push_back({e.x0 + (sy - e.y0) * e.slope, static_cast<int>(next)});
                ++next;
            }
            if (active_.empty()) continue;
            // When only vertical edges cross the whole row, every sample line sees the same spans: one
            // line with the full weight does (the walls and windows of buildings are all like this).
            float lineWeight = weight;
            bool lastLine = false;
            if (s == 0) {
                float lastSample = static_cast<float>(y) + 1 - 0.5f * weight;
                bool same = next >= edges_.size() || edges_[next].y0 > lastSample;
                for (std::size_t i = 0; same && i < active_.size(); ++i) {
                    const Edge& e = edges_[static_cast<std::size_t>(active_[i].edge)];
                    same = e.slope == 0 && e.y1 > lastSample;
                }
                if (same) {
                    lineWeight = 1;
                    lastLine = true;
                }
            }
            for (std::size_t i = 1; i < active_.size(); ++i) {
                Crossing c = active_[i];
                std::size_t j = i;
                while (j > 0 && active_[j - 1].x > c.x) {
                    active_[j] = active_[j - 1];
                    --j;
                }
                active_[j] = c;
            }
            int winding = 0;
            float spanStart = 0;
            for (const Crossing& c : active_) {
                bool wasInside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                winding += edges_[static_cast<std::size_t>(c.edge)].direction;
                bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (inside && !wasInside) spanStart = c.x;
                if (!inside && wasInside) addSpan(spanStart, c.x, lineWeight);
            }
            // Still inside after the last crossing: the closing edges lay beyond the window and are gone.
            if (rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0)
                addSpan(spanStart, spanRight_, lineWeight);
            if (lastLine) break;
        }
        if (touchedHigh_ < touchedLow_) continue;
        int x0 = touchedLow_, x1 = std::min(window.right, touchedHigh_);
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
