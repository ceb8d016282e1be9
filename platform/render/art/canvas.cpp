/*
 * Draws paths and images into a bitmap, with one blend routine for every drawn pixel. A path is
 * flattened to device-space polylines, these enter the shared rasterizer as polygons, and the
 * coverage it reports is weighted by opacity and clip before each pixel is mixed in. Every fill,
 * stroke or clip clears the rasterizer first, so no shape carries over to the next. Images bypass
 * the rasterizer and instead map device pixels back to the source. Transform, opacity and clip
 * live in one state and affect only what is drawn after they change.
 */
#include "platform/render/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace hr::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far, in device pixels, a flattened curve may stray from the true one.
constexpr float kCurveTolerance = 0.05f;

struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

// Cutting a curve into n equal steps divides its deviation by n squared, so n is the root of
// deviation over tolerance. A quadratic with second difference 16 strays 16 * 0.25 = 4 pixels; 4 /
// 0.05 = 80, whose root rounds up to 9. A straight curve gives 0, raised to 1 so that its end
// point is still emitted.
int curveSegments(float secondDifference, float factor) {
    float n = std::ceil(std::sqrt(secondDifference * factor / kCurveTolerance));
    return std::clamp(static_cast<int>(n), 1, 200);
}

// The path in device pixels, curves replaced by line segments.
std::vector<Polyline> flatten(const Path& path, const Affine& transform) {
    std::vector<Polyline> out;
    const auto& pts = path.points();
    // k walks the point list in step with the verbs: Move and Line take one point, Quad two, Cubic
    // three, Close none.
    std::size_t k = 0;
    auto current = [&]() -> Polyline& {
        // Serves a path that draws before any Move. Each caller goes on to add a point, so no
        // polyline leaves flatten empty.
        if (out.empty()) out.push_back({});
        return out.back();
    };
    for (Path::Verb verb : path.verbs()) {
        switch (verb) {
            case Path::Verb::Move:
                out.push_back({{transform.apply(pts[k++])}, false});
                break;
            case Path::Verb::Line:
                current().points.push_back(transform.apply(pts[k++]));
                break;
            case Path::Verb::Quad: {
                // p0 has to be a copy, because the push_back calls below may reallocate the
                // points.
                Point p0 = current().points.empty() ? transform.apply(pts[k]) : current().points.back();
                Point p1 = transform.apply(pts[k]), p2 = transform.apply(pts[k + 1]);
                k += 2;
                int n = curveSegments((p0 - p1 * 2 + p2).length(), 0.25f);
                for (int i = 1; i <= n; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
                    current().points.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
                }
                break;
            }
            case Path::Verb::Cubic: {
                Point p0 = current().points.empty() ? transform.apply(pts[k]) : current().points.back();
                Point p1 = transform.apply(pts[k]), p2 = transform.apply(pts[k + 1]),
                      p3 = transform.apply(pts[k + 2]);
                k += 3;
                // A cubic's second derivative is at most 6 times the larger of these differences;
                // an eighth of that gives the factor 0.75.
                float dd = std::max((p0 - p1 * 2 + p2).length(), (p1 - p2 * 2 + p3).length());
                int n = curveSegments(dd, 0.75f);
                for (int i = 1; i <= n; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
                    current().points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) +
                                               p2 * (3 * u * t * t) + p3 * (t * t * t));
                }
                break;
            }
            case Path::Verb::Close:
                if (!out.empty()) out.back().closed = true;
                break;
        }
    }
    return out;
}

// Shoelace sum. With y downwards a positive result means clockwise on screen: (0,0), (1,0), (1,1),
// (0,1) gives 1.
float signedArea(std::span<const Point> p) {
    float sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        sum += p[i].cross(p[(i + 1) % p.size()]);
    return sum / 2;
}

// Every piece of a stroke is added with negative signed area, so under the non-zero rule the pieces
// form one union and overlapping joints are not painted twice.
void addNegative(Rasterizer& r, std::vector<Point>& poly) {
    if (signedArea(poly) > 0) std::reverse(poly.begin(), poly.end());
    r.addPolygon(poly);
}

