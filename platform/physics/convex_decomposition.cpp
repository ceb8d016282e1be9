/*
 * Cuts an outline into convex, counter-clockwise pieces. The outline is first cleaned, wound
 * counter-clockwise and checked for crossings; a convex one goes on whole, any other is cut into
 * triangles that are merged greedily. These stages work on corner indices, so a shared edge is
 * found by comparing integers, and only the last loop turns indices back into points. The winding
 * has to be settled before the convexity and ear tests, which read a positive turn as a convex
 * corner.
 */
#include "platform/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>

namespace hr {

namespace {

using Outline = std::vector<Vec2>;
using Piece = std::vector<int>;  // corner indices into the cleaned outline, counter-clockwise

// Positive for a left turn at b, negative for a right turn, zero when straight; its size is twice
// the area of the triangle. (0,0), (1,0), (1,1) gives 1.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b - a).cross(c - b);
}

// Positive for a counter-clockwise outline: the unit square sums to 2 and gives 1, and the same
// corners reversed give -1.
float signedArea(const Outline& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i)
        twice += points[i].cross(points[(i + 1) % points.size()]);
    return twice * 0.5f;
}

// Drops repeated corners and corners on a straight line between their neighbours.
Outline clean(const Outline& outline, float lengthTolerance) {
    Outline points;
    for (Vec2 p : outline) {
        // Measured from the last corner kept, not the last one read, so a run of tiny steps still
        // yields a corner once it has gone far enough.
        if (points.empty() || (p - points.back()).length() > lengthTolerance) points.push_back(p);
    }
    // An outline that ends by repeating its first corner loses the repeat here.
    while (points.size() > 1 && (points.front() - points.back()).length() <= lengthTolerance)
        points.pop_back();
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < points.size(); ++i) {
            Vec2 a = points[(i + points.size() - 1) % points.size()];
            Vec2 b = points[i];
            Vec2 c = points[(i + 1) % points.size()];
            // The turn is about the edges' joint length times b's distance from the line a-c, so
            // this bound acts as a distance tolerance whatever the edge lengths. A spike that
            // folds straight back also has no turn and goes too. The scan then starts over, since
            // the neighbours of the removed corner now turn differently.
            if (std::fabs(turn(a, b, c)) <= lengthTolerance * ((b - a).length() + (c - b).length())) {
                points.erase(points.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
    return points;
}

// Segments cross when each has its ends on opposite sides of the other. A zero side means an end
// lies on the other's line, and within() then tells whether it lies on the segment itself, so mere
// touching counts as crossing.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    auto side = [](Vec2 p, Vec2 q, Vec2 r) {
        float t = (q - p).cross(r - p);
        return t > 0 ? 1 : (t < 0 ? -1 : 0);
    };
    auto within = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    int d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
}

bool isSimple(const Outline& points) {
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and would always count as touching; the last edge
            // is also a neighbour of the first.
            bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (neighbours) continue;
            if (segmentsCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return false;
        }
    }
    return true;
}

// Expects a, b, c counter-clockwise. A point on the border counts as inside, so triangulate() cuts
// no ear that has another corner on its edge.
bool insideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

