/*
 * Steps a 64-bit state and mixes it into each result; the other methods draw through next(), so
 * adding or dropping one draw changes what later calls return.
 */
#include "tools/level_generator/random_source.h"

namespace hillrace::levels {

uint64_t RandomSource::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double RandomSource::uniform(double low, double high) {
    // The top 53 bits make an exact double in [0, 1).
    double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
}

int RandomSource::between(int low, int high) {
    // Returns without drawing, so the state stays as it was.
    if (high <= low) return low;
    uint64_t span = static_cast<uint64_t>(high - low) + 1;
    // between(3, 5) has a span of 3, so remainders 0 to 2 give 3 to 5.
    return low + static_cast<int>(next() % span);
}

bool RandomSource::chance(double probability) {
    return uniform(0.0, 1.0) < probability;
}

}  // namespace hillrace::levels
