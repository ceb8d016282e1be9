#include "platform/audio/synth/sweep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hr::synth {
namespace {

TEST(SweepTest, ExponentialSweepMovesByEqualRatiosInEqualTimes) {
    const Sweep sweep(100.0, 400.0, 2.0);
    EXPECT_DOUBLE_EQ(sweep.at(0.0), 100.0);
    EXPECT_NEAR(sweep.at(1.0), 200.0, 1e-9);  // half way in time is one octave of two
    EXPECT_NEAR(sweep.at(0.5), 100.0 * std::sqrt(2.0), 1e-9);
    EXPECT_DOUBLE_EQ(sweep.at(2.0), 400.0);
}

TEST(SweepTest, HoldsItsEndsOutsideItsTime) {
    const Sweep sweep(300.0, 50.0, 0.1);
    EXPECT_DOUBLE_EQ(sweep.at(-1.0), 300.0);
    EXPECT_DOUBLE_EQ(sweep.at(5.0), 50.0);
}

TEST(SweepTest, LinearSweepAndSweepsThroughZeroRunStraight) {
    EXPECT_DOUBLE_EQ(Sweep(0.0, 10.0, 1.0, Sweep::Shape::Linear).at(0.25), 2.5);
    // An exponential sweep cannot start at zero; it falls back to a straight line.
    EXPECT_DOUBLE_EQ(Sweep(0.0, 10.0, 1.0).at(0.5), 5.0);
}

}  // namespace
}  // namespace hr::synth
