/*
 * Draws each picture by calling a colour function for every pixel centre. A name is looked up in a
 * table of makers; the maker found creates a Canvas, shades it and hands the finished pixels out.
 * Outlines come from signed distances that become alpha, and surface texture from noise hashed out
 * of cell coordinates and a seed. No random state is involved, so a name gives the same picture
 * each time, and nothing is cached, so each request draws it again.
 */
#include "platform/render/placeholder_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/engine/math.h"

namespace hr {

namespace {

// Channels run from 0 to 1 with straight alpha, meaning the colour is not multiplied by a. Values
// may stray outside that range until Canvas::blend clamps them.
struct Rgba {
    float r, g, b, a;
};

// Alpha is interpolated along with the colour. t is not clamped here, so a caller whose ramp can
// run past its ends clamps it first.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Takes 0xRRGGBB: 0xff8000 gives r = 1, g = 128 / 255 = 0.502 and b = 0.
Rgba hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

// Coverage of a signed distance (negative inside) over about one pixel, for smooth edges.
float cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Distance from a point, given relative to the box's centre, to its rounded outline: negative
// inside, zero on the edge. fabs folds the four quadrants into one, the box is shrunk by the
// radius, and the radius is taken off the result to round the corners. For half sizes 120 by 22
// and radius 14, the point (120, 0) gives qx = 14 and qy = -8, so 14 + 0 - 14 = 0.
float roundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    float qx = std::fabs(x) - halfWidth + radius, qy = std::fabs(y) - halfHeight + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Scrambles a cell and seed into a repeatable value from 0 to 1, both ends included. The
// arithmetic is unsigned so that overflow wraps, which signed integers do not guarantee. Only 24
// bits are kept because a float holds them exactly.
float hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0xffffff);
}

// Value noise that repeats every `period` cells both ways, so tiles join without seams.
float tileNoise(float x, float y, int period, int seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The remainder is taken twice because % keeps the sign in C++: with period 8, cell -1 gives
    // -1, then 7. Cell 8 becomes cell 0, so the last cell blends towards the first.
    auto at = [&](int cx, int cy) { return hash(((cx % period) + period) % period, ((cy % period) + period) % period, seed); };
    // These weights have zero slope at both ends of a cell, so the cell borders do not show as
    // creases.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Holds a picture while it is being drawn. finish moves the picture out, so it is the last call
// made on a canvas.
class Canvas {
public:
    Canvas(int width, int height) : picture_() {
        picture_.width = width;
        picture_.height = height;
        // Every pixel starts fully transparent, which lets the first blend store its colour
        // unmixed. The cast makes the size multiply in size_t rather than int.
        picture_.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    }
    int width() const { return picture_.width; }
    int height() const { return picture_.height; }
    // Paints every pixel with what `shade` returns for its centre (x right, y down).
    void shade(const std::function<Rgba(float x, float y)>& shader) {
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) blend(x, y, shader(x + 0.5f, y + 0.5f));
        }
    }
    // Lays a colour over the pixel with straight alpha. On an untouched pixel dstA is 0, so outA =
    // a and the source colour is kept whole even at a soft edge; over an opaque pixel, a = 0.5
    // averages the two. x and y are not checked and must lie inside the canvas.
    void blend(int x, int y, Rgba c) {
        uint8_t* p = &picture_.rgba[(static_cast<size_t>(y) * width() + x) * 4];
        float a = std::clamp(c.a, 0.0f, 1.0f);
        float dstA = p[3] / 255.0f;
        float outA = a + dstA * (1 - a);
        auto channel = [&](int i, float src) {
            float dst = p[i] / 255.0f;
            // With both alphas at zero there is nothing to divide by, so the colour becomes black.
            float out = outA > 0 ? (src * a + dst * dstA * (1 - a)) / outA : 0.0f;
            // Adding 0.5 rounds to the nearest byte instead of cutting down: 0.5 gives 127.5 + 0.5
            // = 128.
            p[i] = static_cast<uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        channel(0, c.r);
        channel(1, c.g);
        channel(2, c.b);
        p[3] = static_cast<uint8_t>(outA * 255.0f + 0.5f);
    }
    SpritePicture finish(float pixelsPerUnit, float pivotX = 0.5f, float pivotY = 0.5f, float border = 0.0f,
                         bool tileable = false) {
        picture_.pixelsPerUnit = pixelsPerUnit;
        picture_.pivotX = pivotX;
        picture_.pivotY = pivotY;
        picture_.borders = {border, border, border, border};
        picture_.tileable = tileable;
        // picture_ is a member, so a plain return would copy all its pixels.
        return std::move(picture_);
    }

private:
    SpritePicture picture_;
};

