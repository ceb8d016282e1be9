#pragma once
// Seeded white noise. Every clip is rebuilt from code each time the game runs, so the noise must
// give the same numbers from the same seed on every machine and never depend on the clock.

#include <cstdint>

namespace hr::synth {

class Noise {
  public:
    explicit Noise(uint64_t seed = 1) : state_(seed) {}

    uint64_t nextBits();
    // Uniform in [-1, 1).
    float white();
    // Uniform in [low, high).
    float uniform(float low, float high);

  private:
    uint64_t state_;
};

}  // namespace hr::synth
