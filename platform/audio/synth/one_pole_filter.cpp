/*
 * Filters sample by sample from one stored state: process() computes the low-pass output, and the
 * high-pass is the input minus that.
 */
#include "platform/audio/synth/one_pole_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hr::synth {

OnePoleFilter::OnePoleFilter(Mode mode, double cutoff, int sampleRate)
    : mode_(mode), sampleRate_(sampleRate) {
    setCutoff(cutoff);
}

void OnePoleFilter::setCutoff(double cutoff) {
    // Pre-warped so the analogue cut-off lands on the digital one.
    const double limited = std::clamp(cutoff, 1.0, sampleRate_ * 0.49);
    // The limit keeps tan() away from its pole at half the sample rate.
    const double g = std::tan(std::numbers::pi * limited / sampleRate_);
    gain_ = g / (1.0 + g);
}

float OnePoleFilter::process(float input) {
    const double v = (input - state_) * gain_;
    const double low = v + state_;
    // The state moves by 2v per sample, the output by v: the trapezoidal rule.
    state_ = low + v;
    return static_cast<float>(mode_ == Mode::LowPass ? low : input - low);
}

}  // namespace hr::synth