SpritePicture sky() {
    Canvas c(4, 256);
    // The colour depends on y alone, so four columns are enough. The power keeps the upper colour
    // longer: halfway down the mix is 0.5^1.4, about 0.38.
    c.shade([](float, float y) { return mix(hex(0x3f8fdc), hex(0xd7f0ff), std::pow(y / 256.0f, 1.4f)); });
    return c.finish(100, 0.5f, 0.5f, 0, true);
}

SpritePicture hills(unsigned top, unsigned bottom, int seed, float height) {
    Canvas c(512, 256);
    c.shade([&](float x, float y) {
        // t makes one full turn across the width. The sines below use whole multiples of it (2, 5
        // and 11), so the ridge meets itself at the left and right edges; a fractional multiple
        // would leave a step.
        float t = x / 512.0f * 2.0f * std::numbers::pi_v<float>;
        // The ridge is measured down from the top, so a larger height raises it: 0.55 centres it
        // at 256 * 0.45 = 115 pixels. The waves add at most 71 either way, and the seed only
        // shifts their phases.
        float ridge = 256.0f * (1.0f - height) + 40.0f * std::sin(t * 2 + seed) + 22.0f * std::sin(t * 5 + seed * 2.3f) +
                      9.0f * std::sin(t * 11 + seed * 0.7f);
        float inside = cover(ridge - y);
        Rgba colour = mix(hex(top), hex(bottom), std::clamp((y - ridge) / 160.0f, 0.0f, 1.0f));
        colour.a *= inside;
        return colour;
    });
    return c.finish(100, 0.5f, 0.0f, 0, true);
}

SpritePicture ground() {
    Canvas c(128, 128);
    c.shade([](float x, float y) {
        float n = 0.6f * tileNoise(x / 16, y / 16, 8, 3) + 0.4f * tileNoise(x / 5, y / 5, 25, 7);
        Rgba base = mix(hex(0x8a5a2b), hex(0xb07a3e), n);
        float stone = tileNoise(x / 9, y / 9, 14, 11);
        // Stones appear only at the noise's peaks: they start at 0.78 and reach full strength at
        // 0.78 + 1 / 8 = 0.905.
        if (stone > 0.78f) base = mix(base, hex(0x6d4522), std::min(1.0f, (stone - 0.78f) * 8));
        return base;
    });
    return c.finish(100, 0.5f, 0.5f, 0, true);
}

SpritePicture grassBand() {
    Canvas c(128, 32);
    c.shade([](float x, float y) {
        // The noise is sampled along x only, so each column has one blade height between 5 and 8.
        // The grass then starts between y = 14 and y = 12.8, and everything above it is
        // transparent.
        float blade = 5.0f + 3.0f * tileNoise(x / 3, 0, 43, 5);
        if (y < 16 - blade * 0.4f) return Rgba{0, 0, 0, 0};
        float n = tileNoise(x / 6, y / 6, 22, 9);
        // The clamp matters near the bottom, where y / 32 plus up to 0.3 of noise passes 1.
        Rgba grass = mix(hex(0x4fb83a), hex(0x2f8a28), std::clamp(y / 32.0f + 0.3f * n, 0.0f, 1.0f));
        if (y > 26) grass = mix(grass, hex(0x7a4f26), (y - 26) / 6.0f);
        return grass;
    });
    return c.finish(100, 0.5f, 0.5f, 0, true);
}

SpritePicture road() {
    Canvas c(128, 32);
    c.shade([](float x, float y) {
        float n = tileNoise(x / 3, y / 3, 43, 13);
        Rgba asphalt = mix(hex(0x3c3f44), hex(0x4b4f55), n);
        if (y < 3) asphalt = hex(0x8d9096);
        // The dash fills 64 of the 128 columns, so tiles laid side by side show dashes and gaps of
        // equal length.
        if (y > 12 && y < 15 && x > 16 && x < 80) asphalt = hex(0xf4d03f);
        if (y > 27) asphalt = mix(asphalt, hex(0x6d4522), (y - 27) / 5.0f);
        return asphalt;
    });
    return c.finish(100, 0.5f, 0.5f, 0, true);
}

