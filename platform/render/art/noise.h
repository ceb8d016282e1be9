#pragma once
// Smooth value noise and its fractal sum, for wood grain, stone, soil, clouds and scuffs. The same seed
// always gives the same texture. With a period the noise repeats along that axis, so textures built from
// it tile without a seam.

#include <cstdint>
#include <vector>

namespace hr::art {

class Noise {
  public:
    // Periods are in lattice units (one unit = one noise feature); 0 means no repetition.
    explicit Noise(uint32_t seed, int periodX = 0, int periodY = 0)
        : seed_(seed), periodX_(periodX), periodY_(periodY) {}

    // 0..1, smooth, one random value per integer lattice point.
    float value(float x, float y) const;
    // 0..1: octaves of value() at doubling frequency and `gain` times the amplitude each.
    float fractal(float x, float y, int octaves, float gain = 0.5f) const;
    // 0..1, one independent random value per integer cell (bricks, tiles, planks).
    float cell(int x, int y) const { return lattice(x, y, periodX_, periodY_, 0); }

  private:
    float lattice(int x, int y, int periodX, int periodY, uint32_t salt) const;
    float valueAt(float x, float y, int periodX, int periodY, uint32_t salt) const;

    uint32_t seed_;
    int periodX_, periodY_;
};

// Fractal noise over a width x height tile, evaluated every `step` pixels and interpolated between:
// big textures need it per pixel, and smooth noise changes little from one pixel to the next. It repeats
// with the tile when the noise's periods match the tile.
class NoiseTile {
  public:
    // `feature` is the size of the coarsest octave's features in pixels.
    NoiseTile(const Noise& noise, int width, int height, float feature, int octaves, int step);
    // 0..1 at a pixel position; positions outside the tile wrap around.
    float at(float x, float y) const;

  private:
    int columns_, rows_;
    float inverseStep_;
    // (columns + 1) x (rows + 1): the first column and row repeat at the end, so lookups never wrap twice.
    std::vector<float> samples_;
};

}  // namespace hr::art
