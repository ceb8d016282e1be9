#include "platform/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/signal.h"

namespace hr::synth {

namespace {

// Exponential fade from 1 to 0 over u in [0, 1], rescaled so that it ends at exactly 0 when u = 1.
double fade(double u) {
    constexpr double kSteepness = 5.0;
    static const double kFloor = std::exp(-kSteepness);
    u = std::clamp(u, 0.0, 1.0);
    return (std::exp(-kSteepness * u) - kFloor) / (1.0 - kFloor);
}

}  // namespace

Envelope::Envelope(Stages stages) : stages_(stages) {
    stages_.attack = std::max(stages_.attack, 0.0);
    stages_.decay = std::max(stages_.decay, 0.0);
    stages_.release = std::max(stages_.release, 0.0);
    stages_.sustain = std::clamp(stages_.sustain, 0.0f, 1.0f);
}

float Envelope::beforeRelease(double t) const {
    if (t < 0.0) return 0.0f;
    if (t < stages_.attack) return static_cast<float>(t / stages_.attack);
    t -= stages_.attack;
    if (t < stages_.decay) {
        return static_cast<float>(stages_.sustain + (1.0 - stages_.sustain) * fade(t / stages_.decay));
    }
    return stages_.sustain;
}

float Envelope::at(double t, double held) const {
    if (t < held) return beforeRelease(t);
    const double released = t - held;
    if (released >= stages_.release) return 0.0f;
    return static_cast<float>(beforeRelease(held) * fade(released / stages_.release));
}

Signal Envelope::render(double held, int sampleRate) const {
    Signal out = Signal::ofSeconds(length(held), sampleRate);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = at(static_cast<double>(i) / sampleRate, held);
    return out;
}

}  // namespace hr::synth
