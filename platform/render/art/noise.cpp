#include "platform/render/art/noise.h"

#include <cmath>

namespace hr::art {

namespace {

uint32_t mixBits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

int wrap(int v, int period) {
    if (period <= 0) return v;
    v %= period;
    return v < 0 ? v + period : v;
}

float smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

float Noise::lattice(int x, int y, int periodX, int periodY, uint32_t salt) const {
    auto ux = static_cast<uint32_t>(wrap(x, periodX)), uy = static_cast<uint32_t>(wrap(y, periodY));
    uint32_t h = mixBits(ux * 0x9e3779b9U ^ mixBits(uy + salt) ^ seed_);
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float Noise::valueAt(float x, float y, int periodX, int periodY, uint32_t salt) const {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    float v00 = lattice(ix, iy, periodX, periodY, salt), v10 = lattice(ix + 1, iy, periodX, periodY, salt);
    float v01 = lattice(ix, iy + 1, periodX, periodY, salt),
          v11 = lattice(ix + 1, iy + 1, periodX, periodY, salt);
    float top = v00 + (v10 - v00) * tx;
    float bottom = v01 + (v11 - v01) * tx;
    return top + (bottom - top) * ty;
}

float Noise::value(float x, float y) const {
    return valueAt(x, y, periodX_, periodY_, 0);
}

float Noise::fractal(float x, float y, int octaves, float gain) const {
    float sum = 0, amplitude = 1, total = 0, frequency = 1;
    int periodX = periodX_, periodY = periodY_;
    for (int i = 0; i < octaves; ++i) {
        // A salt per octave keeps the octaves from lining up at the origin.
        auto salt = static_cast<uint32_t>(i) * 0x632be5abU;
        sum += valueAt(x * frequency, y * frequency, periodX, periodY, salt) * amplitude;
        total += amplitude;
        amplitude *= gain;
        frequency *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    return total > 0 ? sum / total : 0.5f;
}

}  // namespace hr::art
