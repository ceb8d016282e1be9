/*
 * Checks the noise generator by drawing long runs from fixed seeds: equal seeds must repeat
 * exactly, and the values must fill their range evenly. Fixed seeds also make the statistical
 * checks give the same result on every run.
 */
#include "platform/audio/synth/noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hr::synth {
namespace {

// Builds a new generator each time, so the values depend on the seed alone and not on earlier
// draws.
std::vector<float> draw(uint64_t seed, int count) {
    Noise noise(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.push_back(noise.white());
    return out;
}

TEST(NoiseTest, SameSeedGivesTheSameNoiseAndAnotherSeedDifferentNoise) {
    EXPECT_EQ(draw(7, 1000), draw(7, 1000));
    EXPECT_NE(draw(7, 1000), draw(8, 1000));
    // Seed 0 must not be a degenerate stream.
    const std::vector<float> zero = draw(0, 1000);
    // A generator stuck at zero state would repeat its first value a thousand times.
    EXPECT_NE(zero, std::vector<float>(1000, zero.front()));
}

TEST(NoiseTest, WhiteNoiseIsUniformOverMinusOneToOne) {
    constexpr int kCount = 200000;
    double sum = 0.0, squares = 0.0;
    float lowest = 1.0f, highest = -1.0f;
    for (float x : draw(3, kCount)) {
        sum += x;
        squares += static_cast<double>(x) * x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_GE(lowest, -1.0f);
    // The range is half open: -1 may occur but 1 may not.
    EXPECT_LT(highest, 1.0f);
    EXPECT_LT(lowest, -0.999f);
    EXPECT_GT(highest, 0.999f);
    // The mean of 200000 such values strays by about 0.0013, so 0.01 is far outside chance.
    EXPECT_NEAR(sum / kCount, 0.0, 0.01);
    EXPECT_NEAR(squares / kCount, 1.0 / 3.0, 0.01);  // the variance of a uniform on [-1, 1]
}

TEST(NoiseTest, UniformStaysInItsRange) {
    Noise noise(11);
    for (int i = 0; i < 10000; ++i) {
        const float x = noise.uniform(2.0f, 5.0f);
        ASSERT_GE(x, 2.0f);
        ASSERT_LT(x, 5.0f);
    }
}

}  // namespace
}  // namespace hr::synth
