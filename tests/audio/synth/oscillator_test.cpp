#include "platform/audio/synth/oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "tests/audio/synth/test_signals.h"

namespace hr::synth {
namespace {

using testing::amplitudeAt;
using testing::analyse;
using testing::kRate;

Signal render(Oscillator& oscillator, double frequency, double seconds) {
    Signal out = Signal::ofSeconds(seconds, kRate);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = oscillator.next(frequency);
    return out;
}

struct WaveCase {
    const char* name;
    Waveform waveform;
    double pulseWidth;
};

void PrintTo(const WaveCase& wave, std::ostream* out) {
    *out << wave.name;
}

class OscillatorWaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(OscillatorWaveTest, SoundsAtItsFrequencyWithFullSwingAndNoOffset) {
    Oscillator oscillator(GetParam().waveform, kRate);
    oscillator.setPulseWidth(GetParam().pulseWidth);
    const Signal wave = render(oscillator, 440.0, 0.5);
    EXPECT_NEAR(analyse(wave).dominantFrequency(0.0, 0.5, 50.0, 5000.0), 440.0, 1.0);
    // Full swing is two units from trough to crest; band-limited edges overshoot it a little.
    float lowest = 0.0f, highest = 0.0f;
    double sum = 0.0;
    for (float x : wave.samples()) {
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        sum += x;
    }
    EXPECT_GT(highest - lowest, 1.95f);
    EXPECT_LT(highest - lowest, 2.3f);
    // A narrow pulse must be centred too, or every mix it is in drifts off zero.
    EXPECT_NEAR(sum / static_cast<double>(wave.size()), 0.0, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Waveforms, OscillatorWaveTest,
                         ::testing::Values(WaveCase{"Sine", Waveform::Sine, 0.5},
                                           WaveCase{"Square", Waveform::Square, 0.5},
                                           WaveCase{"NarrowPulse", Waveform::Square, 0.2},
                                           WaveCase{"Saw", Waveform::Saw, 0.5},
                                           WaveCase{"Triangle", Waveform::Triangle, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OscillatorTest, SineAndTriangleStartAtZeroGoingUp) {
    for (Waveform waveform : {Waveform::Sine, Waveform::Triangle}) {
        Oscillator oscillator(waveform, kRate);
        const float first = oscillator.next(1000.0);
        const float second = oscillator.next(1000.0);
        EXPECT_FLOAT_EQ(first, 0.0f);
        EXPECT_GT(second, 0.0f);
    }
}

TEST(OscillatorTest, HighSawKeepsItsAliasesFarBelowTheFundamental) {
    // A 5 kHz saw's eighth harmonic (40 kHz) folds back to 4.1 kHz. A naive saw leaves it at 1/8 of the
    // fundamental (-18 dB), an audible whistle under high notes; the band-limited edge must bury it.
    Oscillator oscillator(Waveform::Saw, kRate);
    const Signal wave = render(oscillator, 5000.0, 1.0);
    const double fundamental = amplitudeAt(wave, 5000.0);
    const double alias = amplitudeAt(wave, 4100.0);
    EXPECT_LT(20.0 * std::log10(alias / fundamental), -35.0);
}

TEST(OscillatorTest, FrequencyCanChangeEverySampleWithoutLosingPhase) {
    // Alternating between two frequencies must average to their mean: no phase is dropped.
    Oscillator oscillator(Waveform::Sine, kRate);
    Signal out = Signal::ofSeconds(0.5, kRate);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = oscillator.next(i % 2 == 0 ? 300.0 : 500.0);
    EXPECT_NEAR(analyse(out).dominantFrequency(0.0, 0.5, 50.0, 2000.0), 400.0, 1.0);
}

}  // namespace
}  // namespace hr::synth
