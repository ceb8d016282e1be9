/*
 * Draws shapes and bitmaps into a buffer of premultiplied RGBA8 pixels. fill() and stroke()
 * flatten a path into device-space polygons and load them into the shared rasterizer; composite()
 * then takes the coverage row by row, weighs it by opacity and clip, and blends the paint in.
 * clip() renders coverage the same way but stores it as a mask in the state, where later draws
 * find it. Alpha is divided out of the colours when bitmap() or takeBitmap() hands the picture
 * over.
 */
#include "platform/render/art/raster.h"

#include <algorithm>
#include <cmath>

namespace hr::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far, in device pixels, a flattened curve may stray from the true one.
constexpr float kCurveTolerance = 0.05f;

// The closed flag matters to strokes alone; fills pass on just the points.
struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

// A chord strays from its curve by the second difference times the factor, divided by n squared,
// and this solves for n. For a quadratic, a difference of 20 pixels gives sqrt(20 * 0.25 / 0.05) =
// 10 segments. A straight curve gives 0, which is raised to 1.
int curveSegments(float secondDifference, float factor) {
    float n = std::ceil(std::sqrt(secondDifference * factor / kCurveTolerance));
    return std::clamp(static_cast<int>(n), 1, 200);
}

// The path in device pixels, curves replaced by line segments.
std::vector<Polyline> flatten(const Path& path, const Affine& transform) {
    std::vector<Polyline> out;
    const auto& pts = path.points();
    // Walks the points in step with the verbs, so each case must consume exactly the number of
    // points its verb stored.
    std::size_t k = 0;
    auto current = [&]() -> Polyline& {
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
                // The curve starts at the last point written, which is already in device pixels
                // and must not be transformed again. Its first control point stands in when there
                // is none.
                Point p0 = current().points.empty() ? transform.apply(pts[k]) : current().points.back();
                Point p1 = transform.apply(pts[k]), p2 = transform.apply(pts[k + 1]);
                k += 2;
                int n = curveSegments((p0 - p1 * 2 + p2).length(), 0.25f);
                // Counting from 1 avoids repeating p0, and t is exactly 1 at the end, so the last
                // point is p2 itself.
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
                // A cubic's second derivative is 6 times a blend of these two differences, so the
                // larger one bounds it. An eighth of 6 is the factor 0.75 below; a quadratic has 2
                // in place of 6, hence its 0.25.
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

// Angle step that keeps a round join or cap within a tenth of a pixel of a true circle.
float arcStep(float radius) {
    // A chord spanning this angle dips radius * (1 - cos(angle / 2)) below the circle, set here to
    // 0.1. Radius 10 gives about 0.283 radians, or 23 pieces for a full turn. Tiny radii use a
    // fixed eighth of a turn.
    return radius > 0.2f ? 2 * std::acos(std::max(-1.0f, 1 - 0.1f / radius)) : kPi / 4;
}

// Writes both end points, so n pieces give n + 1 points. The sign of the sweep sets the direction.
void addArcPoints(std::vector<Point>& out, Point centre, float radius, float from, float sweep) {
    int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / arcStep(radius))), 1, 256);
    for (int i = 0; i <= n; ++i) {
        float t = from + sweep * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
}

// The outline of a stroke around a polyline. Each side is offset by half the width; the outer side of a
// bend gets a round join, the inner side passes through the vertex, and open ends get round caps. Every
// part of such an outline winds the same way, so overlaps still fill once under the non-zero rule.
class Stroker {
  public:
    // The points must be in device pixels with no two neighbours coinciding, since direction()
    // divides by the length of a segment. rasterizeStroke() sees to that.
    Stroker(std::vector<Point> points, bool closed, float half)
        : p_(std::move(points)), closed_(closed), half_(half) {}

