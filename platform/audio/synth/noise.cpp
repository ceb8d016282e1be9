#include "platform/audio/synth/noise.h"

namespace hr::synth {

// SplitMix64: any seed, zero included, gives a full-quality stream.
uint64_t Noise::nextBits() {
    state_ += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

float Noise::white() {
    // 24 bits fill a float's mantissa exactly, so the result stays below 1.
    constexpr float kScale = 1.0f / static_cast<float>(1u << 23);
    return static_cast<float>(nextBits() >> 40) * kScale - 1.0f;
}

float Noise::uniform(float low, float high) {
    return low + (high - low) * (white() * 0.5f + 0.5f);
}

}  // namespace hr::synth