void addDisc(Rasterizer& r, Point c, float radius, std::vector<Point>& scratch) {
    // step is half the angle of a chord that strays 0.1 pixel from the circle, so pi / step chords
    // go round: radius 20 gives acos(0.995), about 0.1, and 32 chords.
    float step = radius > 0.2f ? std::acos(std::max(-1.0f, 1 - 0.1f / radius)) : kPi / 4;
    int n = std::clamp(static_cast<int>(std::ceil(kPi / step)), 8, 256);
    scratch.clear();
    for (int i = 0; i < n; ++i) {
        // Negative angles give the disc the same negative area as the other stroke pieces, so it
        // can skip addNegative.
        float t = -2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        scratch.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
    r.addPolygon(scratch);
}

}  // namespace

// Both get the same size, because the rasterizer's spans index the image and the clip mask
// directly.
Canvas::Canvas(int width, int height) : image_(width, height), rasterizer_(width, height) {}

Image Canvas::takeImage() {
    Image out = std::move(image_);
    // A move leaves plain integers such as the width as they were, so the image is reset to match
    // its surrendered pixels, and the rasterizer shrinks with it.
    image_ = Image();
    rasterizer_ = Rasterizer(0, 0);
    return out;
}

void Canvas::clear(Color color) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    Pixel p{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    for (std::size_t i = 0; i + 3 < image_.rgba.size(); i += 4) {
        image_.rgba[i] = p.r;
        image_.rgba[i + 1] = p.g;
        image_.rgba[i + 2] = p.b;
        image_.rgba[i + 3] = p.a;
    }
}

void Canvas::save() {
    saved_.push_back(state_);
}

void Canvas::restore() {
    if (saved_.empty()) return;
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

// Multiplying on the right applies the new step before the existing transform: translate(10, 0)
// after scale(2, 2) moves drawing by 20 device pixels. scale and rotate work the same way.
void Canvas::translate(float x, float y) {
    state_.transform = state_.transform * Affine::translation(x, y);
}
void Canvas::scale(float sx, float sy) {
    state_.transform = state_.transform * Affine::scaling(sx, sy);
}
void Canvas::rotate(float degrees) {
    state_.transform = state_.transform * Affine::rotation(degrees);
}
void Canvas::setTransform(const Affine& transform) {
    state_.transform = transform;
}
void Canvas::setOpacity(float opacity) {
    state_.opacity = std::clamp(opacity, 0.0f, 1.0f);
}

void Canvas::rasterizeFill(const Path& path) {
    rasterizer_.clear();
    for (const Polyline& line : flatten(path, state_.transform))
        rasterizer_.addPolygon(line.points);
}

void Canvas::rasterizeStroke(const Path& path, float width) {
    rasterizer_.clear();
    // One width serves all directions, even under uneven scaling: width 3 under scale(2, 8) has
    // mean scale 4, so half is 6.
    float half = width * state_.transform.meanScale() / 2;
    // Written this way round to catch NaN too; with the rasterizer already cleared, nothing gets
    // painted.
    if (!(half > 0)) return;
    std::vector<Point> piece, scratch;
    for (Polyline& line : flatten(path, state_.transform)) {
        std::vector<Point>& p = line.points;
        // normal() divides by the segment length, so neighbours closer than 0.001 pixel must go,
        // as must a closing point that repeats the first.
        p.erase(std::unique(p.begin(), p.end(), [](Point a, Point b) { return (a - b).length() < 1e-3f; }),
                p.end());
        if (line.closed && p.size() > 1 && (p.front() - p.back()).length() < 1e-3f) p.pop_back();
        if (p.size() == 1) {
            addDisc(rasterizer_, p[0], half, scratch);
            continue;
        }
        // A closed line has one more segment, from the last point back to the first. The
        // subtraction relies on flatten giving at least one point.
        std::size_t segments = line.closed ? p.size() : p.size() - 1;
        auto normal = [&](std::size_t i) {
            Point d = p[(i + 1) % p.size()] - p[i];
            float len = d.length();
            return Point{-d.y / len * half, d.x / len * half};
        };
        for (std::size_t i = 0; i < segments; ++i) {
            Point a = p[i], b = p[(i + 1) % p.size()], n = normal(i);
            piece = {a + n, b + n, b - n, a - n};
            addNegative(rasterizer_, piece);
        }
        for (std::size_t i = 0; i < p.size(); ++i) {
            bool end = !line.closed && (i == 0 || i + 1 == p.size());
            if (end) {
                // Discs at the two open ends make round caps.
                addDisc(rasterizer_, p[i], half, scratch);
                continue;
            }
            Point before = normal((i + p.size() - 1) % p.size()), after = normal(i);
            // A gentle bend only leaves a sliver between the two segments; a wedge closes it as well as
            // a disc would, at a fraction of the edges.
            if (before.dot(after) > half * half * 0.9f) {
                // Both normals have length half, so the test above compares the cosine of the turn
                // with 0.9, a bend of about 26 degrees. One wedge fills the outer side of the
                // bend; adding its mirror image saves finding out which side that is.
                piece = {p[i], p[i] + before, p[i] + after};
                addNegative(rasterizer_, piece);
                piece = {p[i], p[i] - before, p[i] - after};
                addNegative(rasterizer_, piece);
            } else {
                addDisc(rasterizer_, p[i], half, scratch);
            }
        }
    }
}

// src must be premultiplied by its alpha, while the image stores straight alpha, hence the
// division by outA. At coverage 1, half-transparent red (0.5, 0, 0, 0.5) over opaque white gives
// sa 0.5, keep 0.5 and outA 1, so red 255 and green 128. x and y are not checked here; callers
// must stay inside the image.
void Canvas::blendPixel(int x, int y, const Color& src, float coverage) {
    float sa = src.a * coverage;
    if (sa <= 0.0f) return;
    uint8_t* px = image_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                                   static_cast<std::size_t>(x)) *
                                      4;
    float da = px[3] * (1.0f / 255.0f);
    float keep = da * (1 - sa);
    float outA = sa + keep;
    if (outA <= 0.0f) return;
    float inv = 1.0f / outA;
    auto channel = [&](float s, uint8_t d) {
        float v = (s * coverage * 255.0f + static_cast<float>(d) * keep) * inv + 0.5f;
        return static_cast<uint8_t>(std::min(v, 255.0f));
    };
    px[0] = channel(src.r, px[0]);
    px[1] = channel(src.g, px[1]);
    px[2] = channel(src.b, px[2]);
    px[3] = static_cast<uint8_t>(std::min(outA * 255.0f + 0.5f, 255.0f));
}

