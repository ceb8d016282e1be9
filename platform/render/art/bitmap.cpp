/*
 * Keeps each pixel as four bytes from offset (y * width + x) * 4 in one buffer that starts zeroed.
 */
#include "platform/render/art/bitmap.h"

#include <algorithm>
#include <cassert>

namespace hr::art {

// width and height are initialised before rgba, so the buffer size is computed from values already
// raised to 0.
Bitmap::Bitmap(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), rgba(static_cast<std::size_t>(width) * height * 4, 0) {}

Pixel Bitmap::pixel(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    const uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::setPixel(int x, int y, Pixel v) {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    p[0] = v.r;
    p[1] = v.g;
    p[2] = v.b;
    p[3] = v.a;
}

}  // namespace hr::art
