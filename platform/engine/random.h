#pragma once
// The seeded random generator behind every random choice of the game (PCG32), so that a run with the
// same seed makes the same choices on every machine.

#include <cstdint>

namespace hr {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint32_t next();
    // An integer in [low, highExclusive); low when the range is empty.
    int range(int low, int highExclusive);
    // A float in [low, high).
    float range(float low, float high);
    // A float in [0, 1).
    float value();

  private:
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace hr
