#pragma once
// Drawing straight into a frame held in memory, for what SDL's software renderer does slowly: a turned
// picture or a textured triangle goes through its general triangle rasterizer (a temporary surface per
// triangle, then a blended copy), so the painter maps such pictures onto the frame's pixels itself.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace hr {

// 32-bit pixels, eight bits a channel.
struct FramePixels {
    uint8_t* pixels = nullptr;
    int pitch = 0;
    // Drawing stays within [left, right) × [top, bottom).
    int left = 0, top = 0, right = 0, bottom = 0;
    // Blue, green, red, alpha in memory (SDL's ARGB8888 on a little-endian machine) instead of red first.
    bool blueFirst = false;
    bool usable() const { return pixels && right > left && bottom > top; }
};

// A picture's pixels, red, green, blue, alpha in memory.
struct PicturePixels {
    const uint8_t* rgba = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

// Colour each texel is multiplied by, as SDL modulates a texture by a vertex colour.
struct PixelTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// The picture laid onto the frame by the affine map that takes the texture coordinates `uvs` (0 to 1
// across the picture) to the frame points `corners`: onto their triangle, or with `parallelogram` onto
// the one with sides corners[1] - corners[0] and corners[2] - corners[0]. Each pixel whose centre falls
// inside takes the nearest texel, or with `smooth` the bilinear mix of the four around it. `blend`
// mixes by the texel's alpha; without it texels replace the frame's pixels.
void drawMappedPicture(const FramePixels& frame, const PicturePixels& picture, const Vec2 corners[3],
                       const Vec2 uvs[3], bool parallelogram, PixelTint tint, bool blend, bool smooth);

// Where each row of a picture shows, and where it is wholly opaque: a copy with blending then skips the
// clear runs and copies the opaque ones as they are, mixing only the pixels in between (the edges of
// hills, clouds and panels).
struct PixelRuns {
    struct Run {
        uint16_t from, to;  // pixels [from, to) of the row, none of them clear
        bool opaque;
    };
    // Row y's runs are runs[rowStart[y]] up to runs[rowStart[y + 1]].
    std::vector<uint32_t> rowStart;
    std::vector<Run> runs;

    // Empty for a picture wider than a run can count.
    static PixelRuns of(const PicturePixels& picture);
    bool empty() const { return rowStart.empty(); }
};

// The picture's pixels from (sourceX, sourceY), width × height of them, copied upright to the frame
// with their top-left at (x, y), mixed by their alpha with `blend` (the picture's runs, when given,
// spare the clear and opaque ones the mixing); cut to the frame's bounds and to the picture.
void copyPicture(const FramePixels& frame, const PicturePixels& picture, const PixelRuns* runs, int sourceX,
                 int sourceY, int width, int height, int x, int y, bool blend);

}  // namespace hr
