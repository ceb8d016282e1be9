#pragma once
// What a fill or stroke is coloured with: a solid colour, a linear or radial gradient, or a pattern
// function. Gradient geometry is in drawing units and follows the raster transform, like the shapes.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/art/color.h"
#include "platform/render/art/geometry.h"

namespace hr::art {

struct ColorStop {
    float offset = 0;  // 0..1 along the gradient
    Color color;
};

class PaintSampler;

// Gradient colours are looked up in a table this long: finer than any gradient in a picture needs.
inline constexpr std::size_t kRampSize = 1024;

class Paint {
  public:
    // A pattern is asked for the colour at a point in drawing units.
    using Pattern = std::function<Color(Point)>;

    // Implicit, so that a fill can take a plain colour.
    Paint(Color color) : kind_(Kind::Solid), color_(color) {}
    static Paint solid(Color color) { return Paint(color); }
    // Before `from` the first stop's colour, after `to` the last's.
    static Paint linear(Point from, Point to, std::vector<ColorStop> stops);
    static Paint linear(Point from, Point to, Color first, Color last) {
        return linear(from, to, {{0, first}, {1, last}});
    }
    static Paint radial(Point centre, float radius, std::vector<ColorStop> stops);
    static Paint radial(Point centre, float radius, Color inner, Color outer) {
        return radial(centre, radius, {{0, inner}, {1, outer}});
    }
    static Paint pattern(Pattern pattern);

    // Ready to colour device pixels under the given drawing transform.
    PaintSampler sampler(const Affine& transform) const;

  private:
    enum class Kind { Solid, Linear, Radial, Pattern };
    Paint() = default;
    friend class PaintSampler;

    Kind kind_ = Kind::Solid;
    Color color_;
    Point from_, to_;
    float radius_ = 1;
    // Shared so that copying a gradient paint stays cheap.
    std::shared_ptr<const std::array<Color, kRampSize>> ramp_;  // premultiplied
    std::shared_ptr<const Pattern> pattern_;
};

// A paint bound to a transform: gives the premultiplied colour at a device pixel centre.
class PaintSampler {
  public:
    bool constant() const { return kind_ == Paint::Kind::Solid; }
    // The same colour all along each pixel row (solid, or a gradient running straight down).
    bool constantAlongRows() const { return constant() || (kind_ == Paint::Kind::Linear && gx_ == 0); }
    Color at(float x, float y) const;
    // at() for the pixel centres of a row from column x0 on, each where its coverage is above zero
    // (the others are left as they were).
    void row(int x0, float y, const float* coverage, int count, Color* out) const;

  private:
    friend class Paint;
    Paint::Kind kind_ = Paint::Kind::Solid;
    Color solid_;
    // Linear: t = gx x + gy y + g0 in device space.
    float gx_ = 0, gy_ = 0, g0_ = 0;
    Affine toUser_;
    Point centre_;
    float inverseRadius_ = 1;
    const std::array<Color, kRampSize>* ramp_ = nullptr;
    const Paint::Pattern* pattern_ = nullptr;
};

}  // namespace hr::art
