/*
 * Samples the noise at many points and checks three promises: values stay between 0 and 1 and
 * change smoothly, equal seeds agree while different ones part, and the optional periods make it
 * repeat.
 */
#include "platform/render/art/noise.h"

#include <gtest/gtest.h>

namespace hr::art {
namespace {

TEST(Noise, StaysInRangeAndIsSmooth) {
    Noise n(7);
    float low = 1, high = 0;
    for (int i = 0; i < 2000; ++i) {
        float x = static_cast<float>(i) * 0.037f, y = static_cast<float>(i % 13) * 0.71f;
        float v = n.fractal(x, y, 4);
        low = std::min(low, v);
        high = std::max(high, v);
        EXPECT_NEAR(n.value(x, y), n.value(x + 0.001f, y), 0.01f);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    // A constant would pass both range checks, so the samples must also spread out.
    EXPECT_GT(high - low, 0.3f);
}

TEST(Noise, SameSeedSameTextureOtherSeedOtherTexture) {
    Noise a(3), b(3), c(4);
    int differ = 0;
    for (int i = 0; i < 50; ++i) {
        float x = static_cast<float>(i) * 0.61f;
        EXPECT_EQ(a.fractal(x, 1.5f, 3), b.fractal(x, 1.5f, 3));
        differ += std::abs(a.value(x, 1.5f) - c.value(x, 1.5f)) > 0.01f;
    }
    // Two seeds may come close at some points, so only more than half of the 50 samples must
    // differ.
    EXPECT_GT(differ, 25);
}

TEST(Noise, RepeatsAlongEachPeriodicAxis) {
    Noise n(11, 5, 3);
    for (int i = 0; i < 40; ++i) {
        float x = static_cast<float>(i) * 0.3f - 4, y = static_cast<float>(i) * 0.17f - 2;
        EXPECT_NEAR(n.value(x, y), n.value(x + 5, y), 1e-5f);
        // The shift of -10 is two whole periods of 5, taken backwards.
        EXPECT_NEAR(n.fractal(x, y, 4), n.fractal(x - 10, y, 4), 1e-5f);
        EXPECT_NEAR(n.fractal(x, y, 4), n.fractal(x, y + 3, 4), 1e-5f);
    }
}

}  // namespace
}  // namespace hr::art
