/*
 * Turns four stage settings into a level curve, at one instant with at() or for a whole note with
 * render(). Both split time at the release: before it the level follows attack, decay and sustain,
 * and after it the level reached there is multiplied by a falling fade. The constructor limits the
 * stages, and the comparisons in front of the divisions keep a stage of zero length from being
 * divided by.
 */
#include "platform/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/signal.h"

namespace hr::synth {

namespace {

constexpr double kSteepness = 5.0;

// Exponential fade from 1 to 0 over u in [0, 1], rescaled so that it ends at exactly 0 when u = 1.
double fade(double u) {
    static const double kFloor = std::exp(-kSteepness);
    u = std::clamp(u, 0.0, 1.0);
    // Without the rescaling the fade would stop at exp(-5), about 0.0067, and end in a small jump.
    // Halfway, at u = 0.5, it gives about 0.076.
    return (std::exp(-kSteepness * u) - kFloor) / (1.0 - kFloor);
}

// The same fade stepped sample by sample: one multiply per sample instead of an exp().
class SteppedFade {
  public:
    // `elapsed` is how far into the stage the first sample falls, since a stage need not begin
    // exactly on a sample.
    SteppedFade(double elapsed, double seconds, int sampleRate)
        : value_(std::exp(-kSteepness * elapsed / seconds)),
          step_(std::exp(-kSteepness / (seconds * sampleRate))),
          floor_(std::exp(-kSteepness)) {}
    double next() {
        // Repeated multiplication can drift just under the floor, so a negative result is cut to
        // 0.
        const double out = std::max(0.0, (value_ - floor_) / (1.0 - floor_));
        value_ *= step_;
        return out;
    }

  private:
    double value_;
    double step_;
    double floor_;
};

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
    // This also returns before the division below when the release lasts 0 seconds.
    if (released >= stages_.release) return 0.0f;
    return static_cast<float>(beforeRelease(held) * fade(released / stages_.release));
}

Signal Envelope::render(double held, int sampleRate) const {
    // The curve of at(), stage by stage; every note of the music is shaped by one of these.
    Signal out = Signal::ofSeconds(length(held), sampleRate);
    const auto timeOf = [&](size_t i) { return static_cast<double>(i) / sampleRate; };
    const auto firstSampleAfter = [&](double seconds) {
        // Rounds up: an attack of 0.0005 s at 44100 Hz is 22.05 samples, so the decay starts at
        // sample 23.
        return std::min(out.size(), static_cast<size_t>(std::max(0.0, std::ceil(seconds * sampleRate))));
    };
    const size_t releaseStart = firstSampleAfter(held);
    // Capping both ends at releaseStart lets an early release skip the stages not reached. With no
    // decay, decayEnd equals attackEnd and the stepped decay is never built.
    const size_t attackEnd = std::min(releaseStart, firstSampleAfter(stages_.attack));
    const size_t decayEnd = std::min(releaseStart, firstSampleAfter(stages_.attack + stages_.decay));
    size_t i = 0;
    for (; i < attackEnd; ++i)
        out[i] = beforeRelease(timeOf(i));
    if (i < decayEnd) {
        SteppedFade decay(timeOf(i) - stages_.attack, stages_.decay, sampleRate);
        const double drop = 1.0 - stages_.sustain;
        for (; i < decayEnd; ++i)
            out[i] = static_cast<float>(stages_.sustain + drop * decay.next());
    }
    for (; i < releaseStart; ++i)
        out[i] = stages_.sustain;
    if (i < out.size() && stages_.release > 0.0) {
        const double level = beforeRelease(held);
        SteppedFade release(timeOf(i) - held, stages_.release, sampleRate);
        for (; i < out.size(); ++i)
            out[i] = static_cast<float>(level * release.next());
    }
    return out;
}

}  // namespace hr::synth
