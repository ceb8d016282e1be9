#pragma once
// A picture the art kit made: RGBA8 with straight alpha, row-major from the top-left pixel, tightly packed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hr::art {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
};

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Bitmap() = default;
    // A fully transparent picture of that size (negative sizes count as 0).
    Bitmap(int width, int height);

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t stride() const { return static_cast<std::size_t>(width) * 4; }
    const uint8_t* data() const { return rgba.data(); }
    uint8_t* data() { return rgba.data(); }

    // Pixel access without bounds checks in release builds; x in [0, width), y in [0, height).
    Pixel pixel(int x, int y) const;
    void setPixel(int x, int y, Pixel p);
};

}  // namespace hr::art