    void addTo(Rasterizer& r) {
        // A single point has no direction, so it becomes a round dot. The negative sweep winds it
        // the same way as the caps, and the last point is dropped because it repeats the first.
        if (p_.size() == 1) {
            std::vector<Point> disc;
            addArcPoints(disc, p_[0], half_, 0, -2 * kPi);
            disc.pop_back();
            r.addPolygon(disc);
            return;
        }
        std::size_t n = p_.size();
        std::size_t segments = closed_ ? n : n - 1;
        std::vector<Point> side;
        // A closed line gives two loops, one side walked forwards and the other backwards. Inside
        // both, the windings cancel and leave the hole; in the band between them one loop counts.
        if (closed_) {
            for (std::size_t i = 0; i < n; ++i)
                join(side, i, true);
            r.addPolygon(side);
            side.clear();
            for (std::size_t i = n; i-- > 0;)
                join(side, i, false);
            r.addPolygon(side);
            return;
        }
        // One loop goes out along the plus side and back along the minus side. From (0, 0) to (10,
        // 0) with half 2 it runs (0, 2), (10, 2), round the cap to (10, -2), then round the start
        // cap through (-2, 0) back to (0, 2).
        side.push_back(p_[0] + normal(0));
        for (std::size_t i = 1; i + 1 < n; ++i)
            join(side, i, true);
        Point last = normal(segments - 1);
        addArcPoints(side, p_[n - 1], half_, angle(last), -kPi);
        // Visits the vertices n - 2 down to 1, as the two ends have caps instead of joins. With
        // two points it does nothing.
        for (std::size_t i = n - 1; i-- > 1;)
            join(side, i, false);
        addArcPoints(side, p_[0], half_, angle(normal(0) * -1), -kPi);
        r.addPolygon(side);
    }

  private:
    Point direction(std::size_t segment) const {
        // The wrap makes the last segment of a closed line run back to point 0.
        Point d = p_[(segment + 1) % p_.size()] - p_[segment];
        return d * (1 / d.length());
    }
    Point normal(std::size_t segment) const {
        Point d = direction(segment);
        return Point{-d.y, d.x} * half_;
    }
    static float angle(Point v) { return std::atan2(v.y, v.x); }

    // The offset points around vertex i on the plus side (walking forwards) or the minus side
    // (walking backwards).
    void join(std::vector<Point>& out, std::size_t i, bool plus) {
        std::size_t n = p_.size();
        // Segment i leaves vertex i, so the one arriving is i - 1, wrapped round for vertex 0 of a
        // closed line.
        std::size_t before = (i + n - 1) % n, after = i;
        Point dIn = direction(before), dOut = direction(after);
        Point nIn = normal(before), nOut = normal(after);
        // The signed bend, positive when the line turns towards the plus side. Going (1, 0) then
        // (0, 1) gives +90 degrees, so the plus side is the inner one and the minus side gets the
        // arc.
        float turn = std::atan2(dIn.cross(dOut), dIn.dot(dOut));
        Point v = p_[i];
        if (plus) {
            if (turn < 0) {
                addArcPoints(out, v, half_, angle(nIn), turn);
            } else {
                // A line going straight on lands here on both sides. nIn equals nOut then, so the
                // trip to v and back encloses no area.
                out.insert(out.end(), {v + nIn, v, v + nOut});
            }
        } else {
            if (turn > 0) {
                // Walking backwards meets the outgoing segment first, so the arc starts from its
                // normal and turns the opposite way.
                addArcPoints(out, v, half_, angle(nOut * -1), -turn);
            } else {
                out.insert(out.end(), {v - nOut, v, v - nIn});
            }
        }
    }

    std::vector<Point> p_;
    bool closed_;
    float half_;
};

// Source-over of a premultiplied colour at the given coverage onto a premultiplied RGBA8 pixel.
inline void blend(uint8_t* px, const Color& src, float coverage) {
    float sa = src.a * coverage;
    if (sa <= 0.0f) return;
    float scale = coverage * 255.0f, keep = 1 - sa;
    auto channel = [&](float s, uint8_t d) {
        // The half rounds to nearest, and the minimum guards the cast against channels above 1.
        // White at alpha 0.5 over opaque black gives 127.5 + 0.5 = 128 in the colours and 255 in
        // alpha.
        return static_cast<uint8_t>(std::min(s * scale + static_cast<float>(d) * keep + 0.5f, 255.0f));
    };
    px[0] = channel(src.r, px[0]);
    px[1] = channel(src.g, px[1]);
    px[2] = channel(src.b, px[2]);
    px[3] = channel(src.a, px[3]);
}

