/*
 * Draws ground from a line of points: a tiled fill below it, then an edge band and a top band that
 * follow it. draw() takes the line from line(), brings the cached lowest point and arc lengths up
 * to date, narrows the work to the segments near the view and paints the layers back to front.
 * refreshCache has to run before drawFill and drawBand, which read lowest_ and arcLength_. The
 * points are expected to run from left to right, since the searches by x need that order. Fill and
 * bands are cut where their picture repeats, so one piece of texture never spans two repeats.
 */
#include "platform/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace hr {

namespace {

// Keeps the part of a convex polygon with low <= y <= high.
void clipToBand(const std::vector<Vec2>& polygon, float low, float high, std::vector<Vec2>& out) {
    // The two cuts need separate buffers, because clip empties its result before it reads its
    // input.
    std::vector<Vec2> stage;
    // Walks the polygon's edges, keeping the corners on the wanted side and adding a point where
    // an edge crosses the limit. For the edge (0,0) to (2,4) and a lower limit of 1, t is 0.25 and
    // the point (0.5,1) is added; the far corner follows when its own turn comes as a.
    auto clip = [](const std::vector<Vec2>& in, float limit, bool keepAbove, std::vector<Vec2>& result) {
        result.clear();
        size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = in[i], b = in[(i + 1) % n];
            bool aIn = keepAbove ? a.y >= limit : a.y <= limit;
            bool bIn = keepAbove ? b.y >= limit : b.y <= limit;
            if (aIn) result.push_back(a);
            if (aIn != bIn) {
                // The ends lie on different sides of the limit, so their heights differ and the
                // division is sound. The new point gets the limit itself as its height, not a
                // rounded result, so cells above and below meet exactly.
                float t = (limit - a.y) / (b.y - a.y);
                result.push_back({a.x + (b.x - a.x) * t, limit});
            }
        }
    };
    clip(polygon, low, true, stage);
    clip(stage, high, false, out);
}

}  // namespace

void TerrainRenderer::describe(TypeBuilder<TerrainRenderer>& type) {
    type.HR_FIELD(points);
    type.HR_FIELD(source);
    type.HR_FIELD(fillSprite);
    type.HR_FIELD(fillTileSize);
    type.HR_FIELD(fillColor);
    type.HR_FIELD(topSprite);
    type.HR_FIELD(topThickness);
    type.HR_FIELD(topRaise);
    type.HR_FIELD(topColor);
    type.HR_FIELD(edgeSprite);
    type.HR_FIELD(edgeThickness);
    type.HR_FIELD(edgeColor);
    type.HR_FIELD(bottomDepth);
    type.HR_FIELD(fillDepth);
}

const std::vector<Vec2>& TerrainRenderer::line() const {
    // A source that is a PolylineSource takes precedence over the component's own points. The cast
    // of a null or other source gives null, and points are used.
    if (auto* polyline = dynamic_cast<const PolylineSource*>(source.get())) return polyline->polyline();
    return points;
}

float TerrainRenderer::heightAt(float x) const {
    const std::vector<Vec2>& l = line();
    if (l.empty()) return 0.0f;
    if (x <= l.front().x) return l.front().y;
    if (x >= l.back().x) return l.back().y;
    // Finds the first point strictly to the right of x. The two returns above guarantee that it
    // exists and has a point before it. On a line from (0,0) to (4,2), x = 1 gives t = 0.25 and
    // height 0.5.
    auto it = std::upper_bound(l.begin(), l.end(), x, [](float value, const Vec2& p) { return value < p.x; });
    const Vec2& b = *it;
    const Vec2& a = *(it - 1);
    float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
    return a.y + (b.y - a.y) * t;
}

