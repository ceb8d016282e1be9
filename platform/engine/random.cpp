/*
 * Turns a 64-bit seed into a repeatable stream of 32-bit numbers, from which the integer and float
 * draws are derived. Draws share one state, so their order matters.
 */
#include "platform/engine/random.h"

namespace hr {

void Random::reseed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // Forced odd, which the generator needs to reach its full period.
    increment_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

uint32_t Random::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::range(int low, int highExclusive) {
    if (highExclusive <= low) return low;
    // For a span of 6 the limit is 4294967292, a multiple of 6; higher draws are retried.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(highExclusive) - low);
    // Rejection keeps every value equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do {
        r = next();
    } while (r >= limit);
    return low + static_cast<int>(r % span);
}

float Random::value() {
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24);
}

float Random::range(float low, float high) {
    return low + (high - low) * value();
}

}  // namespace hr