// blend() along a run of pixels, each at its own coverage, with one colour or a colour per pixel: the
// same sums, without a branch per pixel, so that the compiler works on several pixels at once. Where
// blend() leaves a pixel alone the sums do too: with nothing to add they give back d + 0.5, rounded
// down to d (a premultiplied colour without alpha has no colour either).
template <bool OneColour>
void blendRun(uint8_t* px, const float* coverage, int count, const Color* colours) {
    for (int i = 0; i < count; ++i) {
        // With OneColour, colours points to a single value; otherwise it must hold count of them.
        const Color& src = colours[OneColour ? 0 : i];
        float c = coverage[i];
        float scale = c * 255.0f, keep = 1 - src.a * c;
        const float in[4] = {src.r, src.g, src.b, src.a};
        for (int k = 0; k < 4; ++k) {
            uint8_t& d = px[4 * i + k];
            d = static_cast<uint8_t>(std::min(in[k] * scale + static_cast<float>(d) * keep + 0.5f, 255.0f));
        }
    }
}

// Alpha 255 needs no change, and alpha 0 has no colour to recover, so its channels are cleared.
// Between them, a / 2 rounds the division to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 =
// 128. The minimum catches a channel larger than its alpha.
void unpremultiply(Bitmap& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        uint8_t* px = image.rgba.data() + i;
        unsigned a = px[3];
        if (a == 255) continue;
        if (a == 0) {
            px[0] = px[1] = px[2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k)
            px[k] = static_cast<uint8_t>(std::min(255u, (px[k] * 255u + a / 2) / a));
    }
}

}  // namespace

Raster::Raster(int width, int height) : pixels_(width, height), rasterizer_(width, height) {
    // The window starts as the whole buffer and bounds what gets drawn until clip() narrows it.
    state_.window = {0, 0, pixels_.width, pixels_.height};
}

Bitmap Raster::bitmap() const {
    // Works on a copy, so the raster keeps its premultiplied pixels and drawing can go on.
    Bitmap out = pixels_;
    unpremultiply(out);
    return out;
}

Bitmap Raster::takeBitmap() {
    Bitmap out = std::move(pixels_);
    unpremultiply(out);
    // With the buffer given away, the rasterizer, window and saved states have to go to nothing
    // too. A window of the old size would send later draws past the end of an empty buffer.
    pixels_ = Bitmap();
    rasterizer_ = Rasterizer(0, 0);
    state_ = State{};
    state_.window = {0, 0, 0, 0};
    saved_.clear();
    return out;
}

// Overwrites the whole buffer, whatever the clip, opacity or transform. Channels are clamped
// before they are premultiplied: {1, 0, 0, 0.5} is stored as 128, 0, 0, 128.
void Raster::clear(Color color) {
    float a = std::clamp(color.a, 0.0f, 1.0f);
    auto byte = [&](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * a * 255.0f + 0.5f); };
    Pixel p{byte(color.r), byte(color.g), byte(color.b), static_cast<uint8_t>(a * 255.0f + 0.5f)};
    for (std::size_t i = 0; i + 3 < pixels_.rgba.size(); i += 4) {
        pixels_.rgba[i] = p.r;
        pixels_.rgba[i + 1] = p.g;
        pixels_.rgba[i + 2] = p.b;
        pixels_.rgba[i + 3] = p.a;
    }
}

void Raster::save() {
    // Transform, opacity, clip and window are saved together, so restore() is also the way to
    // widen a clip again.
    saved_.push_back(state_);
}