SpritePicture coin() {
    Canvas c(64, 64);
    c.shade([](float x, float y) {
        float d = std::hypot(x - 32, y - 32);
        Rgba colour = mix(hex(0xffe14d), hex(0xe0a800), std::clamp((x + y) / 128.0f, 0.0f, 1.0f));
        // Later tests overwrite earlier ones: the rim takes everything beyond radius 24, then the
        // alpha cuts the disc at 30. The colour is also set outside the disc, so soft edge pixels
        // keep the rim's colour.
        if (d > 24) colour = hex(0xc98a00);
        if (d < 14 && std::fabs(x - 32) < 4) colour = hex(0xfff3a8);
        colour.a = cover(d - 30);
        return colour;
    });
    return c.finish(80);
}

SpritePicture crate() {
    Canvas c(64, 64);
    c.shade([](float x, float y) {
        // Noise cells are 2 pixels wide and 12 tall, which stretches the grain vertically.
        float n = tileNoise(x / 2, y / 12, 32, 17);
        Rgba wood = mix(hex(0xb9833f), hex(0xd9a55a), n);
        bool frame = x < 7 || x > 57 || y < 7 || y > 57;
        bool brace = std::fabs((x - 32) - (y - 32)) < 5;
        if (frame || brace) wood = mix(hex(0x8a5a24), hex(0x9c6a2e), n);
        if (x < 1.5f || x > 62.5f || y < 1.5f || y > 62.5f) wood = hex(0x5a3814);
        return wood;
    });
    return c.finish(64);
}

SpritePicture carBody() {
    Canvas c(256, 96);
    c.shade([](float x, float y) {
        float body = roundedBoxDistance(x - 128, y - 60, 120, 22, 14);
        float cabin = roundedBoxDistance(x - 118, y - 30, 56, 24, 18);
        // The smaller of two signed distances joins the shapes, so the outline below follows body
        // and cabin as one.
        float d = std::min(body, cabin);
        Rgba colour = mix(hex(0xff4b3e), hex(0xc81e1e), std::clamp(y / 96.0f, 0.0f, 1.0f));
        float window = roundedBoxDistance(x - 118, y - 32, 46, 16, 12);
        if (window < 0) colour = mix(hex(0xbfe8ff), hex(0x6fb3e0), std::clamp((y - 16) / 32.0f, 0.0f, 1.0f));
        if (std::fabs(x - 118) < 3 && window < 0) colour = hex(0xc81e1e);
        // Darkens the outermost 3 pixels of the joined shape. Pixels outside are coloured too, but
        // the alpha hides them.
        if (d > -3) colour = hex(0x5a0e0e);
        colour.a = cover(d);
        return colour;
    });
    return c.finish(80);
}

SpritePicture wheel() {
    Canvas c(64, 64);
    c.shade([](float x, float y) {
        float d = std::hypot(x - 32, y - 32);
        Rgba colour = hex(0x222428);
        if (d < 16) colour = hex(0xb8bcc4);
        if (d < 5) colour = hex(0x55585e);
        float angle = std::atan2(y - 32, x - 32);
        // sin(3 * angle) is zero every 60 degrees, which gives six spokes, kept between the hub
        // and the rim.
        if (d < 15 && d > 6 && std::fabs(std::sin(angle * 3)) < 0.25f) colour = hex(0x8a8e96);
        colour.a = cover(d - 31);
        return colour;
    });
    return c.finish(80);
}

SpritePicture softDot(float hardness) {
    Canvas c(32, 32);
    c.shade([&](float x, float y) {
        float d = std::hypot(x - 16, y - 16) / 16.0f;
        // Corners lie beyond distance 1, and a negative base with a fractional power would give
        // NaN; the clamp makes them transparent. A higher hardness shrinks the dot: halfway out,
        // 1.6 leaves alpha 0.33 and 3.0 leaves 0.125.
        float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        return Rgba{1, 1, 1, std::pow(a, hardness)};
    });
    return c.finish(32);
}