void Canvas::composite(FillRule rule, const Paint& paint) {
    if (rasterizer_.empty() || state_.opacity <= 0) return;
    PaintSampler sampler = paint.sampler(state_.transform);
    bool constant = sampler.constant();
    Color solid = sampler.at(0, 0);
    const float* clip = state_.clip ? state_.clip->data() : nullptr;
    float opacity = state_.opacity;
    int w = image_.width;
    rasterizer_.render(rule, [&](int y, int x0, int x1, const float* coverage) {
        const float* clipRow =
            clip ? clip + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) : nullptr;
        for (int x = x0; x < x1; ++x) {
            // coverage is indexed by device x, not counted from x0. Opacity and clip act by
            // scaling it.
            float c = coverage[x] * opacity;
            if (clipRow) c *= clipRow[x];
            if (c <= 0.0f) continue;
            if (constant) {
                blendPixel(x, y, solid, c);
            } else {
                blendPixel(x, y, sampler.at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), c);
            }
        }
    });
}

void Canvas::fill(const Path& path, const Paint& paint, FillRule rule) {
    rasterizeFill(path);
    composite(rule, paint);
}

void Canvas::stroke(const Path& path, float width, const Paint& paint) {
    rasterizeStroke(path, width);
    composite(FillRule::NonZero, paint);
}

