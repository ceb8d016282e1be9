#pragma once
// A mono buffer of float samples (full scale ±1) at one sample rate: what the building blocks render
// into, mix and shape before a finished sound becomes a 16-bit Clip.

#include <cstddef>
#include <vector>

#include "platform/audio/synth/clip.h"

namespace hr::synth {

class Signal {
  public:
    explicit Signal(int sampleRate = 44100, size_t length = 0) : sampleRate_(sampleRate), samples_(length) {}
    static Signal ofSeconds(double seconds, int sampleRate);

    int sampleRate() const { return sampleRate_; }
    size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    // The sample index nearest to a time, for placing one sound inside another.
    size_t indexAt(double seconds) const;

    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds `other` times `gain` from sample `at` on, growing this signal when `other` runs past its end.
    void mix(const Signal& other, size_t at, float gain = 1.0f);
    // Adds `other` times `gain` from sample `at` on, with whatever runs past the end wrapped round to
    // the start: how a note ringing across the end of a loop keeps sounding at its beginning.
    void mixWrapped(const Signal& other, size_t at, float gain = 1.0f);
    void scale(float gain);

    float peak() const;
    // Scales so that the loudest sample sits at `level` (e.g. 0.71 for -3 dBFS); silence stays silence.
    void normalize(float level);
    // Takes out the mean, so the clip carries no DC offset; a loop stays seamless.
    void removeDc();
    // Saturates smoothly towards ±ceiling (a tanh curve, linear for quiet samples).
    void softClip(float ceiling);
    // Short linear ramps at the ends of a one-shot sound, so it starts and stops without a click.
    void fadeIn(double seconds);
    void fadeOut(double seconds);

    // Runs a per-sample processor (a filter, an echo) over the signal in place.
    template <class Processor>
    void process(Processor&& processor) {
        for (float& sample : samples_)
            sample = processor(sample);
    }
    // The same for a loop: the processor first runs once over the whole signal to reach the state it
    // would have after the loop had been playing a while, then writes its output on a second pass. Its
    // tail at the end then carries on at the start, so the seam stays continuous.
    template <class Processor>
    void processLooped(Processor&& processor) {
        for (float sample : samples_)
            processor(sample);
        process(processor);
    }

    Clip toClip(bool loop) const;

  private:
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace hr::synth
