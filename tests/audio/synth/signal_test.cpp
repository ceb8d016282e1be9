/*
 * Tests the sample-level operations of Signal: mixing, levelling, clipping, fading, centring,
 * filtering round a loop and conversion to 16-bit samples. Small cases compare every sample with
 * numbers worked out by hand, often from ramp(); longer ones shape a sine and measure its peak,
 * offset or seam, the last two through analyse(). Each test builds its own signals, so the order
 * they run in does not matter.
 */
#include "platform/audio/synth/signal.h"

#include <gtest/gtest.h>

#include "platform/audio/synth/one_pole_filter.h"
#include "tests/audio/synth/test_signals.h"

namespace hr::synth {
namespace {

using testing::analyse;
using testing::kRate;
using testing::sine;

// Counts from 1, not 0, so that a sample which was dropped or misplaced changes the sums the
// mixing tests expect.
Signal ramp(size_t length) {
    Signal out(kRate, length);
    for (size_t i = 0; i < length; ++i)
        out[i] = static_cast<float>(i + 1);
    return out;
}

TEST(SignalTest, MixGrowsToHoldWhatRunsPastTheEnd) {
    Signal out(kRate, 4);
    // Three samples from position 2 need a length of 5, one more than there is. The gain of 2
    // turns 1, 2, 3 into 2, 4, 6.
    out.mix(ramp(3), 2, 2.0f);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out.samples(), (std::vector<float>{0, 0, 2, 4, 6}));
}

TEST(SignalTest, MixWrappedCarriesTheTailRoundToTheStart) {
    Signal loop(kRate, 4);
    loop.mixWrapped(ramp(6), 2);
    // Samples 1..6 land on 2, 3, 0, 1, 2, 3.
    EXPECT_EQ(loop.samples(), (std::vector<float>{3, 4, 1 + 5, 2 + 6}));
}

TEST(SignalTest, NormalizePutsThePeakOnTheLevelAndLeavesSilenceAlone) {
    Signal wave = sine(100.0, 0.1, 0.2f);
    wave.normalize(0.5f);
    EXPECT_NEAR(wave.peak(), 0.5f, 1e-6);
    // Silence has a peak of zero, so there is no factor that could bring it to a level; it has to
    // come back unchanged.
    Signal silence(kRate, 100);
    silence.normalize(0.5f);
    EXPECT_EQ(silence.peak(), 0.0f);
}

TEST(SignalTest, SoftClipIsLinearWhenQuietAndNeverPassesItsCeiling) {
    Signal out(kRate, 3);
    out[0] = 0.01f;
    out[1] = 5.0f;
    out[2] = -50.0f;
    out.softClip(0.8f);
    EXPECT_NEAR(out[0], 0.01f, 1e-5);
    // The ceiling itself is allowed, since a curve that closes in on 0.8 may round to it in a
    // float.
    EXPECT_LE(out[1], 0.8f);
    EXPECT_GT(out[1], 0.79f);
    EXPECT_GE(out[2], -0.8f);
}

TEST(SignalTest, FadesEndOneShotsInSilence) {
    Signal wave = sine(100.0, 0.1, 0.5f, 0.25);  // starts at its peak
    wave.fadeIn(0.005);
    wave.fadeOut(0.005);
    EXPECT_EQ(wave[0], 0.0f);
    EXPECT_EQ(wave[wave.size() - 1], 0.0f);
    // The fades cover 5 ms at either end of 100 ms, so the middle must still match the unfaded
    // sine.
    EXPECT_NEAR(wave[wave.size() / 2], sine(100.0, 0.1, 0.5f, 0.25)[wave.size() / 2], 1e-6);
}

TEST(SignalTest, RemoveDcCentresTheSignal) {
    Signal wave = sine(100.0, 0.1, 0.3f);
    wave.process([](float x) { return x + 0.25f; });
    wave.removeDc();
    EXPECT_NEAR(analyse(wave).dcOffset(), 0.0, 1e-4);
}

TEST(SignalTest, ProcessLoopedKeepsAFilteredLoopSeamless) {
    // A slow filter started from rest ramps up at the start of the loop, far from where its end is:
    // a click every time round. Primed by a first pass, its start takes up where its end leaves off.
    Signal raw = sine(100.0, 0.2, 0.3f);
    raw.process([](float x) { return x + 0.4f; });

    Signal once = raw;
    OnePoleFilter plain(OnePoleFilter::Mode::LowPass, 20.0, kRate);
    once.process([&](float x) { return plain.process(x); });
    EXPECT_GT(analyse(once, true).seam().step, 10.0);

    Signal looped = raw;
    // A second filter, because `plain` still holds the state its pass left behind and would not
    // start from rest.
    OnePoleFilter primed(OnePoleFilter::Mode::LowPass, 20.0, kRate);
    looped.processLooped([&](float x) { return primed.process(x); });
    EXPECT_LT(analyse(looped, true).seam().step, 1.5);
    EXPECT_LT(analyse(looped, true).seam().bend, 1.5);
}

TEST(SignalTest, ToClipRoundsToSixteenBitsAndClampsOverloads) {
    Signal out(kRate, 5);
    out[0] = 1.0f;
    out[1] = -1.0f;
    out[2] = 0.5f;
    out[3] = 3.0f;
    out[4] = -3.0f;
    const Clip clip = out.toClip(true);
    // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. Half of it is 16383.5,
    // which rounds to 16384; cutting off the fraction would give 16383.
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{32767, -32767, 16384, 32767, -32767}));
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.sampleRate, kRate);
}

}  // namespace
}  // namespace hr::synth
