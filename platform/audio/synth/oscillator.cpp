#include "platform/audio/synth/oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace hr::synth {

namespace {

// Residual of a band-limited unit step at phase t (cycles) for a phase increment dt: added to a naive
// edge it rounds the jump off over one sample on each side.
double polyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Brings a phase back into [0, 1). Phases move by less than a cycle per sample, so one add or
// subtract almost always does it, far cheaper than floor() on every sample.
double wrap(double phase) {
    if (phase >= 1.0) phase -= 1.0;
    if (phase < 0.0) phase += 1.0;
    if (phase >= 1.0 || phase < 0.0) phase -= std::floor(phase);
    return phase;
}

// A sine looked up in a table and interpolated: far cheaper than std::sin on every sample of every
// note, and its error (about 1e-6) lies some 120 dB down, below 16-bit resolution.
double tableSine(double phase) {
    constexpr int kSize = 4096;
    static const std::array<double, kSize + 1> kTable = [] {
        std::array<double, kSize + 1> table{};
        for (int i = 0; i <= kSize; ++i)
            table[i] = std::sin(2.0 * std::numbers::pi * i / kSize);
        return table;
    }();
    const double position = phase * kSize;
    const auto index = static_cast<int>(position);
    const double fraction = position - index;
    return kTable[index] + fraction * (kTable[index + 1] - kTable[index]);
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, int sampleRate, double phase)
    : waveform_(waveform), secondsPerSample_(1.0 / sampleRate), phase_(wrap(phase)) {}

void Oscillator::setPulseWidth(double width) {
    pulseWidth_ = std::clamp(width, 0.01, 0.99);
}

float Oscillator::next(double frequency) {
    const double step = frequency * secondsPerSample_;
    const double dt = std::min(std::abs(step), 0.5);
    const double t = phase_;
    double value = 0.0;
    switch (waveform_) {
        case Waveform::Sine:
            value = tableSine(t);
            break;
        case Waveform::Square: {
            const double width = pulseWidth_;
            value = t < width ? 1.0 : -1.0;
            value += polyBlep(t, dt) - polyBlep(wrap(t + 1.0 - width), dt);
            // A pulse of width w averages 2w - 1; take it out so mixes stay centred.
            value -= 2.0 * width - 1.0;
            break;
        }
        case Waveform::Saw:
            value = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Waveform::Triangle: {
            // Shifted a quarter cycle to start at zero going up, like the sine. Its harmonics fall as
            // 1/n², so the corners alias too little to need correcting.
            const double u = wrap(t + 0.25);
            value = u < 0.5 ? 4.0 * u - 1.0 : 3.0 - 4.0 * u;
            break;
        }
    }
    phase_ = wrap(phase_ + step);
    return static_cast<float>(value);
}

}  // namespace hr::synth