// Each round clips one ear, a convex corner whose triangle holds no other remaining corner, so n
// corners end as n - 2 triangles. Returns false when a full round finds no ear; triangles then
// holds only those cut so far.
bool triangulate(const Outline& points, std::vector<Piece>& triangles) {
    std::vector<int> remaining(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        remaining[i] = static_cast<int>(i);
    while (remaining.size() > 3) {
        bool clipped = false;
        size_t n = remaining.size();
        for (size_t i = 0; i < n && !clipped; ++i) {
            int prev = remaining[(i + n - 1) % n], cur = remaining[i], next = remaining[(i + 1) % n];
            Vec2 a = points[static_cast<size_t>(prev)], b = points[static_cast<size_t>(cur)],
                 c = points[static_cast<size_t>(next)];
            if (turn(a, b, c) <= 0) continue;
            bool empty = true;
            for (int other : remaining) {
                if (other == prev || other == cur || other == next) continue;
                if (insideOrOnTriangle(points[static_cast<size_t>(other)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.push_back({prev, cur, next});
            remaining.erase(remaining.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    triangles.push_back(remaining);
    return true;
}

bool isConvex(const Outline& points, const Piece& piece) {
    size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = points[static_cast<size_t>(piece[i])];
        Vec2 b = points[static_cast<size_t>(piece[(i + 1) % n])];
        Vec2 c = points[static_cast<size_t>(piece[(i + 2) % n])];
        if (turn(a, b, c) < 0) return false;
    }
    return true;
}

// Joins two pieces along a shared edge when the result is convex and small enough.
bool tryMerge(const Outline& points, const Piece& first, const Piece& second, int maxCorners, Piece& merged) {
    size_t n = first.size(), m = second.size();
    // The two corners of the shared edge are in both pieces and count once: two triangles make 3 +
    // 3 - 2 = 4 corners.
    if (static_cast<int>(n + m - 2) > maxCorners) return false;
    for (size_t i = 0; i < n; ++i) {
        int u = first[i], v = first[(i + 1) % n];
        for (size_t j = 0; j < m; ++j) {
            // Both pieces run counter-clockwise, so they pass their shared edge in opposite
            // directions. {0,1,2} and {0,2,3} meet at 2-0 and 0-2, and the join is {0,1,2,3}.
            if (second[j] != v || second[(j + 1) % m] != u) continue;
            // first from v round to u, then second's corners strictly between u and v.
            merged.clear();
            for (size_t k = 0; k < n; ++k)
                merged.push_back(first[(i + 1 + k) % n]);
            for (size_t k = 2; k < m; ++k)
                merged.push_back(second[(j + k) % m]);
            return isConvex(points, merged);
        }
    }
    return false;
}

}  // namespace

bool decomposeIntoConvex(const std::vector<Vec2>& outline, int maxCorners,
                         std::vector<std::vector<Vec2>>& pieces, std::string& problem) {
    pieces.clear();
    float extent = 0;
    for (Vec2 p : outline)
        extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // The tolerance grows with the largest coordinate, as float rounding does, and never falls
    // below 1e-5; an extent of 50 gives 0.0005.
    Outline points = clean(outline, std::max(extent, 1.0f) * 1e-5f);
    if (points.size() < 3) {
        problem = "a polygon needs at least three distinct corners that are not on one line";
        return false;
    }
    if (signedArea(points) < 0) std::reverse(points.begin(), points.end());
    if (!isSimple(points)) {
        problem = "the polygon's edges cross each other";
        return false;
    }

    std::vector<Piece> convex;
    Piece whole(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        whole[i] = static_cast<int>(i);
    if (isConvex(points, whole)) {
        convex.push_back(whole);
    } else {
        if (!triangulate(points, convex)) {
            problem = "the polygon could not be split into convex pieces";
            return false;
        }
        // After each merge the search for a pair starts again, because the erase shifts the
        // indices and the joined piece may fit others. Every merge leaves one piece fewer, so the
        // loop ends.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < convex.size() && !merged; ++i) {
                for (size_t j = i + 1; j < convex.size() && !merged; ++j) {
                    Piece joined;
                    if (tryMerge(points, convex[i], convex[j], maxCorners, joined)) {
                        convex[i] = std::move(joined);
                        convex.erase(convex.begin() + static_cast<long>(j));
                        merged = true;
                    }
                }
            }
        }
    }

    // A convex outline with too many corners becomes a fan of pieces that share its first corner.
    for (const Piece& piece : convex) {
        size_t n = piece.size();
        size_t step = static_cast<size_t>(maxCorners - 2);
        // Each piece takes corner 0 and up to step + 1 more, starting at the corner where the
        // previous piece stopped. With ten corners and a limit of 8 the pieces are 0 to 7, then 0,
        // 7, 8, 9; a piece within the limit comes out whole. maxCorners must be at least 3, or the
        // step would be zero.
        for (size_t start = 1; start + 1 < n; start += step) {
            std::vector<Vec2> out{points[static_cast<size_t>(piece[0])]};
            for (size_t k = start; k <= std::min(start + step, n - 1); ++k) {
                out.push_back(points[static_cast<size_t>(piece[k])]);
            }
            pieces.push_back(std::move(out));
        }
    }
    return true;
}

}  // namespace hr