void Canvas::clip(const Path& path, FillRule rule) {
    // A fresh mask rather than an edit of the current one, which saved states may still share. It
    // starts at 0, so pixels that no span reaches are clipped out.
    auto mask = std::make_shared<std::vector<float>>(image_.rgba.size() / 4, 0.0f);
    const std::vector<float>* previous = state_.clip.get();
    int w = image_.width;
    rasterizeFill(path);
    rasterizer_.render(rule, [&](int y, int x0, int x1, const float* coverage) {
        std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = x0; x < x1; ++x) {
            // Nested clips multiply: coverage 0.5 where the previous mask holds 0.5 leaves 0.25.
            std::size_t i = row + static_cast<std::size_t>(x);
            (*mask)[i] = coverage[x] * (previous ? (*previous)[i] : 1.0f);
        }
    });
    state_.clip = std::move(mask);
}

void Canvas::drawImage(const Image& source, Point topLeft, float scale) {
    if (source.empty() || !(scale > 0) || state_.opacity <= 0) return;
    Affine toDevice =
        state_.transform * Affine::translation(topLeft.x, topLeft.y) * Affine::scaling(scale, scale);
    Affine toSource = toDevice.inverse();
    float sw = static_cast<float>(source.width), sh = static_cast<float>(source.height);
    Point corners[4] = {toDevice.apply({0, 0}), toDevice.apply({sw, 0}), toDevice.apply({0, sh}),
                        toDevice.apply({sw, sh})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    // The transform may turn the rectangle, so its device bounds need all four corners.
    for (const Point& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX))),
        x1 = std::min(width(), static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY))),
        y1 = std::min(height(), static_cast<int>(std::ceil(maxY)));
    // Source pixels under one device pixel, along each axis.
    float footX = std::abs(toSource.a) + std::abs(toSource.c);
    float footY = std::abs(toSource.b) + std::abs(toSource.d);
    auto texel = [&](int x, int y) -> Color {
        if (x < 0 || y < 0 || x >= source.width || y >= source.height) return Color::transparent();
        Pixel p = source.pixel(x, y);
        float a = p.a / 255.0f;
        // Premultiplied, so transparent texels add no colour when averaged, and because blendPixel
        // expects it.
        return {p.r / 255.0f * a, p.g / 255.0f * a, p.b / 255.0f * a, a};
    };
    const float* clip = state_.clip ? state_.clip->data() : nullptr;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Point u = toSource.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (u.x < 0 || u.y < 0 || u.x >= sw || u.y >= sh) continue;
            Color sum;
            if (footX <= 1 && footY <= 1) {
                // Texel centres lie at half coordinates, hence the shift before flooring. Drawn at
                // twice the size, device pixel 0 maps to 0.25, so fx is -0.25, ix is -1 and tx is
                // 0.75: three parts texel 0 to one part transparent surround.
                float fx = u.x - 0.5f, fy = u.y - 0.5f;
                int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                Color top = Color::mix(texel(ix, iy), texel(ix + 1, iy), tx);
                Color bottom = Color::mix(texel(ix, iy + 1), texel(ix + 1, iy + 1), tx);
                sum = Color::mix(top, bottom, ty);
            } else {
                // Shrinking averages the whole texels under the pixel, at least one per axis so
                // that n never divides by zero. At scale 0.5, device pixel 0 maps to 1.0 with a
                // footprint of 2, which takes texels 0 and 1.
                int ax = static_cast<int>(u.x - footX / 2),
                    bx = std::max(ax + 1, static_cast<int>(u.x + footX / 2));
                int ay = static_cast<int>(u.y - footY / 2),
                    by = std::max(ay + 1, static_cast<int>(u.y + footY / 2));
                sum = {0, 0, 0, 0};
                for (int sy = ay; sy < by; ++sy) {
                    for (int sx = ax; sx < bx; ++sx) {
                        Color t = texel(sx, sy);
                        sum = {sum.r + t.r, sum.g + t.g, sum.b + t.b, sum.a + t.a};
                    }
                }
                // Texels outside the source add nothing but still count in the divisor, so the
                // picture's edges fade.
                float n = 1.0f / static_cast<float>((bx - ax) * (by - ay));
                sum = {sum.r * n, sum.g * n, sum.b * n, sum.a * n};
            }
            float c = state_.opacity;
            if (clip)
                c *= clip[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                          static_cast<std::size_t>(x)];
            blendPixel(x, y, sum, c);
        }
    }
}

}  // namespace hr::art
