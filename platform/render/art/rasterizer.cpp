#include "platform/render/art/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace hr::art {

Rasterizer::Rasterizer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      coverage_(static_cast<std::size_t>(width_) + 1, 0.0f),
      deltas_(static_cast<std::size_t>(width_) + 2, 0.0f) {}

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
    shapeRight_ = spanLeft_;
    for (const Edge& e : edges_)
        shapeRight_ = std::max(shapeRight_, std::min(highestX(e), spanRight_));
    std::erase_if(edges_, [&](const Edge& e) { return lowestX(e) >= spanRight_; });
    for (Edge& e : edges_) {
        if (highestX(e) <= spanLeft_) {
            e.x0 = spanLeft_ - 1;
            e.slope = 0;
        }
    }
    if (edges_.empty()) return;
    if (rule == FillRule::NonZero) {
        renderNonZero(sink, window);
    } else {
        renderEvenOdd(sink, window);
    }
}

void Rasterizer::accumulate(float* row, int columns, int left, float xTop, float xBottom, float height,
                            int direction) {
    float d = height * static_cast<float>(direction);
    int limit = columns + 2;
    auto add = [&](int x, float v) {
        int i = x - left;
        if (i >= 0 && i < limit) row[i] += v;
    };
    float x0 = std::min(xTop, xBottom), x1 = std::max(xTop, xBottom);
    int x0i = floorToInt(x0);
    float x0floor = static_cast<float>(x0i);
    int x1i = ceilToInt(x1);
    touched(x0i - left, std::min(x1i + 1 - left, limit));
    if (x1i <= x0i + 1) {
        // Within one pixel: it is covered right of the piece's mean x, and the rest carries on.
        float middle = 0.5f * (xTop + xBottom) - x0floor;
        add(x0i, d - d * middle);
        add(x0i + 1, d * middle);
        return;
    }
    // Across several pixels: the area grows as a triangle, then by a steady amount per pixel.
    float s = 1.0f / (x1 - x0);
    float x0f = x0 - x0floor;
    float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
    float x1f = x1 - static_cast<float>(x1i) + 1;
    float am = 0.5f * s * x1f * x1f;
    add(x0i, d * a0);
    if (x1i == x0i + 2) {
        add(x0i + 1, d * (1 - a0 - am));
    } else {
        float a1 = s * (1.5f - x0f);
        add(x0i + 1, d * (a1 - a0));
        for (int x = x0i + 2; x < x1i - 1; ++x)
            add(x, d * s);
        float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
        add(x1i - 1, d * (1 - a2 - am));
    }
    add(x1i, d * am);
}

void Rasterizer::renderNonZero(const RowSink& sink, Window window) {
    float top = edges_.front().y0, bottom = edges_.front().y1;
    for (const Edge& e : edges_) {
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
    }
    int firstRow = std::max(window.top, static_cast<int>(std::floor(top)));
    int endRow = std::min(window.bottom, static_cast<int>(std::ceil(bottom)));
    int left = window.left;
    int columns = std::min(window.right, static_cast<int>(std::ceil(shapeRight_)) + 1) - left;
    if (endRow <= firstRow || columns <= 0) return;
    std::size_t stride = static_cast<std::size_t>(columns) + 2;
    std::size_t rows = static_cast<std::size_t>(endRow - firstRow);
    // The buffer is kept zeroed between fills: each row clears what it touched once it is read.
    if (area_.size() < stride * rows) area_.resize(stride * rows, 0.0f);
    rowLow_.assign(rows, static_cast<int>(stride));
    rowHigh_.assign(rows, 0);
    const float leftEdge = spanLeft_;
    for (const Edge& e : edges_) {
        float y0 = std::max(e.y0, static_cast<float>(firstRow)),
              y1 = std::min(e.y1, static_cast<float>(endRow));
        if (y1 <= y0) continue;
        auto xAt = [&](float y) { return e.x0 + (y - e.y0) * e.slope; };
        for (int y = floorToInt(y0); static_cast<float>(y) < y1; ++y) {
            float a = std::max(y0, static_cast<float>(y)), b = std::min(y1, static_cast<float>(y + 1));
            if (b <= a) continue;
            std::size_t r = static_cast<std::size_t>(y - firstRow);
            float* row = area_.data() + r * stride;
            currentLow_ = &rowLow_[r];
            currentHigh_ = &rowHigh_[r];
            float xa = xAt(a), xb = xAt(b);
            // Left of the window an edge only adds to everything right of it: it may as well stand at
            // the window's left edge. A piece crossing that edge is split there.
            if (xa < leftEdge || xb < leftEdge) {
                if (xa <= leftEdge && xb <= leftEdge) {
                    accumulate(row, columns, left, leftEdge, leftEdge, b - a, e.direction);
                    continue;
                }
                float yc = e.slope != 0 ? e.y0 + (leftEdge - e.x0) / e.slope : a;
                yc = std::clamp(yc, a, b);
                if (xa < leftEdge) {
                    accumulate(row, columns, left, leftEdge, leftEdge, yc - a, e.direction);
                    accumulate(row, columns, left, leftEdge, xb, b - yc, e.direction);
                } else {
                    accumulate(row, columns, left, xa, leftEdge, yc - a, e.direction);
                    accumulate(row, columns, left, leftEdge, leftEdge, b - yc, e.direction);
                }
                continue;
            }
            accumulate(row, columns, left, xa, xb, b - a, e.direction);
        }
    }
    for (int y = firstRow; y < endRow; ++y) {
        std::size_t r = static_cast<std::size_t>(y - firstRow);
        int low = rowLow_[r], high = std::min(rowHigh_[r], columns);
        if (low >= high) continue;
        float* row = area_.data() + r * stride;
        float sum = 0;
        int x0 = left + columns, x1 = left;
        for (int i = low; i < high; ++i) {
            sum += row[i];
            float c = std::min(std::abs(sum), 1.0f);
            coverage_[static_cast<std::size_t>(left + i)] = c;
            if (c > 1e-4f) {
                x0 = std::min(x0, left + i);
                x1 = left + i + 1;
            }
        }
        // Past the last edge the coverage stays as it is to the end of the shape.
        float rest = std::min(std::abs(sum), 1.0f);
        if (rest > 1e-4f) {
            for (int i = high; i < columns; ++i)
                coverage_[static_cast<std::size_t>(left + i)] = rest;
            x0 = std::min(x0, left + high);
            x1 = left + columns;
        }
        std::fill(row + low, row + std::min(rowHigh_[r], static_cast<int>(stride)), 0.0f);
        if (x0 < x1) sink(y, x0, x1, coverage_.data());
    }
}

void Rasterizer::renderEvenOdd(const RowSink& sink, Window window) {
    const FillRule rule = FillRule::EvenOdd;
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
