/*
 * Turns a paint description into premultiplied colours at device pixels. The factories store the
 * geometry and, for gradients, bake the stops into a shared lookup table. sampler() then combines
 * a paint with the inverse of the drawing transform, so that at() and row() can go from a device
 * point straight to a colour. The sampler holds plain pointers into the paint's table and pattern,
 * so the paint or a copy sharing them must outlive it.
 */
#include "platform/render/art/paint.h"

#include <algorithm>
#include <cmath>

namespace hr::art {

namespace {

// Alpha alone is clamped to 0..1; the colour channels are scaled as given. {1, 0.5, 0, 0.5}
// becomes {0.5, 0.25, 0, 0.5}.
Color premultiplied(Color c) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a};
}

// Interpolating premultiplied colours keeps a fade to transparent from picking up the transparent
// stop's colour (a red-to-clear ramp must not turn grey at its edge).
std::shared_ptr<const std::array<Color, kRampSize>> makeRamp(std::vector<ColorStop> stops) {
    auto ramp = std::make_shared<std::array<Color, kRampSize>>();
    // With no stops at all, one transparent stop keeps front() and back() valid below.
    if (stops.empty()) stops.push_back({0, Color::transparent()});
    // Stable sorting keeps stops that share an offset in the order given, which decides the colour
    // on either side of a hard edge.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const ColorStop& x, const ColorStop& y) { return x.offset < y.offset; });
    for (std::size_t i = 0; i < kRampSize; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(kRampSize - 1);
        Color c;
        if (t <= stops.front().offset) {
            c = premultiplied(stops.front().color);
        } else if (t >= stops.back().offset) {
            c = premultiplied(stops.back().color);
        } else {
            std::size_t k = 1;
            // The scan stays in range because t is below the last offset here. With stops at 0,
            // 0.5 and 1, t = 0.7 stops at k = 2 and gives u = 0.4.
            while (stops[k].offset < t)
                ++k;
            const ColorStop& lo = stops[k - 1];
            const ColorStop& hi = stops[k];
            float span = hi.offset - lo.offset;
            float u = span > 0 ? (t - lo.offset) / span : 1.0f;
            c = Color::mix(premultiplied(lo.color), premultiplied(hi.color), u);
        }
        (*ramp)[i] = c;
    }
    return ramp;
}

const Color& rampAt(const std::array<Color, kRampSize>& ramp, float t) {
    // Adding a half rounds to the nearest entry: t = 0.5 gives entry 512, and t = 1 gives 1023.5,
    // cut down to the last entry, 1023.
    float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(kRampSize - 1) + 0.5f;
    return ramp[static_cast<std::size_t>(f)];
}

}  // namespace

Paint Paint::linear(Point from, Point to, std::vector<ColorStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.from_ = from;
    p.to_ = to;
    p.ramp_ = makeRamp(std::move(stops));
    return p;
}

Paint Paint::radial(Point centre, float radius, std::vector<ColorStop> stops) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.from_ = centre;
    p.radius_ = radius;
    p.ramp_ = makeRamp(std::move(stops));
    return p;
}

Paint Paint::pattern(Pattern pattern) {
    Paint p;
    p.kind_ = Kind::Pattern;
    p.pattern_ = std::make_shared<const Pattern>(std::move(pattern));
    return p;
}

PaintSampler Paint::sampler(const Affine& transform) const {
    PaintSampler s;
    s.kind_ = kind_;
    s.toUser_ = transform.inverse();
    s.ramp_ = ramp_.get();
    s.pattern_ = pattern_.get();
    switch (kind_) {
        case Kind::Solid:
            s.solid_ = premultiplied(color_);
            break;
        case Kind::Linear: {
            // t(user) = (u - from) . dir / |dir|^2, and u is affine in the device point.
            Point dir = to_ - from_;
            float len2 = dir.dot(dir);
            // When both ends coincide, dir is zero, so all three coefficients become 0 and the
            // whole plane takes the first entry of the ramp.
            if (len2 <= 0) len2 = 1;
            const Affine& m = s.toUser_;
            // Under the identity, a gradient from (10, 0) to (30, 0) has gx = 20 / 400 = 0.05 and
            // g0 = -0.5, so x = 20 gives t = 0.5.
            s.gx_ = (m.a * dir.x + m.b * dir.y) / len2;
            s.gy_ = (m.c * dir.x + m.d * dir.y) / len2;
            s.g0_ = ((m.e - from_.x) * dir.x + (m.f - from_.y) * dir.y) / len2;
            break;
        }
        case Kind::Radial:
            s.centre_ = from_;
            // A radius of zero or less makes each distance count as 0, which paints the ramp's
            // first colour everywhere.
            s.inverseRadius_ = radius_ > 0 ? 1.0f / radius_ : 0.0f;
            break;
        case Kind::Pattern:
            break;
    }
    return s;
}

Color PaintSampler::at(float x, float y) const {
    switch (kind_) {
        case Paint::Kind::Solid:
            return solid_;
        case Paint::Kind::Linear:
            return rampAt(*ramp_, gx_ * x + gy_ * y + g0_);
        case Paint::Kind::Radial: {
            // The distance is measured in drawing units, so a transform that stretches one axis
            // turns the rings into ellipses on screen.
            Point u = toUser_.apply({x, y});
            float dx = u.x - centre_.x, dy = u.y - centre_.y;
            return rampAt(*ramp_, std::sqrt(dx * dx + dy * dy) * inverseRadius_);
        }
        case Paint::Kind::Pattern:
            return premultiplied((*pattern_)(toUser_.apply({x, y})));
    }
    return solid_;
}

void PaintSampler::row(int x0, float y, const float* coverage, int count, Color* out) const {
    auto centre = [x0](int i) { return static_cast<float>(x0 + i) + 0.5f; };
    switch (kind_) {
        case Paint::Kind::Solid:
            // Coverage is not consulted here or for a linear paint; all count entries are written.
            std::fill(out, out + count, solid_);
            return;
        case Paint::Kind::Linear:
            for (int i = 0; i < count; ++i)
                out[i] = rampAt(*ramp_, gx_ * centre(i) + gy_ * y + g0_);
            return;
        case Paint::Kind::Radial:
        case Paint::Kind::Pattern:
            for (int i = 0; i < count; ++i) {
                // Skipping bare pixels saves a square root or a pattern call, but leaves old
                // values in out, so the caller must weigh the colours by the same coverage.
                if (coverage[i] > 0.0f) out[i] = at(centre(i), y);
            }
            return;
    }
}

}  // namespace hr::art
