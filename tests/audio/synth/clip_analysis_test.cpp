/*
 * Checks the measuring tool with signals whose answers can be worked out by hand: pure sines, a
 * mix of two, silence, a clipped sine and loops cut at chosen points. Each signal goes through
 * analyse(), and the frequency, loudness, clipping, brightness or seam it reports is compared with
 * the known value. The instrument and sequencer tests judge their sounds with the same
 * ClipAnalysis, so when this file fails, their results mean little until it passes again.
 */
#include "platform/audio/synth/clip_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "tests/audio/synth/test_signals.h"

namespace hr::synth {
namespace {

using testing::analyse;
using testing::kRate;
using testing::sine;

TEST(ClipAnalysisTest, DominantFrequencyFindsTheStrongestToneInItsRange) {
    Signal mix = sine(440.0, 0.3, 0.5f);
    // Mixed in at sample 0, so both tones sound together and the weaker one is hidden behind the
    // 440 Hz tone.
    mix.mix(sine(1234.0, 0.3, 0.2f), 0);
    const ClipAnalysis analysis = analyse(mix);
    EXPECT_NEAR(analysis.dominantFrequency(0.0, 0.3, 20.0, 5000.0), 440.0, 0.5);
    // A range that starts at 800 Hz leaves the stronger tone out, so the weaker one must win.
    EXPECT_NEAR(analysis.dominantFrequency(0.0, 0.3, 800.0, 5000.0), 1234.0, 0.5);
    // Silence has no strongest tone, and the answer is exactly 0 rather than some bin of the
    // range.
    EXPECT_EQ(analyse(Signal(kRate, 1000)).dominantFrequency(0.0, 0.02, 20.0, 5000.0), 0.0);
}

TEST(ClipAnalysisTest, LoudnessOverTimeFollowsTheSignal) {
    Signal out = sine(200.0, 0.1, 0.5f);
    // Mixing at the end lengthens the signal to 0.2 s, which gives four windows of 0.05 s. Each
    // loud window holds ten whole cycles, so its RMS is the sine's 0.5 / sqrt(2), about 0.354.
    out.mix(Signal(kRate, out.size()), out.size());  // then as long again of silence
    const std::vector<double> windows = analyse(out).rmsWindows(0.05);
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_NEAR(windows[0], 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(windows[1], 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_EQ(windows[2], 0.0);
    EXPECT_EQ(windows[3], 0.0);
}

TEST(ClipAnalysisTest, ClippedRunCountsSamplesStuckAtFullScale) {
    Signal out = sine(100.0, 0.05, 3.0f);
    out.process([](float x) { return std::clamp(x, -1.0f, 1.0f); });
    // A 100 Hz sine three times too loud sits flat at full scale wherever |sin| >= 1/3: 78% of each
    // half cycle of 220.5 samples.
    const size_t run = analyse(out).longestRunAtOrAbove(0.999);
    // 78% of 220.5 samples is about 173; the bounds leave five samples on either side.
    EXPECT_GT(run, 168u);
    EXPECT_LT(run, 178u);
    EXPECT_EQ(analyse(sine(100.0, 0.05, 0.9f)).longestRunAtOrAbove(0.999), 0u);
}

TEST(ClipAnalysisTest, BrightnessRisesWithFrequency) {
    const double low = analyse(sine(300.0, 0.2)).spectralCentroid(0.0, 0.2);
    const double high = analyse(sine(3000.0, 0.2)).spectralCentroid(0.0, 0.2);
    EXPECT_NEAR(low, 300.0, 30.0);
    EXPECT_NEAR(high, 3000.0, 100.0);
    EXPECT_NEAR(analyse(sine(3000.0, 0.2)).energyAbove(2000.0, 0.0, 0.2), 1.0, 0.01);
    // A sine crosses zero twice per cycle, so 1000 Hz gives 2000 crossings a second.
    EXPECT_NEAR(analyse(sine(1000.0, 0.2)).zeroCrossingRate(0.0, 0.2), 2000.0, 20.0);
}

struct SeamCase {
    const char* name;
    double cycles;  // how many cycles of a 441 Hz sine the loop holds
    bool seamless;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const SeamCase& loop, std::ostream* out) {
    *out << loop.name;
}

class SeamTest : public ::testing::TestWithParam<SeamCase> {};

TEST_P(SeamTest, SeamShowsJumpsAndKinksButPassesAWholeCycleLoop) {
    // At 44100 samples a second one cycle of 441 Hz is exactly 100 samples, so the cases are 2000,
    // 1975 and 1950 samples long and rounding adds no error of its own to the seam.
    const Signal loop = sine(441.0, GetParam().cycles / 441.0, 0.5f);
    const ClipAnalysis::Seam seam = analyse(loop, true).seam();
    if (GetParam().seamless) {
        EXPECT_LT(seam.step, 1.5);
        EXPECT_LT(seam.bend, 1.5);
    } else {
        // A bad cut need not show in both figures: a cut at a zero crossing joins in value and
        // only its slope breaks. One of the two standing out is enough.
        EXPECT_GT(std::max(seam.step, seam.bend), 5.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, SeamTest,
                         ::testing::Values(SeamCase{"WholeCycles", 20.0, true},
                                           // Ends a quarter cycle early: the value jumps.
                                           SeamCase{"CutAtAPeak", 19.75, false},
                                           // Ends half a cycle early: the value joins but the slope flips.
                                           SeamCase{"CutAtAZeroCrossing", 19.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hr::synth
