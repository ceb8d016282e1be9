/*
 * Renders are held as float samples that can be added together, shaped and levelled in place, with
 * the conversion to 16-bit left to the very end. Until then values may go beyond ±1, so many
 * layers can be summed before normalize or softClip brings them back. Times in seconds are turned
 * into sample counts by rounding, with negative times taken as zero.
 */
#include "platform/audio/synth/signal.h"

#include <algorithm>
#include <cmath>

namespace hr::synth {

Signal Signal::ofSeconds(double seconds, int sampleRate) {
    return Signal(sampleRate, static_cast<size_t>(std::lround(std::max(seconds, 0.0) * sampleRate)));
}

size_t Signal::indexAt(double seconds) const {
    return static_cast<size_t>(std::lround(std::max(seconds, 0.0) * sampleRate_));
}

void Signal::mix(const Signal& other, size_t at, float gain) {
    if (at + other.size() > samples_.size()) samples_.resize(at + other.size(), 0.0f);
    for (size_t i = 0; i < other.size(); ++i)
        samples_[at + i] += gain * other.samples_[i];
}

void Signal::mixWrapped(const Signal& other, size_t at, float gain) {
    const size_t length = samples_.size();
    if (length == 0) return;
    // With a length of 10 and `at` 8, five samples land on 8, 9, 0, 1 and 2; a sound longer than
    // the loop goes round more than once.
    size_t index = at % length;
    for (float sample : other.samples_) {
        samples_[index] += gain * sample;
        if (++index == length) index = 0;
    }
}

void Signal::scale(float gain) {
    for (float& sample : samples_)
        sample *= gain;
}

float Signal::peak() const {
    float loudest = 0.0f;
    for (float sample : samples_)
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

void Signal::normalize(float level) {
    const float loudest = peak();
    if (loudest > 0.0f) scale(level / loudest);
}

void Signal::removeDc() {
    if (samples_.empty()) return;
    // Summed in double, because a float total over a long clip would lose the small samples.
    double sum = 0.0;
    for (float sample : samples_)
        sum += sample;
    const auto mean = static_cast<float>(sum / static_cast<double>(samples_.size()));
    for (float& sample : samples_)
        sample -= mean;
}

void Signal::softClip(float ceiling) {
    if (ceiling <= 0.0f) return;
    for (float& sample : samples_)
        sample = ceiling * std::tanh(sample / ceiling);
}

void Signal::fadeIn(double seconds) {
    const size_t count = std::min(indexAt(seconds), samples_.size());
    for (size_t i = 0; i < count; ++i)
        samples_[i] *= static_cast<float>(i) / static_cast<float>(count);
}

void Signal::fadeOut(double seconds) {
    const size_t count = std::min(indexAt(seconds), samples_.size());
    const size_t start = samples_.size() - count;
    for (size_t i = 0; i < count; ++i) {
        // The ramp ends on exactly 0: with a count of 4 the factors are 0.75, 0.5, 0.25 and 0.
        samples_[start + i] *= static_cast<float>(count - 1 - i) / static_cast<float>(count);
    }
}

Clip Signal::toClip(bool loop) const {
    Clip clip;
    clip.sampleRate = sampleRate_;
    clip.loop = loop;
    clip.samples.reserve(samples_.size());
    for (float sample : samples_) {
        // Clamping first keeps the rounded value within ±32767, which int16_t can hold.
        const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
        clip.samples.push_back(static_cast<int16_t>(std::lround(scaled)));
    }
    return clip;
}

}  // namespace hr::synth
