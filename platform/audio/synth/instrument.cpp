/*
 * Renders one note or drum hit from scratch. play() turns the key into a frequency and hands over
 * to the function of its voice, which renders its envelopes first, takes the output length from
 * the amplitude curve and then fills the samples in one loop. Oscillators, filters and noise are
 * local to that call and must be stepped once per sample in order, as they carry their state from
 * one sample to the next. Nothing is kept between notes, so the sequencer can reuse a rendered
 * note wherever the same arguments return.
 */
#include "platform/audio/synth/instrument.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/envelope.h"
#include "platform/audio/synth/noise.h"
#include "platform/audio/synth/one_pole_filter.h"
#include "platform/audio/synth/oscillator.h"
#include "platform/audio/synth/state_variable_filter.h"
#include "platform/audio/synth/sweep.h"

namespace hr::synth {

namespace {

Signal bass(double frequency, double held, float velocity, int rate) {
    const Envelope amplitude({.attack = 0.004, .decay = 0.25, .sustain = 0.55f, .release = 0.06});
    // The filter opens on each note and closes quickly: a round, plucked bass rather than a buzz.
    const Sweep cutoff(std::min(9.0 * frequency, 2400.0), 2.5 * frequency, 0.18);
    Oscillator saw(Waveform::Saw, rate);
    Oscillator body(Waveform::Sine, rate);
    StateVariableFilter filter(StateVariableFilter::Mode::LowPass, cutoff.at(0.0), 1.1, rate);
    const Signal level = amplitude.render(held, rate);
    Signal out(rate, level.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Retuning on every eighth sample spares work, and at 44100 Hz the steps are under 0.2 ms
        // apart, far finer than the 0.18 s sweep. Sample 0 is included, so the sweep starts on
        // time.
        if (i % 8 == 0) filter.setCutoff(cutoff.at(t));
        // Only the saw goes through the filter. The sine is added after it, so the fundamental
        // keeps its weight while the filter closes.
        const float tone = filter.process(0.55f * saw.next(frequency)) + 0.75f * body.next(frequency);
        out[i] = velocity * level[i] * tone;
    }
    return out;
}

Signal pad(double frequency, double held, float velocity, int rate) {
    const Envelope amplitude({.attack = 0.09, .decay = 0.5, .sustain = 0.75f, .release = 0.4});
    // Three slightly detuned saws give the slow chorus of a string pad; the low pass keeps it mellow.
    constexpr double kDetune[] = {0.9962, 1.0, 1.0041};
    // The starting phases differ so that the three saws do not jump together. At 440 Hz the outer
    // two run at about 438.3 and 441.8 Hz and beat against the middle one nearly twice a second.
    Oscillator saws[] = {Oscillator(Waveform::Saw, rate, 0.0), Oscillator(Waveform::Saw, rate, 0.37),
                         Oscillator(Waveform::Saw, rate, 0.71)};
    Oscillator under(Waveform::Triangle, rate);
    StateVariableFilter filter(StateVariableFilter::Mode::LowPass, std::min(5.0 * frequency, 1800.0), 0.7,
                               rate);
    const Signal level = amplitude.render(held, rate);
    Signal out(rate, level.size());
    for (size_t i = 0; i < out.size(); ++i) {
        float tone = 0.0f;
        for (int k = 0; k < 3; ++k)
            tone += saws[k].next(frequency * kDetune[k]);
        tone = filter.process(0.3f * tone) + 0.35f * under.next(frequency);
        out[i] = velocity * level[i] * tone;
    }
    return out;
}

Signal lead(double frequency, double held, float velocity, int rate) {
    const Envelope amplitude({.attack = 0.012, .decay = 0.18, .sustain = 0.65f, .release = 0.12});
    Oscillator pulse(Waveform::Square, rate);
    pulse.setPulseWidth(0.32);
    Oscillator flute(Waveform::Triangle, rate);
    Oscillator vibrato(Waveform::Sine, rate);
    StateVariableFilter filter(StateVariableFilter::Mode::LowPass, std::min(6.0 * frequency, 4500.0), 0.8,
                               rate);
    const Signal level = amplitude.render(held, rate);
    Signal out(rate, level.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Vibrato creeps in once the note has spoken, as a singer's would.
        const double depth = 0.005 * std::clamp((t - 0.15) / 0.25, 0.0, 1.0);
        // Depth is 0 until 0.15 s and full from 0.4 s on, when a 440 Hz note swings by about 2.2
        // Hz each way. Both oscillators below take this same pitch, so they stay in step.
        const double pitch = frequency * (1.0 + depth * vibrato.next(5.5));
        const float tone = filter.process(0.4f * pulse.next(pitch)) + 0.5f * flute.next(pitch);
        out[i] = velocity * level[i] * tone;
    }
    return out;
}

Signal pluck(double frequency, double held, float velocity, int rate) {
    // A struck bar: the fundamental rings on while the bright fourth partial of a marimba dies fast.
    const Envelope amplitude({.attack = 0.002, .decay = 0.7, .sustain = 0.0f, .release = 0.08});
    const Envelope strike({.attack = 0.001, .decay = 0.09, .sustain = 0.0f, .release = 0.01});
    // With a sustain of 0 the level is practically gone after 0.7 s, so a longer key press would
    // only add silence. A shorter one still damps the bar through the release.
    const double length = std::min(held, 0.7);
    const Signal level = amplitude.render(length, rate);
    const Signal brightness = strike.render(length, rate);
    Oscillator fundamental(Waveform::Sine, rate);
    Oscillator partial(Waveform::Sine, rate);
    Signal out(rate, level.size());
    for (size_t i = 0; i < out.size(); ++i) {
        // The strike has a shorter release than the amplitude, so its curve ends first: 0.71 s
        // against 0.78 s for a full-length note. Past its end the partial is silent.
        const float shine = i < brightness.size() ? brightness[i] : 0.0f;
        out[i] = velocity *
                 (level[i] * fundamental.next(frequency) + 0.35f * shine * partial.next(3.93 * frequency));
    }
    return out;
}

Signal kick(float velocity, int rate) {
    const Sweep pitch(150.0, 48.0, 0.09);
    const Envelope amplitude({.attack = 0.001, .decay = 0.32, .sustain = 0.0f, .release = 0.01});
    // The fixed 0.33 s leaves room for the attack and decay, 0.321 s together, so the drum dies
    // away by itself whatever the length of the note.
    const Signal level = amplitude.render(0.33, rate);
    Oscillator thump(Waveform::Sine, rate);
    Signal out(rate, level.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = velocity * level[i] * thump.next(pitch.at(static_cast<double>(i) / rate));
    }
    return out;
}

Signal snare(float velocity, int rate, uint64_t seed) {
    const Envelope body({.attack = 0.001, .decay = 0.07, .sustain = 0.0f, .release = 0.01});
    const Envelope rattle({.attack = 0.001, .decay = 0.16, .sustain = 0.0f, .release = 0.02});
    // Both curves are held for 0.18 s, longer than either attack and decay. The rattle has the
    // longer release, so it sets the output length and the body is read with a bounds check.
    const Signal bodyLevel = body.render(0.18, rate);
    const Signal rattleLevel = rattle.render(0.18, rate);
    Oscillator drum(Waveform::Sine, rate);
    Noise noise(seed);
    StateVariableFilter band(StateVariableFilter::Mode::BandPass, 3200.0, 0.7, rate);
    OnePoleFilter lows(OnePoleFilter::Mode::HighPass, 900.0, rate);
    Signal out(rate, rattleLevel.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const float wires = band.process(lows.process(noise.white()));
        const float shell = i < bodyLevel.size() ? bodyLevel[i] : 0.0f;
        out[i] = velocity * (0.5f * shell * drum.next(190.0) + 0.8f * rattleLevel[i] * wires);
    }
    return out;
}

Signal hiHat(double held, float velocity, int rate, uint64_t seed) {
    // A longer note lets the hat ring open.
    const double ring = std::clamp(held * 0.6, 0.035, 0.35);
    // The ring time is both the decay and the held time. A note of 0.05 s gets the minimum of
    // 0.035 s, one of 0.5 s rings for 0.3 s, and from about 0.58 s on the limit of 0.35 s applies.
    const Envelope amplitude({.attack = 0.0005, .decay = ring, .sustain = 0.0f, .release = 0.005});
    const Signal level = amplitude.render(ring, rate);
    Noise noise(seed);
    StateVariableFilter high(StateVariableFilter::Mode::HighPass, 7500.0, 0.8, rate);
    OnePoleFilter soften(OnePoleFilter::Mode::LowPass, 12000.0, rate);
    Signal out(rate, level.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = velocity * 0.6f * level[i] * soften.process(high.process(noise.white()));
    }
    return out;
}

}  // namespace

double Instrument::frequency(int key) {
    // Twelve keys double the frequency: key 81 gives 880 Hz and key 60 about 261.6 Hz. The divisor
    // must be a floating-point 12.0, or keys within an octave would collapse onto one pitch.
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

Signal Instrument::play(int key, double held, float velocity, int sampleRate, uint64_t seed) const {
    const double f = frequency(key);
    // A negative length counts as 0, which still gives a note its release time.
    held = std::max(held, 0.0);
    switch (voice_) {
        case Voice::Bass:
            return bass(f, held, velocity, sampleRate);
        case Voice::Pad:
            return pad(f, held, velocity, sampleRate);
        case Voice::Lead:
            return lead(f, held, velocity, sampleRate);
        case Voice::Pluck:
            return pluck(f, held, velocity, sampleRate);
        case Voice::Kick:
            return kick(velocity, sampleRate);
        case Voice::Snare:
            return snare(velocity, sampleRate, seed);
        case Voice::HiHat:
            return hiHat(held, velocity, sampleRate, seed);
    }
    // Reached only if voice_ holds none of the listed values. Leaving out a default case lets
    // compilers warn about a new Voice that is not handled.
    return Signal(sampleRate);
}

}  // namespace hr::synth
