#pragma once
// Colours of the art kit: straight (not premultiplied) RGBA, each channel 0 to 1, in the sRGB values that
// end up in the image.

#include <algorithm>
#include <cstdint>

namespace hr::art {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr bool operator==(const Color&) const = default;

    // From 0xRRGGBB, the way colours are written in a paint program.
    static constexpr Color hex(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
                alpha};
    }
    static constexpr Color rgb(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white(float alpha = 1.0f) { return {1, 1, 1, alpha}; }
    static constexpr Color black(float alpha = 1.0f) { return {0, 0, 0, alpha}; }
    static constexpr Color transparent() { return {0, 0, 0, 0}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Towards white for amount > 0, towards black for amount < 0; amount in -1..1. Alpha is kept.
    constexpr Color shade(float amount) const {
        float t = std::clamp(amount, -1.0f, 1.0f);
        if (t >= 0) return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
        return {r * (1 + t), g * (1 + t), b * (1 + t), a};
    }

    static constexpr Color mix(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

}  // namespace hr::art
