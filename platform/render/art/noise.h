#pragma once
// Smooth value noise and its fractal sum, for wood grain, stone, soil, clouds and scuffs. The same seed
// always gives the same texture. With a period the noise repeats along that axis, so textures built from
// it tile without a seam.

#include <cstdint>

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

  private:
    float lattice(int x, int y, int periodX, int periodY, uint32_t salt) const;
    float valueAt(float x, float y, int periodX, int periodY, uint32_t salt) const;

    uint32_t seed_;
    int periodX_, periodY_;
};

}  // namespace hr::art
