/*
 * Builds seamless background loops by adding layers to a signal the caller has already sized, so
 * noise bands, hums and calls stack by plain summing. Noise and hum take their swell from one
 * raised cosine, which fits whole cycles into the loop and so meets itself at the seam. Calls
 * carry their own envelope and are mixed in with wrapping instead.
 */
#include "game/sound/ambience_kit.h"

#include <cmath>
#include <numbers>

#include "platform/audio/synth/noise.h"
#include "platform/audio/synth/oscillator.h"

namespace hillrace::sound::ambience {

using namespace hr::synth;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// 0..1 over whole cycles of the loop, starting at its quietest.
double cycle(size_t i, size_t length, int cycles) {
    // With one cycle over 8 samples, i = 0 gives 0, i = 2 gives 0.5 and i = 4 gives 1.
    return 0.5 - 0.5 * std::cos(kTwoPi * cycles * static_cast<double>(i) / static_cast<double>(length));
}

}  // namespace

void addNoise(Signal& loop, const NoiseBand& band) {
    const size_t length = loop.size();
    Signal layer(loop.sampleRate(), length);
    Noise noise(band.seed);
    for (size_t i = 0; i < length; ++i)
        layer[i] = noise.white();
    StateVariableFilter filter(band.mode, band.cutoff, band.resonance, loop.sampleRate());
    size_t at = 0;
    // Looped, so the filter's state at the end carries on at the start.
    layer.processLooped([&](float sample) {
        filter.setCutoff(band.cutoff + (band.cutoffHigh - band.cutoff) * cycle(at, length, band.sweeps));
        // Wrapping the index keeps the sweep in step if the layer is run through more than once.
        at = (at + 1) % length;
        return filter.process(sample);
    });
    for (size_t i = 0; i < length; ++i) {
        double swell = band.quietest + (1.0 - band.quietest) * cycle(i, length, band.swells);
        loop[i] += layer[i] * band.level * static_cast<float>(swell);
    }
}

void addCall(Signal& loop, double at, double seconds, double from, double to, float level, double trill) {
    Signal call = Signal::ofSeconds(seconds, loop.sampleRate());
    Oscillator tone(Waveform::Sine, loop.sampleRate());
    for (size_t i = 0; i < call.size(); ++i) {
        double t = static_cast<double>(i) / static_cast<double>(call.size());
        double envelope = std::sin(std::numbers::pi * t);
        if (trill > 0.0)
            envelope *= 0.5 + 0.5 * std::cos(kTwoPi * trill * static_cast<double>(i) / loop.sampleRate());
        // Squaring flattens both ends of the half sine, so the call eases in; a quarter of the way
        // through, 0.707 becomes 0.5.
        call[i] = tone.next(from + (to - from) * t) * level * static_cast<float>(envelope * envelope);
    }
    loop.mixWrapped(call, loop.indexAt(at));
}

void addHum(Signal& loop, double frequency, float level, int swells) {
    Oscillator first(Waveform::Sine, loop.sampleRate()), second(Waveform::Sine, loop.sampleRate()),
        third(Waveform::Triangle, loop.sampleRate());
    for (size_t i = 0; i < loop.size(); ++i) {
        float tone = first.next(frequency) * 0.6f + second.next(frequency * 2.0) * 0.25f +
                     third.next(frequency * 3.0) * 0.1f;
        // Ranges from 0.7 at the seam up to 1.0, so the hum never drops out.
        double swell = 0.7 + 0.3 * cycle(i, loop.size(), swells);
        loop[i] += tone * level * static_cast<float>(swell);
    }
}

}  // namespace hillrace::sound::ambience