void Raster::restore() {
    // A restore() without a matching save() changes nothing.
    if (saved_.empty()) return;
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void Raster::translate(float x, float y) {
    // Multiplying on the right applies the new step before the earlier ones, so each call works in
    // the axes set so far. After translate(10, 0) and scale(2, 2), x = 3 lands at 16.
    state_.transform = state_.transform * Affine::translation(x, y);
}
void Raster::scale(float sx, float sy) {
    state_.transform = state_.transform * Affine::scaling(sx, sy);
}
void Raster::rotate(float degrees) {
    state_.transform = state_.transform * Affine::rotation(degrees);
}
void Raster::setTransform(const Affine& transform) {
    state_.transform = transform;
}
void Raster::setOpacity(float opacity) {
    // Replaces the earlier opacity; nested settings do not multiply.
    state_.opacity = std::clamp(opacity, 0.0f, 1.0f);
}

void Raster::rasterizeFill(const Path& path) {
    rasterizer_.clear();
    for (const Polyline& line : flatten(path, state_.transform))
        rasterizer_.addPolygon(line.points);
}

void Raster::rasterizeStroke(const Path& path, float width) {
    rasterizer_.clear();
    // Outlines are built in device pixels, so the width is scaled by one average factor. A
    // transform that stretches one axis bends the path but leaves the line equally thick all
    // round.
    float half = width * state_.transform.meanScale() / 2;
    // Written this way round to turn away NaN as well. The rasterizer has already been cleared, so
    // composite() finds nothing to draw.
    if (!(half > 0)) return;
    for (Polyline& line : flatten(path, state_.transform)) {
        std::vector<Point>& p = line.points;
        // Neighbours closer than a thousandth of a pixel are merged, as a segment of no length has
        // no direction for the Stroker.
        p.erase(std::unique(p.begin(), p.end(), [](Point a, Point b) { return (a - b).length() < 1e-3f; }),
                p.end());
        // Many closed contours, such as ellipses, end where they began. The Stroker adds the
        // closing segment itself, so the repeated point would make one of zero length.
        if (line.closed && p.size() > 1 && (p.front() - p.back()).length() < 1e-3f) p.pop_back();
        if (p.empty()) continue;
        // A closed contour with only two points left is a line there and back, and is stroked as
        // an open one with caps.
        bool closed = line.closed && p.size() > 2;
        Stroker(std::move(p), closed, half).addTo(rasterizer_);
    }
}

void Raster::composite(FillRule rule, const Paint& paint) {
    if (rasterizer_.empty() || state_.opacity <= 0) return;
    // Uses the transform in force now, the same one the path was flattened with, so a gradient
    // stays fixed to its shape.
    PaintSampler sampler = paint.sampler(state_.transform);
    bool alongRows = sampler.constantAlongRows();
    bool clipped = state_.clip != nullptr;
    float opacity = state_.opacity;
    rasterizer_.render(
        rule,
        [&](int y, int x0, int x1, const float* coverage) {
            if (x1 <= x0) return;
            const std::size_t count = static_cast<std::size_t>(x1 - x0);
            // Scratch space kept between rows and calls. It grows but does not shrink, so entries
            // from count on are stale.
            if (cover_.size() < count) cover_.resize(count);
            // The rows of coverage come cut to where it is above zero.
            const float* from = coverage + x0;
            if (clipped) {
                // Coverage and clip rows are both indexed by device column, while cover_ starts at
                // x0. Rendering is limited to the window, which is also the extent of the clip
                // mask.
                const float* clipRow = state_.clipRow(y) + x0;
                for (std::size_t i = 0; i < count; ++i)
                    cover_[i] = from[i] * opacity * clipRow[i];
            } else {
                for (std::size_t i = 0; i < count; ++i)
                    cover_[i] = from[i] * opacity;
            }
            uint8_t* px = pixels_.data() + static_cast<std::size_t>(y) * pixels_.stride() +
                          static_cast<std::size_t>(x0) * 4;
            float py = static_cast<float>(y) + 0.5f;
            if (alongRows) {
                // One sample serves the whole row: the column makes no difference here, but y
                // still does for a gradient running down.
                const Color colour = sampler.at(static_cast<float>(x0) + 0.5f, py);
                if (colour.a < 1.0f) {
                    blendRun<true>(px, cover_.data(), static_cast<int>(count), &colour);
                    return;
                }
                // An opaque colour simply replaces the pixels it wholly covers, the inside of a shape:
                // the bytes blending would give, written as they are.
                const uint8_t solid[4] = {static_cast<uint8_t>(colour.r * 255.0f + 0.5f),
                                          static_cast<uint8_t>(colour.g * 255.0f + 0.5f),
                                          static_cast<uint8_t>(colour.b * 255.0f + 0.5f), 255};
                std::size_t i = 0;
                // Takes turns between a run to blend and a run to overwrite. Coverage 0.4, 1, 1,
                // 0.7 blends the first pixel, copies two and blends the last. Either run may be
                // empty, but not both, so the loop moves on.
                while (i < count) {
                    std::size_t end = i;
                    while (end < count && cover_[end] < 1.0f)
                        ++end;
                    blendRun<true>(px + i * 4, cover_.data() + i, static_cast<int>(end - i), &colour);
                    for (i = end; i < count && cover_[i] >= 1.0f; ++i)
                        std::copy(solid, solid + 4, px + i * 4);
                }
                return;
            }
            if (colours_.size() < count) colours_.resize(count);
            // Where the sampler skips a pixel, its old colour meets a coverage of zero in
            // blendRun() and adds nothing.
            sampler.row(x0, py, cover_.data(), static_cast<int>(count), colours_.data());
            blendRun<false>(px, cover_.data(), static_cast<int>(count), colours_.data());
        },
        state_.window);
}

void Raster::fill(const Path& path, const Paint& paint, FillRule rule) {
    rasterizeFill(path);
    composite(rule, paint);
}

void Raster::stroke(const Path& path, float width, const Paint& paint) {
    rasterizeStroke(path, width);
    // A stroke's outline overlaps itself at bends and crossings, which the even-odd rule would
    // turn into holes.
    composite(FillRule::NonZero, paint);
}

void Raster::clip(const Path& path, FillRule rule) {
    // The new clip is the old one multiplied by the path's coverage, so clips can only narrow: a
    // pixel at 0.5 in both ends up at 0.25.
    const State previous = state_;
    // The rows of coverage as they come, then a mask cropped to where coverage is not zero.
    struct Row {
        int y, x0, x1;
        std::size_t offset;
    };
    std::vector<Row> rows;
    std::vector<float> values;
    // Starts inside out, with left at the window's right edge and so on, so the first covered
    // pixel sets all four sides. If none is covered, right stays at or below left.
    Rasterizer::Window bounds{previous.window.right, previous.window.bottom, previous.window.left,
                              previous.window.top};
    rasterizeFill(path);
    rasterizer_.render(
        rule,
        [&](int y, int x0, int x1, const float* coverage) {
            const float* before = previous.clip ? previous.clipRow(y) : nullptr;
            // The size before the row's values are added is the place where they start.
            rows.push_back({y, x0, x1, values.size()});
            for (int x = x0; x < x1; ++x) {
                float v = coverage[x] * (before ? before[x] : 1.0f);
                values.push_back(v);
                if (v > 0) {
                    bounds.left = std::min(bounds.left, x);
                    bounds.right = std::max(bounds.right, x + 1);
                    bounds.top = std::min(bounds.top, y);
                    bounds.bottom = std::max(bounds.bottom, y + 1);
                }
            }
        },
        previous.window);
    // A clip that covers nothing leaves an empty window, so later draws touch no pixel until an
    // earlier state is restored.
    if (bounds.right <= bounds.left) bounds = {0, 0, 0, 0};
    int w = bounds.right - bounds.left;
    auto mask = std::make_shared<std::vector<float>>(
        static_cast<std::size_t>(w) * static_cast<std::size_t>(bounds.bottom - bounds.top), 0.0f);
    for (const Row& row : rows) {
        // Rows outside the bounds held nothing but zeros. The zero-filled mask also keeps pixels
        // shut where no coverage came at all.
        if (row.y < bounds.top || row.y >= bounds.bottom) continue;
        int from = std::max(row.x0, bounds.left), to = std::min(row.x1, bounds.right);
        for (int x = from; x < to; ++x)
            (*mask)[static_cast<std::size_t>(row.y - bounds.top) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(x - bounds.left)] =
                values[row.offset + static_cast<std::size_t>(x - row.x0)];
    }
    // The mask is laid out by these bounds, row by row from their top left corner, so the two must
    // be replaced together.
    state_.clip = std::move(mask);
    state_.window = bounds;
}

void Raster::drawBitmap(const Bitmap& source, Point topLeft, float scale) {
    // The scale test also turns away NaN, and a positive scale is needed for the inverse below.
    if (source.empty() || !(scale > 0) || state_.opacity <= 0) return;
    Affine toDevice =
        state_.transform * Affine::translation(topLeft.x, topLeft.y) * Affine::scaling(scale, scale);
    // The loop visits device pixels and looks each one up in the source, so enlarging or rotating
    // leaves no gaps.
    Affine toSource = toDevice.inverse();
    float sw = static_cast<float>(source.width), sh = static_cast<float>(source.height);
    Point corners[4] = {toDevice.apply({0, 0}), toDevice.apply({sw, 0}), toDevice.apply({0, sh}),
                        toDevice.apply({sw, sh})};
    // A rotated picture is not upright on the device, so the loop covers the box around its four
    // corners, rounded outwards and cut to the window. The test on u inside the loop drops the
    // pixels that miss the picture.
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const Rasterizer::Window& window = state_.window;
    int x0 = std::max(window.left, static_cast<int>(std::floor(minX)));
    int x1 = std::min(window.right, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(window.top, static_cast<int>(std::floor(minY)));
    int y1 = std::min(window.bottom, static_cast<int>(std::ceil(maxY)));
    // Source pixels under one device pixel, along each axis.
    float footX = std::abs(toSource.a) + std::abs(toSource.c);
    float footY = std::abs(toSource.b) + std::abs(toSource.d);
    // Texels clamp to the picture's edge and pixels count as inside when their centre is, so pictures
    // laid edge to edge (tiles) meet without a seam.
    auto texel = [&](int x, int y) -> Color {
        // Source pixels carry straight alpha and are premultiplied before any mixing, so the
        // hidden colour of transparent texels can't bleed into an edge.
        Pixel p = source.pixel(std::clamp(x, 0, source.width - 1), std::clamp(y, 0, source.height - 1));
        float a = p.a / 255.0f;
        return {p.r / 255.0f * a, p.g / 255.0f * a, p.b / 255.0f * a, a};
    };
    bool clipped = state_.clip != nullptr;
    for (int y = y0; y < y1; ++y) {
        const float* clipRow = clipped ? state_.clipRow(y) : nullptr;
        for (int x = x0; x < x1; ++x) {
            Point u = toSource.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The far edges are excluded, so a pixel centre exactly on the border of two adjoining
            // tiles is drawn by one of them.
            if (u.x < 0 || u.y < 0 || u.x >= sw || u.y >= sh) continue;
            Color sum;
            if (footX <= 1 && footY <= 1) {
                // Texel centres lie at halves, hence the shift. u.x = 2.75 gives fx = 2.25, which
                // mixes three quarters of column 2 with a quarter of column 3. At u.x = 0.25 the
                // left column is -1, which texel() clamps to 0.
                float fx = u.x - 0.5f, fy = u.y - 0.5f;
                int ix = floorToInt(fx), iy = floorToInt(fy);
                float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                Color top = Color::mix(texel(ix, iy), texel(ix + 1, iy), tx);
                Color bottom = Color::mix(texel(ix, iy + 1), texel(ix + 1, iy + 1), tx);
                sum = Color::mix(top, bottom, ty);
            } else {
                // When shrinking, the texels under the pixel are averaged so that fine detail
                // isn't skipped. u.x = 10 with a footprint of 4 takes columns 8 to 11. The maximum
                // keeps at least one column when the footprint is narrow along this axis.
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
                // Divides by the number of samples taken; at the border, a clamped texel counts
                // once for each time it was read.
                float n = 1.0f / static_cast<float>((bx - ax) * (by - ay));
                sum = {sum.r * n, sum.g * n, sum.b * n, sum.a * n};
            }
            float c = state_.opacity;
            if (clipRow) c *= clipRow[x];
            blend(pixels_.data() + static_cast<std::size_t>(y) * pixels_.stride() +
                      static_cast<std::size_t>(x) * 4,
                  sum, c);
        }
    }
}

}  // namespace hr::art
