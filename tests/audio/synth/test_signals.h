#pragma once
// Signals and measurements shared by the synthesizer's tests.

#include <cmath>
#include <numbers>

#include "platform/audio/synth/clip_analysis.h"
#include "platform/audio/synth/signal.h"

namespace hr::synth::testing {

constexpr int kRate = 44100;

inline Signal sine(double frequency, double seconds, float amplitude = 0.5f, double phase = 0.0) {
    Signal out = Signal::ofSeconds(seconds, kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * (frequency * t + phase)));
    }
    return out;
}

inline ClipAnalysis analyse(const Signal& signal, bool loop = false) {
    return ClipAnalysis(signal.toClip(loop));
}

// Amplitude of one frequency in a signal, from its steady part (the first tenth is skipped so that
// filters have settled).
inline double amplitudeAt(const Signal& signal, double frequency) {
    const size_t begin = signal.size() / 10;
    double re = 0.0, im = 0.0;
    for (size_t i = begin; i < signal.size(); ++i) {
        const double angle =
            2.0 * std::numbers::pi * frequency * static_cast<double>(i) / signal.sampleRate();
        re += signal[i] * std::cos(angle);
        im += signal[i] * std::sin(angle);
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(signal.size() - begin);
}

}  // namespace hr::synth::testing