void TerrainRenderer::refreshCache(const std::vector<Vec2>& l) {
    // Recognizes the line by its address, size and two end points, which costs the same however
    // long the line is.
    if (cachedLine_ == &l && cachedSize_ == l.size() &&
        (l.empty() || (cachedFirst_ == l.front() && cachedLast_ == l.back()))) {
        return;
    }
    cachedLine_ = &l;
    cachedSize_ = l.size();
    if (!l.empty()) {
        cachedFirst_ = l.front();
        cachedLast_ = l.back();
    }
    lowest_ = 0.0f;
    // arcLength_[i] is the distance along the line from its first point to point i: for (0,0),
    // (3,4), (3,10) it holds 0, 5, 11. The bands use it to keep their picture running on from
    // segment to segment.
    arcLength_.assign(l.size(), 0.0f);
    for (size_t i = 0; i < l.size(); ++i) {
        lowest_ = i == 0 ? l[i].y : std::min(lowest_, l[i].y);
        if (i > 0) arcLength_[i] = arcLength_[i - 1] + (l[i] - l[i - 1]).length();
    }
}

void TerrainRenderer::localViewRange(const CameraView& view, float& minX, float& maxX, float& minY,
                                     float& maxY) const {
    Vec2 viewMin, viewMax;
    view.visibleRect(depth(), viewMin, viewMax);
    // The view's rectangle is brought into the line's own space, where the points can be compared
    // directly. All four corners are needed, since under a rotation any of them may become an
    // extreme; the resulting range then covers more than the view.
    Transform::Affine inverse = transform().localToWorld().inverse();
    Vec2 c[4] = {inverse.apply(viewMin), inverse.apply({viewMax.x, viewMin.y}), inverse.apply(viewMax),
                 inverse.apply({viewMin.x, viewMax.y})};
    minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
}

bool TerrainRenderer::inView(const CameraView& view) const {
    const std::vector<Vec2>& l = line();
    if (l.size() < 2 || !view.inFront(depth())) return false;
    float minX, maxX, minY, maxY;
    localViewRange(view, minX, maxX, minY, maxY);
    // Tests the horizontal extent alone, reading the line's ends as its leftmost and rightmost
    // points.
    return l.back().x >= minX && l.front().x <= maxX;
}

void TerrainRenderer::draw(Painter& painter, const CameraView& view) {
    const std::vector<Vec2>& l = line();
    if (l.size() < 2) return;
    refreshCache(l);
    float minX, maxX, minY, maxY;
    localViewRange(view, minX, maxX, minY, maxY);
    // On a slope the bands reach sideways past the line, so segments somewhat outside the view can
    // still show.
    float margin = topThickness + edgeThickness + 0.5f;
    auto byX = [](const Vec2& p, float value) { return p.x < value; };
    // first and last are point indices, and the segments drawn start at first up to last - 1. With
    // points at x = 0, 10, 20, 30 and a range of 12 to 18, both searches give 2; first steps back
    // to 1, leaving the segment from 10 to 20 that spans the view.
    size_t first = static_cast<size_t>(std::lower_bound(l.begin(), l.end(), minX - margin, byX) - l.begin());
    size_t last = static_cast<size_t>(std::lower_bound(l.begin(), l.end(), maxX + margin, byX) - l.begin());
    first = first > 0 ? first - 1 : 0;
    last = std::min(last, l.size() - 1);
    // A line wholly to one side of the range ends here: both indices have met at its first or its
    // last point.
    if (first >= last) return;
    drawFill(painter, view, l, first, last);
    // The edge band starts a little inside the top band, so no seam of fill shows between them.
    if (edgeThickness > 0.0f) {
        drawBand(painter, view, l, first, last, edgeSprite, edgeColor, topRaise - topThickness + 0.1f,
                 edgeThickness);
    }
    // Drawn last, so that it covers the part of the edge band that reaches under it.
    if (topThickness > 0.0f)
        drawBand(painter, view, l, first, last, topSprite, topColor, topRaise, topThickness);
}

