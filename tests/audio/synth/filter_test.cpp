/*
 * Measures the two filters from outside, by what they do to steady sines. gainAt() sends a sine
 * through a copy of a filter and turns the amplitude that comes out into decibels, and tables of
 * GainCase compare that with the theoretical response below, at and above the cut-off. The last
 * test leaves steady tones and moves the cut-off on every sample, where only stability can be
 * checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth/one_pole_filter.h"
#include "platform/audio/synth/state_variable_filter.h"
#include "tests/audio/synth/test_signals.h"

namespace hr::synth {
namespace {

using testing::amplitudeAt;
using testing::kRate;
using testing::sine;

// Gain in dB of a filter for a steady sine at `frequency`.
template <class Filter>
double gainAt(Filter filter, double frequency) {
    // The filter was passed by value, so each measurement starts from the state of the caller's
    // const filter and leaves nothing behind for the next frequency.
    Signal wave = sine(frequency, 1.0, 0.5f);
    wave.process([&](float x) { return filter.process(x); });
    // Dividing by the input amplitude of 0.5 makes an unchanged sine 0 dB; one that comes out at
    // 0.25 reads as -6.02 dB.
    return 20.0 * std::log10(amplitudeAt(wave, frequency) / 0.5);
}

// The expected gain at one frequency, and how many decibels the measurement may be off either way.
struct GainCase {
    double frequency;
    double decibels;
    double tolerance;
};

TEST(OnePoleFilterTest, LowPassIsThreeDecibelsDownAtItsCutOffAndFallsSixPerOctave) {
    // Above the cut-off the slope steepens towards Nyquist, as the bilinear transform folds it there.
    const OnePoleFilter lowPass(OnePoleFilter::Mode::LowPass, 1000.0, kRate);
    // An analogue one-pole would give -12.3 dB at 4 kHz and -20.0 dB at 10 kHz; the bilinear
    // transform makes that -12.5 and -21.7.
    const GainCase cases[] = {
        {100.0, 0.0, 0.1}, {1000.0, -3.01, 0.1}, {4000.0, -12.5, 0.2}, {10000.0, -21.7, 0.3}};
    for (const GainCase& c : cases)
        EXPECT_NEAR(gainAt(lowPass, c.frequency), c.decibels, c.tolerance) << c.frequency;
}

TEST(OnePoleFilterTest, HighPassIsTheMirrorImage) {
    const OnePoleFilter highPass(OnePoleFilter::Mode::HighPass, 1000.0, kRate);
    const GainCase cases[] = {{100.0, -20.0, 0.2}, {1000.0, -3.01, 0.1}, {10000.0, 0.0, 0.1}};
    for (const GainCase& c : cases)
        EXPECT_NEAR(gainAt(highPass, c.frequency), c.decibels, c.tolerance) << c.frequency;
}

TEST(OnePoleFilterTest, CutOffStaysTrueHighUp) {
    // Without pre-warping a 10 kHz cut-off lands audibly low; it must still be 3 dB down at 10 kHz.
    EXPECT_NEAR(gainAt(OnePoleFilter(OnePoleFilter::Mode::LowPass, 10000.0, kRate), 10000.0), -3.01, 0.15);
}

TEST(StateVariableFilterTest, FlatLowPassIsThreeDecibelsDownAtItsCutOffAndFallsTwelvePerOctave) {
    // A Q of 0.7071, or 1 / sqrt(2), is the flattest setting without a peak. The gain at the
    // cut-off equals Q, which is the -3.01 dB expected below.
    const StateVariableFilter lowPass(StateVariableFilter::Mode::LowPass, 1000.0, 0.7071, kRate);
    const GainCase cases[] = {{100.0, 0.0, 0.1}, {1000.0, -3.01, 0.1}, {4000.0, -24.5, 0.3}};
    for (const GainCase& c : cases)
        EXPECT_NEAR(gainAt(lowPass, c.frequency), c.decibels, c.tolerance) << c.frequency;
}

TEST(StateVariableFilterTest, HighPassCutsBelowItsCutOff) {
    const StateVariableFilter highPass(StateVariableFilter::Mode::HighPass, 1000.0, 0.7071, kRate);
    // 250 Hz is two octaves below the cut-off, and a second-order slope drops about 12 dB in each.
    const GainCase cases[] = {{250.0, -24.1, 0.3}, {1000.0, -3.01, 0.1}, {8000.0, 0.0, 0.1}};
    for (const GainCase& c : cases)
        EXPECT_NEAR(gainAt(highPass, c.frequency), c.decibels, c.tolerance) << c.frequency;
}

TEST(StateVariableFilterTest, BandPassHasUnitGainAtItsCentreWhateverItsResonance) {
    // In a band-pass that is not normalised the centre gain grows with Q and would reach 20 dB at
    // a Q of 10.
    for (double q : {0.7, 2.0, 10.0}) {
        const StateVariableFilter band(StateVariableFilter::Mode::BandPass, 2000.0, q, kRate);
        EXPECT_NEAR(gainAt(band, 2000.0), 0.0, 0.1) << "Q " << q;
    }
}

TEST(StateVariableFilterTest, HigherResonanceNarrowsTheBand) {
    // An octave off the centre: a wide band lets it through, a narrow one cuts it hard.
    const StateVariableFilter wide(StateVariableFilter::Mode::BandPass, 2000.0, 0.7, kRate);
    const StateVariableFilter narrow(StateVariableFilter::Mode::BandPass, 2000.0, 10.0, kRate);
    // One octave off the centre theory gives about -3.4 dB for a Q of 0.7 and -23.8 dB for a Q of
    // 10, so both limits leave some room.
    EXPECT_GT(gainAt(wide, 4000.0), -6.0);
    EXPECT_LT(gainAt(narrow, 4000.0), -20.0);
}

TEST(StateVariableFilterTest, StaysStableWhileItsCutOffSweepsEverySample) {
    StateVariableFilter filter(StateVariableFilter::Mode::LowPass, 100.0, 8.0, kRate);
    Signal wave = sine(700.0, 1.0, 0.5f);
    size_t i = 0;
    wave.process([&](float x) {
        // Swings the cut-off between 100 and 15100 Hz, one full sweep in about 628 samples or 14
        // ms. It is set before the sample is processed, so no two samples meet the same filter.
        filter.setCutoff(100.0 + 15000.0 * (0.5 + 0.5 * std::sin(static_cast<double>(i++) * 0.01)));
        return filter.process(x);
    });
    // Checked before the peak, because NaN compares false with everything and a maximum can miss
    // it.
    for (size_t k = 0; k < wave.size(); ++k)
        ASSERT_TRUE(std::isfinite(wave[k]));
    // A resonance of 8 can lift the 0.5 input to about 4 at the cut-off, so 10 allows for that but
    // not for a build-up.
    EXPECT_LT(wave.peak(), 10.0f);
}

}  // namespace
}  // namespace hr::synth