SpritePicture cloud() {
    Canvas c(256, 128);
    c.shade([](float x, float y) {
        // The nearest of three circles and a low rounded box, so their union makes one outline.
        float d = std::min({std::hypot(x - 80, y - 76) - 38, std::hypot(x - 130, y - 58) - 46, std::hypot(x - 182, y - 80) - 34,
                            roundedBoxDistance(x - 130, y - 96, 96, 18, 18)});
        Rgba colour = mix(hex(0xffffff), hex(0xdbe8f5), std::clamp((y - 50) / 70.0f, 0.0f, 1.0f));
        colour.a = cover(d) * 0.95f;
        return colour;
    });
    return c.finish(40);
}

SpritePicture roundedRect(int size, float radius, Rgba top, Rgba bottom, Rgba edge, float edgeWidth) {
    Canvas c(size, size);
    float half = size * 0.5f;
    c.shade([&](float x, float y) {
        // The box stops one pixel short of the canvas on each side, leaving room for the smooth
        // edge.
        float d = roundedBoxDistance(x - half, y - half, half - 1, half - 1, radius);
        Rgba colour = mix(top, bottom, y / size);
        if (d > -edgeWidth) colour = edge;
        colour.a *= cover(d);
        return colour;
    });
    // The border spans the one-pixel margin and the whole corner arc, with a pixel to spare:
    // radius 22 gives 24.
    return c.finish(100, 0.5f, 0.5f, radius + 2);
}

SpritePicture circle(int size) {
    Canvas c(size, size);
    float half = size * 0.5f;
    c.shade([&](float x, float y) { return Rgba{1, 1, 1, cover(std::hypot(x - half, y - half) - (half - 1))}; });
    return c.finish(100);
}

SpritePicture check() {
    Canvas c(64, 64);
    c.shade([](float x, float y) {
        auto segment = [&](float ax, float ay, float bx, float by) {
            float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
            // t is the nearest point along the segment. Clamping it to the ends gives the stroke
            // round caps, and subtracting 6 below makes it 12 pixels wide.
            float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            return std::hypot(px - dx * t, py - dy * t);
        };
        float d = std::min(segment(14, 34, 27, 47), segment(27, 47, 52, 17)) - 6;
        return Rgba{1, 1, 1, cover(d)};
    });
    return c.finish(100);
}

SpritePicture white() {
    Canvas c(4, 4);
    c.shade([](float, float) { return Rgba{1, 1, 1, 1}; });
    return c.finish(4, 0.5f, 0.5f, 0, true);
}

using Maker = std::function<SpritePicture()>;

// Built on the first call and shared afterwards. std::less<> allows a lookup by string_view
// without building a std::string.
const std::map<std::string, Maker, std::less<>>& makers() {
    static const std::map<std::string, Maker, std::less<>> table = {
        {"sky", sky},
        {"hills_far", [] { return hills(0x9fd3a8, 0x7cbf8a, 1, 0.55f); }},
        {"hills_near", [] { return hills(0x5fb55a, 0x3f8f3f, 4, 0.45f); }},
        {"ground_green", ground},
        {"grass_top", grassBand},
        {"road", road},
        {"coin", coin},
        {"crate", crate},
        {"car_body", carBody},
        {"wheel", wheel},
        {"particle_dust", [] { return softDot(1.6f); }},
        {"particle_spark", [] { return softDot(3.0f); }},
        {"cloud", cloud},
        {"ui_button", [] { return roundedRect(96, 22, hex(0xffffff), hex(0xdfe6ee), hex(0x9aa8b8), 3); }},
        {"ui_panel", [] { return roundedRect(96, 26, hex(0x1d2a3a, 0.88f), hex(0x13202e, 0.88f), hex(0xffffff, 0.35f), 2); }},
        {"ui_bar", [] { return roundedRect(32, 10, hex(0xffffff), hex(0xffffff), hex(0xffffff), 0); }},
        {"ui_circle", [] { return circle(64); }},
        {"ui_check", check},
        {"white", white},
    };
    return table;
}

}  // namespace

std::optional<SpritePicture> placeholderPicture(std::string_view name) {
    auto it = makers().find(name);
    if (it == makers().end()) return std::nullopt;
    // Runs the maker, so the caller receives a freshly drawn picture of its own.
    return it->second();
}

// Names come in the map's sorted order, and no picture is drawn.
std::vector<std::string> placeholderPictureNames() {
    std::vector<std::string> names;
    for (const auto& [name, maker] : makers()) names.push_back(name);
    return names;
}

}  // namespace hr
