// The countdown and menu sounds: short, clean tones with clear pitches.

#include "game/sound/sound_families.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/envelope.h"
#include "platform/audio/synth/noise.h"
#include "platform/audio/synth/oscillator.h"
#include "platform/audio/synth/state_variable_filter.h"

namespace hillrace::sound {

using namespace hr::synth;

namespace {

double timeOf(size_t i, int rate) {
    return static_cast<double>(i) / rate;
}

// A struck bell-like tone: a sine with a few quieter overtones, each dying faster than the one below.
Signal chime(double frequency, double seconds, double ring, int rate) {
    constexpr double kPartials[] = {1.0, 2.0, 3.0, 4.2};
    constexpr float kLevels[] = {1.0f, 0.35f, 0.12f, 0.06f};
    Signal out = Signal::ofSeconds(seconds, rate);
    for (int p = 0; p < 4; ++p) {
        Oscillator partial(Waveform::Sine, rate);
        const double decay = ring / (1.0 + 1.5 * p);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = timeOf(i, rate);
            const double attack = std::min(1.0, t / 0.0015);
            out[i] += kLevels[p] * static_cast<float>(attack * std::exp(-t / decay)) *
                      partial.next(frequency * kPartials[p]);
        }
    }
    // A chime cut short by the next one still ends at silence.
    out.fadeOut(std::min(0.015, seconds / 4.0));
    return out;
}

// A start-light beep: a sine with a softened square under it for a little edge.
Signal beep(double frequency, double held, double release, float edge, int rate) {
    const Envelope amplitude({.attack = 0.004, .decay = 0.06, .sustain = 0.75f, .release = release});
    Oscillator tone(Waveform::Sine, rate);
    Oscillator square(Waveform::Square, rate);
    StateVariableFilter soften(StateVariableFilter::Mode::LowPass, 2.6 * frequency, 0.7, rate);
    Signal out = Signal::ofSeconds(amplitude.length(held), rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float body = tone.next(frequency) + edge * soften.process(square.next(frequency));
        out[i] = amplitude.at(timeOf(i, rate), held) * body;
    }
    return out;
}

Signal countdownBeep(int rate) {
    return beep(830.0, 0.18, 0.07, 0.25f, rate);
}

Signal countdownGo(int rate) {
    // Higher, longer and brighter than the beeps, with an octave and a slow beat between two voices.
    Signal out = beep(1245.0, 0.42, 0.18, 0.45f, rate);
    out.mix(beep(1248.5, 0.42, 0.18, 0.3f, rate), 0, 0.5f);
    out.mix(beep(2490.0, 0.3, 0.15, 0.0f, rate), 0, 0.18f);
    return out;
}

Signal coin(int rate) {
    // B5 then E6: the classic bright pick-up interval.
    Signal out = chime(987.77, 0.1, 0.05, rate);
    out.mix(chime(1318.51, 0.24, 0.09, rate), out.indexAt(0.065));
    return out;
}

Signal purchase(int rate) {
    // The till's drawer clunks open, a quick rising arpeggio, then a long bright ding.
    Signal out = Signal::ofSeconds(1.0, rate);
    Noise noise(71);
    StateVariableFilter drawer(StateVariableFilter::Mode::BandPass, 1700.0, 2.0, rate);
    for (size_t i = 0; i < out.indexAt(0.05); ++i) {
        out[i] +=
            0.6f * static_cast<float>(std::exp(-timeOf(i, rate) / 0.008)) * drawer.process(noise.white());
    }
    constexpr double kArpeggio[] = {783.99, 1046.50, 1318.51};  // G5 C6 E6
    for (int n = 0; n < 3; ++n)
        out.mix(chime(kArpeggio[n], 0.2, 0.06, rate), out.indexAt(0.03 + 0.06 * n), 0.55f);
    out.mix(chime(2093.0, 0.75, 0.28, rate), out.indexAt(0.21));
    out.mix(chime(1567.98, 0.75, 0.3, rate), out.indexAt(0.21), 0.4f);
    return out;
}

Signal click(int rate) {
    Signal out = Signal::ofSeconds(0.035, rate);
    Oscillator tick(Waveform::Sine, rate);
    Noise noise(5);
    StateVariableFilter snap(StateVariableFilter::Mode::BandPass, 4500.0, 1.5, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, rate);
        out[i] = static_cast<float>(std::exp(-t / 0.006)) * tick.next(2200.0) +
                 0.5f * static_cast<float>(std::exp(-t / 0.0015)) * snap.process(noise.white());
    }
    return out;
}

Signal error(int rate) {
    // Two low squares a semitone apart beat against each other: unmistakably "no", but not harsh.
    const Envelope amplitude({.attack = 0.006, .decay = 0.05, .sustain = 0.85f, .release = 0.05});
    constexpr double kHeld = 0.26;
    Oscillator low(Waveform::Square, rate);
    Oscillator high(Waveform::Square, rate, 0.3);
    StateVariableFilter soften(StateVariableFilter::Mode::LowPass, 900.0, 0.7, rate);
    Signal out = Signal::ofSeconds(amplitude.length(kHeld), rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, rate);
        const double droop = 1.0 - 0.04 * t / kHeld;
        const float buzz = soften.process(low.next(110.0 * droop) + 0.8f * high.next(116.5 * droop));
        out[i] = amplitude.at(t, kHeld) * buzz;
    }
    return out;
}

}  // namespace

void addInterfaceSounds(hr::synth::SoundCatalogue& sounds) {
    sounds.add("countdown_beep", {countdownBeep, -4.0, false});
    sounds.add("countdown_go", {countdownGo, -3.0, false});
    sounds.add("coin", {coin, -5.0, false});
    sounds.add("purchase", {purchase, -4.0, false});
    sounds.add("click", {click, -9.0, false});
    sounds.add("error", {error, -7.0, false});
}

}  // namespace hillrace::sound
