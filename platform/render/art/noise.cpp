/*
 * Makes repeatable noise by hashing integer lattice points and blending smoothly between them,
 * then sums octaves of it. The tile samples that sum once on a coarse grid, after which lookups
 * only interpolate stored values. Wrapping lattice and grid indices is what makes both repeat.
 */
#include "platform/render/art/noise.h"

#include "platform/render/art/geometry.h"

#include <algorithm>
#include <cmath>

namespace hr::art {

namespace {

// Every step can be undone, so different inputs never merge into one output.
uint32_t mixBits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// The remainder of a negative number is negative in C++, hence the correction: -1 with period 4
// becomes 3.
int wrap(int v, int period) {
    if (period <= 0 || (v >= 0 && v < period)) return v;
    v %= period;
    return v < 0 ? v + period : v;
}

// The slope is 0 at both ends, so neighbouring cells meet without a crease; 0.25 maps to 0.15625.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

float Noise::lattice(int x, int y, int periodX, int periodY, uint32_t salt) const {
    auto ux = static_cast<uint32_t>(wrap(x, periodX)), uy = static_cast<uint32_t>(wrap(y, periodY));
    uint32_t h = mixBits(ux * 0x9e3779b9U + uy * 0x85ebca6bU + salt * 0xc2b2ae35U + seed_);
    // A float holds 24 bits exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float Noise::valueAt(float x, float y, int periodX, int periodY, uint32_t salt) const {
    // Rounds down for negatives too: -0.25 lies in cell -1 at fraction 0.75.
    int ix = floorToInt(x), iy = floorToInt(y);
    float fx = static_cast<float>(ix), fy = static_cast<float>(iy);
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
        // Periods double with the frequency, so every octave repeats over the same distance; 0
        // stays 0.
        periodX *= 2;
        periodY *= 2;
    }
    // Dividing by the summed amplitudes keeps the range: three octaves at gain 0.5 total 1.75.
    return total > 0 ? sum / total : 0.5f;
}

// The grid spans the tile exactly only if step divides its size: 128 pixels at step 8 make 16
// columns. feature is a divisor and must not be 0.
NoiseTile::NoiseTile(const Noise& noise, int width, int height, float feature, int octaves, int step)
    : columns_(std::max(1, width / std::max(step, 1))),
      rows_(std::max(1, height / std::max(step, 1))),
      inverseStep_(1.0f / static_cast<float>(std::max(step, 1))) {
    std::size_t stride = static_cast<std::size_t>(columns_) + 1;
    samples_.resize(stride * (static_cast<std::size_t>(rows_) + 1));
    float stepPixels = static_cast<float>(std::max(step, 1));
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_; ++x)
            samples_[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] =
                noise.fractal(static_cast<float>(x) * stepPixels / feature,
                              static_cast<float>(y) * stepPixels / feature, octaves);
    // The last column must be filled before the first row is copied down, since that copy also
    // supplies the corner.
    for (int y = 0; y < rows_; ++y)
        samples_[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(columns_)] =
            samples_[static_cast<std::size_t>(y) * stride];
    std::copy(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(stride),
              samples_.end() - static_cast<std::ptrdiff_t>(stride));
}

float NoiseTile::at(float x, float y) const {
    float gx = x * inverseStep_, gy = y * inverseStep_;
    int ix = floorToInt(gx), iy = floorToInt(gy);
    float tx = gx - static_cast<float>(ix), ty = gy - static_cast<float>(iy);
    // Only the cell index wraps; the extra column and row provide its right and lower neighbours.
    int cx = wrap(ix, columns_), cy = wrap(iy, rows_);
    std::size_t stride = static_cast<std::size_t>(columns_) + 1;
    const float* top = samples_.data() + static_cast<std::size_t>(cy) * stride + static_cast<std::size_t>(cx);
    const float* bottom = top + stride;
    float upper = top[0] + (top[1] - top[0]) * tx;
    float lower = bottom[0] + (bottom[1] - bottom[0]) * tx;
    return upper + (lower - upper) * ty;
}

}  // namespace hr::art
