/*
 * Maps a time to a value between two ends, holding the first before time zero and the last from
 * the end on.
 */
#include "platform/audio/synth/sweep.h"

#include <algorithm>
#include <cmath>

namespace hr::synth {

Sweep::Sweep(double from, double to, double seconds, Shape shape)
    : from_(from), to_(to), seconds_(seconds), shape_(shape) {
    if (from_ <= 0.0 || to_ <= 0.0) shape_ = Shape::Linear;
}

double Sweep::at(double t) const {
    if (seconds_ <= 0.0 || t >= seconds_) return to_;
    const double u = std::max(t, 0.0) / seconds_;
    // Halfway from 100 to 400 this gives 200, where the linear form gives 250.
    if (shape_ == Shape::Exponential) return from_ * std::pow(to_ / from_, u);
    return from_ + (to_ - from_) * u;
}

}  // namespace hr::synth
