#include "platform/render/frame_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hr {

namespace {

// x · 257 / 65536 rounds x / 255 to within one for 0 <= x <= 255 · 255, without a division.
inline int over255(int x) {
    return (x * 257 + 32768) >> 16;
}

// Pixels as 32-bit words, red in the low byte, alpha in the high one (memory order red, green, blue,
// alpha on a little-endian machine, which the painter checks before drawing here).
inline uint32_t load(const uint8_t* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

inline void store(uint8_t* p, uint32_t word) {
    std::memcpy(p, &word, 4);
}

inline uint32_t pack(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
           static_cast<uint32_t>(a) << 24;
}

inline uint32_t swapRedBlue(uint32_t word) {
    return (word & 0xff00ff00u) | (word & 0xffu) << 16 | ((word >> 16) & 0xffu);
}

// Two channels eight bits each, at bits 0 and 16, mixed: (s · a + d · (255 - a)) / 255 per channel.
inline uint32_t mixPair(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t sum = s * a + d * (255 - a) + 0x00800080u;
    return ((sum + ((sum >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// The source pixel (tinted, red in the low byte) onto the frame's pixel at `out`: SDL's blend, the
// colour mixed by the source's alpha and the alpha becoming a + d · (1 - a).
inline void put(uint8_t* out, uint32_t source, bool blend, bool blueFirst) {
    const uint32_t a = source >> 24;
    if (blend && a == 0) return;
    if (blueFirst) source = swapRedBlue(source);
    if (!blend || a == 255) {
        store(out, source);
        return;
    }
    const uint32_t d = load(out);
    // Red and blue as one pair; green and alpha as the other, alpha mixed as if its source were 255.
    const uint32_t redBlue = mixPair(source & 0x00ff00ffu, d & 0x00ff00ffu, a);
    const uint32_t greenAlpha = mixPair(((source >> 8) & 0xffu) | 0x00ff0000u, (d >> 8) & 0x00ff00ffu, a);
    store(out, redBlue | greenAlpha << 8);
}

// Narrows [from, to) to the pixel columns whose centres x + 0.5 give base + slope · (x + 0.5) in
// [0, 1), widened by `grow` pixels each way.
void keepWithinUnit(float base, float slope, float grow, int& from, int& to) {
    if (slope == 0.0f) {
        if (!(base >= 0.0f && base < 1.0f)) to = from;
        return;
    }
    float a = (0.0f - base) / slope - 0.5f, b = (1.0f - base) / slope - 0.5f;
    if (a > b) std::swap(a, b);
    // Outside the frame's range the bounds may not fit an int.
    const float low = static_cast<float>(from) - 1.0f, high = static_cast<float>(to) + 1.0f;
    auto within = [&](float v) { return v >= low ? (v <= high ? v : high) : low; };
    a = within(a - grow);
    b = within(b + grow);
    from = std::max(from, static_cast<int>(std::ceil(a)));
    to = std::min(to, static_cast<int>(std::ceil(b)));
}

// Frame point p = origin + s · across + t · down, for s and t in [0, 1), and with `triangle` also
// s + t < 1; its texel, in texels, texel + s · texelAcross + t · texelDown.
struct Mapping {
    Vec2 origin, across, down;
    Vec2 texel, texelAcross, texelDown;
    bool triangle = false;
};

void drawMapping(const FramePixels& frame, const PicturePixels& picture, const Mapping& m, PixelTint tint,
                 bool blend, bool smooth) {
    if (!frame.usable() || !picture.rgba || picture.width <= 0 || picture.height <= 0) return;
    const Vec2 corners[4] = {m.origin, m.origin + m.across, m.origin + m.across + m.down, m.origin + m.down};
    for (const Vec2& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
    }
    const float det = m.across.cross(m.down);
    if (!std::isfinite(det) || std::fabs(det) < 1e-6f) return;
    // s = d × down / det and t = across × d / det, for d the point less the origin.
    const float sPerX = m.down.y / det, sPerY = -m.down.x / det;
    const float tPerX = -m.across.y / det, tPerY = m.across.x / det;
    const float s0 = -(m.origin.x * sPerX + m.origin.y * sPerY);
    const float t0 = -(m.origin.x * tPerX + m.origin.y * tPerY);
    const int shown = m.triangle ? 3 : 4;
    float top = corners[0].y, bottom = corners[0].y;
    for (int i = 1; i < shown; ++i) {
        const Vec2& c = corners[i == 2 && m.triangle ? 3 : i];
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    if (!(bottom > top)) return;
    const int firstRow = std::max(frame.top, static_cast<int>(std::floor(std::max(top, -1.0f))));
    const int endRow = std::min(frame.bottom, static_cast<int>(std::ceil(std::min(bottom, 1e7f))));
    // Opaque pieces that share an edge (a tiled fill) take the pixels on it twice rather than leave a
    // crack where rounding puts a centre outside both; blended ones would show the seam.
    const float grow = blend ? 0.0f : 1e-3f;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const int lastColumn = picture.width - 1, lastRow = picture.height - 1;
    auto texel = [&](int x, int y) {
        return picture.rgba + static_cast<size_t>(y) * picture.pitch + static_cast<size_t>(x) * 4;
    };
    for (int y = firstRow; y < endRow; ++y) {
        const float centreY = static_cast<float>(y) + 0.5f;
        const float sRow = s0 + sPerY * centreY, tRow = t0 + tPerY * centreY;
        int from = frame.left, to = frame.right;
        keepWithinUnit(sRow, sPerX, grow, from, to);
        keepWithinUnit(tRow, tPerX, grow, from, to);
        if (m.triangle) keepWithinUnit(sRow + tRow, sPerX + tPerX, grow, from, to);
        uint8_t* out = frame.pixels + static_cast<size_t>(y) * frame.pitch + static_cast<size_t>(from) * 4;
        for (int x = from; x < to; ++x, out += 4) {
            const float centreX = static_cast<float>(x) + 0.5f;
            const float s = std::clamp(sRow + sPerX * centreX, 0.0f, 1.0f);
            const float t = std::clamp(tRow + tPerX * centreX, 0.0f, 1.0f);
            const float u = m.texel.x + m.texelAcross.x * s + m.texelDown.x * t;
            const float v = m.texel.y + m.texelAcross.y * s + m.texelDown.y * t;
            int r, g, b, a;
            if (!smooth) {
                const uint8_t* p = texel(std::clamp(static_cast<int>(u), 0, lastColumn),
                                         std::clamp(static_cast<int>(v), 0, lastRow));
                r = p[0], g = p[1], b = p[2], a = p[3];
            } else {
                // Between texel centres, as SDL's linear scaling filters.
                const float fu = std::clamp(u - 0.5f, 0.0f, static_cast<float>(lastColumn));
                const float fv = std::clamp(v - 0.5f, 0.0f, static_cast<float>(lastRow));
                const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
                const int x1 = std::min(x0 + 1, lastColumn), y1 = std::min(y0 + 1, lastRow);
                const int wx = static_cast<int>((fu - static_cast<float>(x0)) * 256.0f);
                const int wy = static_cast<int>((fv - static_cast<float>(y0)) * 256.0f);
                const uint8_t *p00 = texel(x0, y0), *p10 = texel(x1, y0), *p01 = texel(x0, y1),
                              *p11 = texel(x1, y1);
                int mixed[4];
                for (int k = 0; k < 4; ++k) {
                    const int upper = p00[k] * 256 + (p10[k] - p00[k]) * wx;
                    const int lower = p01[k] * 256 + (p11[k] - p01[k]) * wx;
                    mixed[k] = (upper * 256 + (lower - upper) * wy + 32768) >> 16;
                }
                r = mixed[0], g = mixed[1], b = mixed[2], a = mixed[3];
            }
            if (tinted) {
                r = over255(r * tint.r);
                g = over255(g * tint.g);
                b = over255(b * tint.b);
                a = over255(a * tint.a);
            }
            put(out, pack(r, g, b, a), blend, frame.blueFirst);
        }
    }
}

}  // namespace

void drawMappedPicture(const FramePixels& frame, const PicturePixels& picture, const Vec2 corners[3],
                       const Vec2 uvs[3], bool parallelogram, PixelTint tint, bool blend, bool smooth) {
    const Vec2 size{static_cast<float>(picture.width), static_cast<float>(picture.height)};
    auto texels = [&](Vec2 uv) { return Vec2{uv.x * size.x, uv.y * size.y}; };
    drawMapping(frame, picture,
                {corners[0], corners[1] - corners[0], corners[2] - corners[0], texels(uvs[0]),
                 texels(uvs[1] - uvs[0]), texels(uvs[2] - uvs[0]), !parallelogram},
                tint, blend, smooth);
}

PixelRuns PixelRuns::of(const PicturePixels& picture) {
    PixelRuns result;
    if (!picture.rgba || picture.width <= 0 || picture.height <= 0 || picture.width > 65535) return result;
    result.rowStart.reserve(static_cast<size_t>(picture.height) + 1);
    for (int y = 0; y < picture.height; ++y) {
        result.rowStart.push_back(static_cast<uint32_t>(result.runs.size()));
        const uint8_t* row = picture.rgba + static_cast<size_t>(y) * picture.pitch;
        for (int x = 0; x < picture.width;) {
            const uint8_t alpha = row[x * 4 + 3];
            if (alpha == 0) {
                ++x;
                continue;
            }
            const bool opaque = alpha == 255;
            int end = x + 1;
            while (end < picture.width && row[end * 4 + 3] != 0 && (row[end * 4 + 3] == 255) == opaque)
                ++end;
            result.runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end), opaque});
            x = end;
        }
    }
    result.rowStart.push_back(static_cast<uint32_t>(result.runs.size()));
    return result;
}

void copyPicture(const FramePixels& frame, const PicturePixels& picture, const PixelRuns* runs, int sourceX,
                 int sourceY, int width, int height, int x, int y, bool blend) {
    if (!frame.usable() || !picture.rgba) return;
    // Cut to the picture, then to the frame, moving both corners alike.
    auto cut = [](int& from, int& to, int& other, int low, int high) {
        if (from < low) {
            other += low - from;
            from = low;
        }
        to = std::min(to, high);
    };
    int sourceRight = sourceX + width, sourceBottom = sourceY + height;
    cut(sourceX, sourceRight, x, 0, picture.width);
    cut(sourceY, sourceBottom, y, 0, picture.height);
    int right = x + (sourceRight - sourceX), bottom = y + (sourceBottom - sourceY);
    cut(x, right, sourceX, frame.left, frame.right);
    cut(y, bottom, sourceY, frame.top, frame.bottom);
    if (right <= x || bottom <= y) return;
    sourceRight = sourceX + (right - x);
    const bool useRuns = blend && runs && runs->rowStart.size() == static_cast<size_t>(picture.height) + 1;
    // A stretch of source pixels [from, to) of the row onto the frame.
    auto copy = [&](const uint8_t* in, uint8_t* out, int count, bool mix) {
        if (!mix && !frame.blueFirst) {
            std::memcpy(out, in, static_cast<size_t>(count) * 4);
            return;
        }
        for (const uint8_t* end = in + static_cast<size_t>(count) * 4; in < end; in += 4, out += 4)
            put(out, load(in), mix, frame.blueFirst);
    };
    for (int row = y; row < bottom; ++row) {
        const int sourceRow = sourceY + row - y;
        const uint8_t* in = picture.rgba + static_cast<size_t>(sourceRow) * picture.pitch;
        uint8_t* out = frame.pixels + static_cast<size_t>(row) * frame.pitch;
        auto at = [&](int sourceColumn) {
            return std::pair{in + static_cast<size_t>(sourceColumn) * 4,
                             out + static_cast<size_t>(x + sourceColumn - sourceX) * 4};
        };
        if (!useRuns) {
            auto [from, to] = at(sourceX);
            copy(from, to, right - x, blend);
            continue;
        }
        const PixelRuns::Run* first = runs->runs.data() + runs->rowStart[static_cast<size_t>(sourceRow)];
        const PixelRuns::Run* last = runs->runs.data() + runs->rowStart[static_cast<size_t>(sourceRow) + 1];
        // A narrow slice of a wide row (a band's column) starts at its own run.
        for (const PixelRuns::Run* run =
                 std::partition_point(first, last, [&](const PixelRuns::Run& r) { return r.to <= sourceX; });
             run < last && run->from < sourceRight; ++run) {
            const int from = std::max<int>(run->from, sourceX), to = std::min<int>(run->to, sourceRight);
            if (to <= from) continue;
            auto [source, target] = at(from);
            copy(source, target, to - from, !run->opaque);
        }
    }
}

}  // namespace hr
