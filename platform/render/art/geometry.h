#pragma once
// Points and affine transforms of the art kit's drawing space: pixels, x to the right, y downwards.

#include <cmath>
#include <numbers>

namespace hr::art {

struct Point {
    float x = 0, y = 0;
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Point&) const = default;
    constexpr float dot(Point o) const { return x * o.x + y * o.y; }
    constexpr float cross(Point o) const { return x * o.y - y * o.x; }
    float length() const { return std::hypot(x, y); }
};

constexpr Point lerp(Point a, Point b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// floor and ceil to an int for the per-pixel paths: without SSE4.1 std::floor is a library call.
constexpr int floorToInt(float v) {
    int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}
constexpr int ceilToInt(float v) {
    int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i) ? 1 : 0);
}

// x' = a x + c y + e, y' = b x + d y + f.
class Affine {
  public:
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive angles turn clockwise on screen, because y points down.
    static Affine rotation(float degrees) {
        float r = degrees * std::numbers::pi_v<float> / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // Applies this after `inner`: (this * inner)(p) == this(inner(p)).
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    constexpr float determinant() const { return a * d - b * c; }
    // The mean length a unit becomes, used to scale stroke widths and curve tolerances.
    float meanScale() const { return std::sqrt(std::abs(determinant())); }
    // The identity for a degenerate transform, whose image is a line and fills nothing anyway.
    constexpr Affine inverse() const {
        float det = determinant();
        if (det == 0) return {};
        float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * f - d * e) * id, (b * e - a * f) * id};
    }
};

}  // namespace hr::art
