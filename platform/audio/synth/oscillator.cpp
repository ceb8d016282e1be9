#include "platform/audio/synth/oscillator.h"

#include <algorithm>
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

double wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, int sampleRate, double phase)
    : waveform_(waveform), sampleRate_(sampleRate), phase_(wrap(phase)) {}

void Oscillator::setPulseWidth(double width) {
    pulseWidth_ = std::clamp(width, 0.01, 0.99);
}

void Oscillator::setPhase(double phase) {
    phase_ = wrap(phase);
}

float Oscillator::next(double frequency) {
    const double dt = std::min(std::abs(frequency) / sampleRate_, 0.5);
    const double t = phase_;
    double value = 0.0;
    switch (waveform_) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * t);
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
    phase_ = wrap(phase_ + frequency / sampleRate_);
    return static_cast<float>(value);
}

}  // namespace hr::synth
