/*
 * One update of two integrator states per sample yields the band and low outputs together, and the
 * high pass is what remains of the input. The coefficients depend on cut-off and resonance alone,
 * so a new cut-off recomputes them and leaves the states, and thus the ringing, untouched.
 */
#include "platform/audio/synth/state_variable_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hr::synth {

StateVariableFilter::StateVariableFilter(Mode mode, double cutoff, double resonance, int sampleRate)
    : mode_(mode), sampleRate_(sampleRate), cutoff_(cutoff), damping_(1.0 / std::max(resonance, 0.1)) {
    updateCoefficients();
}

void StateVariableFilter::setCutoff(double cutoff) {
    cutoff_ = cutoff;
    updateCoefficients();
}

void StateVariableFilter::updateCoefficients() {
    // The tangent shoots up towards half the sample rate, so the cut-off stops just short of it:
    // 21609 Hz at 44100.
    const double limited = std::clamp(cutoff_, 1.0, sampleRate_ * 0.49);
    const double g = std::tan(std::numbers::pi * limited / sampleRate_);
    a1_ = 1.0 / (1.0 + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float StateVariableFilter::process(float input) {
    const double v3 = input - state2_;
    const double band = a1_ * state1_ + a2_ * v3;
    const double low = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2.0 * band - state1_;
    state2_ = 2.0 * low - state2_;
    switch (mode_) {
        case Mode::LowPass:
            return static_cast<float>(low);
        case Mode::BandPass:
            return static_cast<float>(damping_ * band);
        case Mode::HighPass:
            break;
    }
    return static_cast<float>(input - damping_ * band - low);
}

}  // namespace hr::synth