void TerrainRenderer::drawFill(Painter& painter, const CameraView& view, const std::vector<Vec2>& l,
                               size_t first, size_t last) {
    // The lower limit keeps the divisions by tile below away from zero.
    const float tile = std::max(fillTileSize, 0.1f);
    // Strips this narrow follow a sloping line closely, so little of the fill is left to triangles.
    const float strip = tile / kStripsPerTile;
    const bool alongLine = fillDepth > 0.0f;
    const float depthBelowLine = std::max(fillDepth, 0.0f);
    // lowest_ comes from the whole line, not from the part in view, so a flat bottom stays put
    // while the view moves.
    const float flatBottom = lowest_ - std::max(bottomDepth, 0.0f);
    auto bottomUnder = [&](float top) { return alongLine ? top - depthBelowLine : flatBottom; };
    Transform::Affine m = transform().localToWorld();
    float z = depth();
    SDL_Texture* texture = painter.texture(fillSprite);
    auto toCanvas = [&](Vec2 local) {
        Vec2 world = m.apply(local);
        return view.toCanvas({world.x, world.y, z});
    };
    // Height of the line within segment i. Clamping x keeps a strip border that rounding has
    // pushed past the segment from reaching beyond its ends; a vertical segment gives its first
    // height.
    auto yAt = [&](size_t i, float x) {
        const Vec2 &a = l[i], &b = l[i + 1];
        return b.x > a.x ? a.y + (b.y - a.y) * (std::clamp(x, a.x, b.x) - a.x) / (b.x - a.x) : a.y;
    };
    // Per strip, the span below the line's lowest point and above the fill's highest bottom: upright
    // copies of the tiles it crosses, the cheap way to cover the most pixels.
    const int firstStrip = static_cast<int>(std::floor(l[first].x / strip));
    // The small subtraction keeps a line that ends exactly on a strip border from opening an empty
    // strip: with strips of 0.5 and an end at 2, the last strip is 3, not 4.
    const int lastStrip = static_cast<int>(std::floor((l[last].x - 1e-4f) / strip));
    // Indexed from firstStrip. A span of {0, 0} means the strip has no upright part, and the
    // second pass then fills it with triangles from bottom to top.
    solidSpans_.assign(static_cast<size_t>(std::max(lastStrip - firstStrip + 1, 0)), {0.0f, 0.0f});
    uprightVertices_.clear();
    uprightIndices_.clear();
    size_t segment = first;
    for (int index = firstStrip; index <= lastStrip; ++index) {
        float x0 = std::max(l[first].x, index * strip), x1 = std::min(l[last].x, (index + 1) * strip);
        if (x1 <= x0) continue;
        // Strips go from left to right, so segment moves forward and never has to search from the
        // start again.
        while (segment + 1 < last && l[segment + 1].x <= x0)
            ++segment;
        float lowestTop = yAt(segment, x0), highestTop = lowestTop;
        // Visits the segments that touch this strip. Each is straight, so its highest and lowest
        // points within the strip lie at the two clipped ends.
        for (size_t i = segment; i < last && l[i].x < x1; ++i) {
            for (float y : {yAt(i, std::max(x0, l[i].x)), yAt(i, std::min(x1, l[i + 1].x))}) {
                lowestTop = std::min(lowestTop, y);
                highestTop = std::max(highestTop, y);
            }
        }
        // The rectangle has to lie inside the fill across the whole strip. With tops from 3 to 4
        // and a fill 5 deep along the line, it runs from -1 to 3; at a depth of 0.5 it would run
        // from 3.5 to 3, so there is none.
        float low = bottomUnder(highestTop), high = lowestTop;
        if (high <= low) continue;
        solidSpans_[static_cast<size_t>(index - firstStrip)] = {low, high};
        // Taken from the strip's middle, so rounding at a border cannot pick the neighbouring
        // tile. With tiles of 2, a strip from 2.5 to 3 lies in column 1 and takes u from 0.25 to
        // 0.5.
        int column = static_cast<int>(std::floor((x0 + x1) * 0.5f / tile));
        float u0 = (x0 - column * tile) / tile, u1 = (x1 - column * tile) / tile;
        for (int row = static_cast<int>(std::floor(low / tile)); row * tile < high; ++row) {
            float from = std::max(low, row * tile), to = std::min(high, (row + 1) * tile);
            if (to <= from) continue;
            const Vec2 corners[4] = {toCanvas({x0, to}), toCanvas({x1, to}), toCanvas({x1, from}),
                                     toCanvas({x0, from})};
            // v runs downwards while y runs upwards: the top of a tile row has v = 0 and its
            // bottom v = 1.
            float v0 = 1.0f - (to - row * tile) / tile, v1 = 1.0f - (from - row * tile) / tile;
            // The software painter gets each upright quad at once; otherwise they are gathered and
            // go out in a single call after the loop.
            if (painter.software()) {
                painter.drawQuad(texture, corners, fillColor, {u0, v0}, {u1, v1});
                continue;
            }
            int base = static_cast<int>(uprightVertices_.size());
            uprightVertices_.insert(uprightVertices_.end(), {{corners[0], fillColor, {u0, v0}},
                                                             {corners[1], fillColor, {u1, v0}},
                                                             {corners[2], fillColor, {u1, v1}},
                                                             {corners[3], fillColor, {u0, v1}}});
            for (int k : {0, 1, 2, 0, 2, 3})
                uprightIndices_.push_back(base + k);
        }
    }
    painter.drawTriangles(texture, uprightVertices_, uprightIndices_);
    vertices_.clear();
    indices_.clear();
    std::vector<Vec2> trapezoid(4), piece;
    // Adds the part of the current trapezoid between low and high, textured from tile cell
    // (column, row). Cutting a convex shape leaves it convex, so a fan from its first corner
    // covers it: five corners give three triangles. Fewer than three corners enclose no area.
    auto addPiece = [&](float low, float high, int column, int row) {
        if (high <= low) return;
        clipToBand(trapezoid, low, high, piece);
        if (piece.size() < 3) return;
        int base = static_cast<int>(vertices_.size());
        for (const Vec2& p : piece) {
            Vec2 uv{(p.x - column * tile) / tile, 1.0f - (p.y - row * tile) / tile};
            vertices_.push_back({toCanvas(p), fillColor, uv});
        }
        for (size_t k = 1; k + 1 < piece.size(); ++k) {
            indices_.push_back(base);
            indices_.push_back(base + static_cast<int>(k));
            indices_.push_back(base + static_cast<int>(k) + 1);
        }
    };
    for (size_t i = first; i < last; ++i) {
        Vec2 a = l[i], b = l[i + 1];
        // A vertical or backward segment has no width to fill, and the slopes below divide by it.
        if (b.x <= a.x) continue;
        // Texture coordinates must stay within one repeat per triangle (SDL clamps them), so the rest
        // of the fill (along the line and along the bottom) is cut into tile cells, strip by strip.
        int pieceFirst = static_cast<int>(std::floor(a.x / strip));
        int pieceLast = static_cast<int>(std::floor((b.x - 1e-4f) / strip));
        for (int index = pieceFirst; index <= pieceLast; ++index) {
            float x0 = std::max(a.x, index * strip), x1 = std::min(b.x, (index + 1) * strip);
            if (x1 <= x0) continue;
            int column = static_cast<int>(std::floor((x0 + x1) * 0.5f / tile));
            float y0 = a.y + (b.y - a.y) * (x0 - a.x) / (b.x - a.x);
            float y1 = a.y + (b.y - a.y) * (x1 - a.x) / (b.x - a.x);
            // Corners in the order top left, top right, bottom right, bottom left; the row search
            // below relies on 2 and 3 being the bottom ones.
            trapezoid = {{x0, y0}, {x1, y1}, {x1, bottomUnder(y1)}, {x0, bottomUnder(y0)}};
            std::pair<float, float> solid{0.0f, 0.0f};
            if (index >= firstStrip && index <= lastStrip)
                solid = solidSpans_[static_cast<size_t>(index - firstStrip)];
            int firstRow = static_cast<int>(std::floor(std::min(trapezoid[2].y, trapezoid[3].y) / tile));
            int lastRow = static_cast<int>(std::floor(std::max(y0, y1) / tile));
            for (int row = firstRow; row <= lastRow; ++row) {
                float low = row * tile, high = (row + 1) * tile;
                // Leaves out what the upright quads have covered. With tiles of 1 and a solid span
                // from 0.25 to 2.5, row 0 keeps 0 to 0.25, row 1 nothing and row 2 keeps 2.5 to 3;
                // addPiece drops the ranges that come out empty.
                if (solid.second > solid.first) {
                    addPiece(low, std::min(high, solid.first), column, row);
                    addPiece(std::max(low, solid.second), high, column, row);
                } else {
                    addPiece(low, high, column, row);
                }
            }
        }
    }
    painter.drawTriangles(texture, vertices_, indices_);
}

void TerrainRenderer::drawBand(Painter& painter, const CameraView& view, const std::vector<Vec2>& l,
                               size_t first, size_t last, const Sprite& sprite, Color color, float raise,
                               float thickness) {
    if (!sprite) return;
    SDL_Texture* texture = painter.texture(sprite);
    if (!texture) return;
    Transform::Affine m = transform().localToWorld();
    float z = depth();
    // One repeat of the band picture covers this much line, keeping the picture's proportions.
    float repeat = thickness * static_cast<float>(sprite.width()) / std::max(1, sprite.height());
    // The columns are tried first for the software painter. They return false when the terrain is
    // not upright on screen, and the triangles below take over.
    if (painter.software() &&
        drawBandInColumns(painter, view, l, first, last, texture, color, raise, thickness, repeat)) {
        return;
    }
    // The band's direction at a point is the average of the two segments that meet there, or the
    // one segment at an end of the line. It looks at the whole line rather than at first and last,
    // so a joint keeps its shape when a neighbour leaves the view.
    auto normalAt = [&](size_t i) {
        Vec2 before = i > 0 ? (l[i] - l[i - 1]).normalized() : (l[i + 1] - l[i]).normalized();
        Vec2 after = i + 1 < l.size() ? (l[i + 1] - l[i]).normalized() : before;
        Vec2 tangent = (before + after).normalized();
        // Segments that double straight back cancel out and leave no average direction, so the
        // outgoing one is taken.
        if (tangent.length() < 1e-4f) tangent = after;
        Vec2 normal{-tangent.y, tangent.x};
        // Keep the band's thickness at sharp corners without spikes.
        float cosine = std::max(normal.dot(Vec2{-after.y, after.x}), 0.5f);
        // Lengthening the normal keeps both segments at full thickness around the joint: a
        // right-angled turn has a cosine of 0.707 and stretches it 1.41 times. The lower limit of
        // 0.5 caps the stretch at 2.
        return normal / cosine;
    };
    vertices_.clear();
    indices_.clear();
    // Adds the quad between p and q, from raise above the line to thickness - raise below it: a
    // band 1 thick and raised by 0.2 reaches 0.8 under the line.
    auto emit = [&](Vec2 p, Vec2 normal, float u0, float u1, Vec2 q, Vec2 qNormal) {
        int base = static_cast<int>(vertices_.size());
        auto put = [&](Vec2 local, float u, float v) {
            Vec2 world = m.apply(local);
            vertices_.push_back({view.toCanvas({world.x, world.y, z}), color, {u, v}});
        };
        put(p + normal * raise, u0, 0.0f);
        put(q + qNormal * raise, u1, 0.0f);
        put(q - qNormal * (thickness - raise), u1, 1.0f);
        put(p - normal * (thickness - raise), u0, 1.0f);
        for (int k : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + k);
    };
    for (size_t i = first; i < last; ++i) {
        Vec2 a = l[i], b = l[i + 1];
        Vec2 na = normalAt(i), nb = normalAt(i + 1);
        float s0 = arcLength_[i], s1 = arcLength_[i + 1];
        // Repeated points have no length between them, and the fractions below divide by it.
        if (s1 <= s0) continue;
        // Cut the segment at every whole repeat of the picture, counting repeats by index so float
        // rounding at a boundary can never stall the walk.
        double r = repeat;
        auto firstRepeat = static_cast<long long>(std::floor(s0 / r));
        auto lastRepeat = static_cast<long long>(std::floor((static_cast<double>(s1) - 1e-6) / r));
        // A segment from 3 to 7 along the line with a repeat of 2 is cut into 3 to 4, 4 to 6 and 6
        // to 7, with u from 0.5 to 1, 0 to 1 and 0 to 0.5.
        for (long long k = firstRepeat; k <= lastRepeat; ++k) {
            double from = std::max<double>(s0, static_cast<double>(k) * r);
            double to = std::min<double>(s1, static_cast<double>(k + 1) * r);
            if (to <= from) continue;
            float t0 = static_cast<float>((from - s0) / (s1 - s0)),
                  t1 = static_cast<float>((to - s0) / (s1 - s0));
            Vec2 p = a + (b - a) * t0, q = a + (b - a) * t1;
            // Normals are blended along the segment, so a piece ends with the same corners as the
            // next one starts with and the band has no cracks.
            Vec2 np = na + (nb - na) * t0, nq = na + (nb - na) * t1;
            emit(p, np, static_cast<float>((from - static_cast<double>(k) * r) / r),
                 static_cast<float>((to - static_cast<double>(k) * r) / r), q, nq);
        }
    }
    painter.drawTriangles(texture, vertices_, indices_);
}

// Draws the band as upright slices of its picture. False means that the transform does not allow
// it and nothing was drawn; true also covers a band with nothing to show.
bool TerrainRenderer::drawBandInColumns(Painter& painter, const CameraView& view, const std::vector<Vec2>& l,
                                        size_t first, size_t last, SDL_Texture* texture, Color color,
                                        float raise, float thickness, float repeat) {
    Transform::Affine m = transform().localToWorld();
    float z = depth();
    auto toCanvas = [&](Vec2 local) {
        Vec2 world = m.apply(local);
        return view.toCanvas({world.x, world.y, z});
    };
    // Upright on screen: canvas x follows local x alone and canvas y local y alone.
    const Vec2 origin = l[first];
    // Measures where one unit along local x and one along local y lead on the canvas.
    Vec2 at = toCanvas(origin), alongX = toCanvas(origin + Vec2{1, 0}) - at,
         alongY = toCanvas(origin + Vec2{0, 1}) - at;
    // Canvas y grows downwards, so local up must come out negative. The test is written as a
    // negation so that a NaN fails it too. The tolerance is relative to the scale, which makes it
    // hold at any zoom.
    if (!(alongX.x > 0 && alongY.y < 0) || std::fabs(alongX.y) > 1e-4f * alongX.x ||
        std::fabs(alongY.x) > 1e-4f * -alongY.y) {
        return false;
    }
    const float canvasPerX = alongX.x, canvasPerY = -alongY.y;
    float viewMinX, viewMaxX, viewMinY, viewMaxY;
    localViewRange(view, viewMinX, viewMaxX, viewMinY, viewMaxY);
    if (repeat <= 0.0f || thickness <= 0.0f) return true;
    // Canvas positions from local ones axis by axis, so the corners of a column meet exactly.
    auto canvasX = [&](float x) { return at.x + (x - origin.x) * canvasPerX; };
    auto canvasY = [&](float y) { return at.y - (y - origin.y) * canvasPerY; };
    const float pixelsPerX = canvasPerX * painter.outputScale();
    const float pixelsPerY = canvasPerY * painter.outputScale();
    // The picture keeps the size it has on a level line; on a slope each column starts where the band's
    // length along the line has come to, so the picture follows the line as the triangles did.
    columns_.clear();
    // Adds the slice from x0 to x1, starting at the fraction u0 of the picture. With a repeat of
    // 2, a slice 0.5 wide at u0 = 0.9 would end at 1.15, so it becomes a part 0.2 wide up to 1 and
    // a part 0.3 wide from 0 to 0.15.
    auto column = [&](float x0, float x1, float top, float u0) {
        const float du = (x1 - x0) / repeat;
        auto put = [&](float from, float to, float uFrom, float uTo) {
            columns_.push_back({canvasX(from), canvasX(to), canvasY(top), uFrom, uTo});
        };
        if (u0 + du <= 1.0f) {
            put(x0, x1, u0, u0 + du);
            return;
        }
        // The column crosses the end of a repeat: the rest starts the picture again. A part of under
        // a pixel is left to the other, moving the picture by less than a pixel: a sliver's size, read
        // back from its corners, is too inexact to find the copy prepared for the band.
        const float before = (1.0f - u0) * repeat, after = (u0 + du - 1.0f) * repeat;
        if (before * pixelsPerX < 1.0f) {
            put(x0, x1, 0.0f, du);
        } else if (after * pixelsPerX < 1.0f) {
            put(x0, x1, 1.0f - du, 1.0f);
        } else {
            put(x0, x0 + before, u0, 1.0f);
            put(x0 + before, x1, 0.0f, u0 + du - 1.0f);
        }
    };
    for (size_t i = first; i < last; ++i) {
        const Vec2 a = l[i], b = l[i + 1];
        const float dx = b.x - a.x;
        if (dx <= 0.0f) continue;
        const float slope = (b.y - a.y) / dx;
        // Length of line per unit of x: a slope of 0.75 gives 1.25. It turns x into distance along
        // the line, and the raise, measured square to the line, into a height.
        const float secant = std::sqrt(1.0f + slope * slope);
        // Steps of at most a pixel between columns, none narrower than two pixels (so even a segment's
        // columns stay a pixel wide) and none wider than 64.
        const float rise = std::fabs(slope) * pixelsPerY / pixelsPerX;
        // With equal scales on both axes a slope of 0.1 gives columns 10 pixels wide and a slope
        // of 2 gives the minimum of 2. On level ground the tiny divisor avoids a division by zero
        // and the upper limit applies.
        const float widthPixels = std::clamp(1.0f / std::max(rise, 1e-6f), 2.0f, 64.0f);
        const float width = widthPixels / pixelsPerX;
        // The segment's columns, of which only those in view are drawn: a segment seen very close spans
        // far more columns than the screen has.
        const double count = std::max(1.0, std::ceil(static_cast<double>(dx) / width));
        // Turns the visible range into column numbers, rounded outwards so columns cut by the
        // view's edge are kept. For a segment out of view the end does not exceed the start and
        // the loop does not run.
        const double firstSeen =
            std::floor((std::max(viewMinX, a.x) - a.x) / static_cast<double>(dx) * count);
        const double endSeen = std::ceil((std::min(viewMaxX, b.x) - a.x) / static_cast<double>(dx) * count);
        // Counted in double, because a very close view can ask for more columns than an int holds.
        for (double k = std::max(firstSeen, 0.0); k < std::min(endSeen, count); ++k) {
            float x0 = a.x + static_cast<float>(dx * k / count);
            // Uses the formula that gives the next column its x0, so neighbours share an edge
            // exactly; the last one ends on the segment's own end point.
            float x1 = k + 1 >= count ? b.x : a.x + static_cast<float>(dx * (k + 1) / count);
            float middle = (x0 + x1) * 0.5f;
            float top = a.y + slope * (middle - a.x) + raise * secant;
            double along = static_cast<double>(arcLength_[i]) + static_cast<double>(x0 - a.x) * secant;
            double repeats = along / repeat;
            // The whole repeats are dropped and the fraction is the place in the picture: 5 along
            // with a repeat of 2 gives 2.5, so the column starts at 0.5.
            column(x0, x1, top, static_cast<float>(repeats - std::floor(repeats)));
        }
    }
    // All columns share one picture size, a repeat wide and the band's thickness high on the
    // canvas, so they go to the painter in one call.
    painter.drawColumns(texture, color, repeat * canvasPerX, thickness * canvasPerY, columns_);
    return true;
}

}  // namespace hr
