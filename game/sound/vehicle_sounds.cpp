// The car's sounds: its engine loop, tyres, booster, exhaust flame and horns.

#include "game/sound/sound_families.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/envelope.h"
#include "platform/audio/synth/noise.h"
#include "platform/audio/synth/one_pole_filter.h"
#include "platform/audio/synth/oscillator.h"
#include "platform/audio/synth/state_variable_filter.h"
#include "platform/audio/synth/sweep.h"

namespace hillrace::sound {

using namespace hr::synth;

namespace {

double timeOf(size_t i, int rate) {
    return static_cast<double>(i) / rate;
}

// Noise smoothed down to a slow wander in [-1, 1]-ish, for pitch drift and flutter.
class Wander {
  public:
    Wander(double rate, int sampleRate, uint64_t seed)
        : noise_(seed),
          smooth1_(OnePoleFilter::Mode::LowPass, rate, sampleRate),
          smooth2_(OnePoleFilter::Mode::LowPass, rate, sampleRate),
          gain_(std::sqrt(sampleRate / rate)) {}
    float next() { return gain_ * 0.5f * smooth2_.process(smooth1_.process(noise_.white())); }

  private:
    Noise noise_;
    OnePoleFilter smooth1_;
    OnePoleFilter smooth2_;
    float gain_;
};

Signal engineLoop(int rate) {
    // A four-cylinder at about 1650 rpm fires 55 times a second. A firing every 800 samples and a loop
    // of whole engine cycles let the loop repeat with every pulse where it belongs.
    constexpr size_t kFiringSamples = 800;
    constexpr int kCylinders = 4;
    constexpr int kFirings = 40;
    Signal pulses(rate, kFiringSamples * kFirings);
    // No two cylinders burn quite alike: the uneven beat under the firing note is what makes it an
    // engine and keeps it an engine, not a whistle, when the game pitches it up.
    constexpr float kCylinderStrength[kCylinders] = {1.0f, 0.86f, 0.95f, 0.82f};
    Noise jitter(81);
    Signal firing = Signal::ofSeconds(0.03, rate);
    for (size_t i = 0; i < firing.size(); ++i) {
        const double t = timeOf(i, rate);
        firing[i] = static_cast<float>((1.0 - std::exp(-t / 0.0006)) * std::exp(-t / 0.0035));
    }
    for (int k = 0; k < kFirings; ++k) {
        const float strength = kCylinderStrength[k % kCylinders] * (1.0f + 0.07f * jitter.white());
        const auto offset = static_cast<long long>(std::lround(10.0 * jitter.white()));
        const auto at =
            static_cast<long long>(k * kFiringSamples) + offset + static_cast<long long>(pulses.size());
        pulses.mixWrapped(firing, static_cast<size_t>(at), strength);
    }
    // The pulses through the exhaust: a muffler that rounds them off and two pipe resonances.
    Signal out(rate, pulses.size());
    {
        OnePoleFilter dc(OnePoleFilter::Mode::HighPass, 25.0, rate);
        StateVariableFilter muffler(StateVariableFilter::Mode::LowPass, 650.0, 0.9, rate);
        StateVariableFilter pipe(StateVariableFilter::Mode::BandPass, 165.0, 3.0, rate);
        StateVariableFilter tail(StateVariableFilter::Mode::BandPass, 420.0, 4.0, rate);
        Signal shaped = pulses;
        shaped.processLooped([&](float x) {
            const float centred = dc.process(x);
            return muffler.process(centred) + 0.7f * pipe.process(centred) + 0.35f * tail.process(centred);
        });
        out.mix(shaped, 0);
    }
    // Combustion rasp: noise that flares with each firing.
    {
        Noise noise(82);
        StateVariableFilter rasp(StateVariableFilter::Mode::BandPass, 1400.0, 0.8, rate);
        OnePoleFilter follow(OnePoleFilter::Mode::LowPass, 120.0, rate);
        Signal hiss(rate, pulses.size());
        for (size_t i = 0; i < hiss.size(); ++i)
            hiss[i] = noise.white();
        size_t i = 0;
        hiss.processLooped([&](float x) {
            const float level = follow.process(pulses[i]);
            i = (i + 1) % pulses.size();
            return 0.12f * level * rasp.process(x);
        });
        out.mix(hiss, 0);
    }
    // A low mechanical rumble under it all.
    {
        Noise noise(83);
        OnePoleFilter low1(OnePoleFilter::Mode::LowPass, 90.0, rate);
        OnePoleFilter low2(OnePoleFilter::Mode::LowPass, 90.0, rate);
        Signal rumble(rate, pulses.size());
        for (size_t i = 0; i < rumble.size(); ++i)
            rumble[i] = noise.white();
        rumble.processLooped([&](float x) { return 0.9f * low2.process(low1.process(x)); });
        out.mix(rumble, 0);
    }
    return out;
}

Signal brake(int rate) {
    // Tyre squeal: a wandering tone with a few harmonics, fluttering as the rubber sticks and slips,
    // over the hiss of rubber on the road. It sinks a little as the car slows.
    constexpr double kHeld = 0.8;
    const Envelope amplitude({.attack = 0.05, .decay = 0.1, .sustain = 0.9f, .release = 0.2});
    Wander drift(4.0, rate, 91);
    Wander flutter(45.0, rate, 92);
    Noise noise(93);
    StateVariableFilter hiss(StateVariableFilter::Mode::BandPass, 2200.0, 0.9, rate);
    OnePoleFilter road(OnePoleFilter::Mode::LowPass, 300.0, rate);
    StateVariableFilter soften(StateVariableFilter::Mode::LowPass, 5000.0, 0.7, rate);
    double phase = 0.0;
    Signal out = Signal::ofSeconds(amplitude.length(kHeld), rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, rate);
        const double wobble = 0.07 * drift.next() + 0.012 * std::sin(2.0 * std::numbers::pi * 8.0 * t);
        const double pitch = 1050.0 * (1.0 + wobble) * (1.0 - 0.06 * t);
        phase += pitch / rate;
        const double angle = 2.0 * std::numbers::pi * phase;
        const float tone =
            static_cast<float>(std::sin(angle) + 0.35 * std::sin(2.0 * angle) + 0.15 * std::sin(3.0 * angle));
        const float grip = std::clamp(1.0f + 0.35f * flutter.next(), 0.2f, 1.6f);
        const float white = noise.white();
        const float body = grip * (tone + 0.5f * hiss.process(white)) + 0.4f * road.process(white);
        out[i] = amplitude.at(t, kHeld) * soften.process(body);
    }
    return out;
}

Signal boost(int rate) {
    // A rising whoosh: a noise band sweeping up with a jet tone climbing under it.
    constexpr double kHeld = 0.85;
    const Envelope amplitude({.attack = 0.15, .decay = 0.2, .sustain = 0.85f, .release = 0.35});
    const Sweep band(250.0, 3500.0, 1.0);
    const Sweep jet(80.0, 320.0, 1.1);
    Noise noise(101);
    // Two band passes in a row give the noise band steep sides: air rushing, not hiss.
    StateVariableFilter air(StateVariableFilter::Mode::BandPass, band.at(0.0), 1.2, rate);
    StateVariableFilter air2(StateVariableFilter::Mode::BandPass, band.at(0.0), 1.2, rate);
    StateVariableFilter tone(StateVariableFilter::Mode::LowPass, 400.0, 1.0, rate);
    Oscillator saw1(Waveform::Saw, rate);
    Oscillator saw2(Waveform::Saw, rate, 0.5);
    Signal out = Signal::ofSeconds(amplitude.length(kHeld), rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, rate);
        if (i % 16 == 0) {
            air.setCutoff(band.at(t));
            air2.setCutoff(band.at(t));
            tone.setCutoff(5.0 * jet.at(t));
        }
        const double f = jet.at(t);
        const float hum = tone.process(0.5f * (saw1.next(f) + saw2.next(f * 1.01)));
        out[i] = amplitude.at(t, kHeld) * (2.0f * air2.process(air.process(noise.white())) + 0.35f * hum);
    }
    return out;
}

Signal flame(int rate) {
    // A short burst of fire: dark noise that flickers, with a few crackles.
    Signal out = Signal::ofSeconds(0.55, rate);
    Noise noise(111);
    Wander flicker(20.0, rate, 112);
    StateVariableFilter roar(StateVariableFilter::Mode::LowPass, 2000.0, 0.7, rate);
    StateVariableFilter body(StateVariableFilter::Mode::BandPass, 600.0, 1.0, rate);
    const Sweep closing(2000.0, 500.0, 0.45);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, rate);
        if (i % 16 == 0) roar.setCutoff(closing.at(t));
        const double level = std::min(1.0, t / 0.03) * std::exp(-t / 0.16);
        const float white = noise.white();
        const float fire = roar.process(white) + 0.8f * body.process(white);
        out[i] = static_cast<float>(level) * std::clamp(1.0f + 0.4f * flicker.next(), 0.3f, 1.7f) * fire;
    }
    Noise scatter(113);
    for (int k = 0; k < 6; ++k) {
        const size_t start = out.indexAt(scatter.uniform(0.03f, 0.35f));
        StateVariableFilter snap(StateVariableFilter::Mode::HighPass, 3000.0, 0.7, rate);
        const float gain = 0.5f * scatter.uniform(0.4f, 1.0f);
        for (size_t i = 0; start + i < out.size() && i < out.indexAt(0.006); ++i) {
            out[start + i] += gain * static_cast<float>(std::exp(-timeOf(i, rate) / 0.0012)) *
                              snap.process(scatter.white());
        }
    }
    return out;
}

// One horn note: a buzzing narrow pulse, the diaphragm's sound, through the horn's bell resonance.
Signal hornTone(double frequency, double held, double attack, double release, int rate, double phase) {
    const Envelope amplitude({.attack = attack, .decay = 0.05, .sustain = 0.9f, .release = release});
    Oscillator buzz(Waveform::Square, rate, phase);
    buzz.setPulseWidth(0.22);
    StateVariableFilter bell(StateVariableFilter::Mode::BandPass, 2400.0, 1.6, rate);
    StateVariableFilter body(StateVariableFilter::Mode::LowPass, 2800.0, 0.7, rate);
    Signal out = Signal::ofSeconds(amplitude.length(held), rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float x = buzz.next(frequency);
        out[i] = amplitude.at(timeOf(i, rate), held) * (body.process(x) + 0.8f * bell.process(x));
    }
    return out;
}

Signal hornTwoTone(int rate) {
    // A car horn's pair of notes a major third apart (F#4 and A#4), driven hard into its speaker.
    Signal out = hornTone(370.0, 0.7, 0.015, 0.06, rate, 0.0);
    out.mix(hornTone(466.2, 0.7, 0.015, 0.06, rate, 0.4), 0, 0.9f);
    out.normalize(1.0f);
    out.softClip(0.7f);
    return out;
}

Signal hornTruck(int rate) {
    // An air horn: three big trumpets on a low major chord, their pitch settling as the air pressure
    // comes up.
    constexpr double kHeld = 0.88;
    constexpr double kChord[] = {155.56, 196.0, 233.08};  // Eb3 G3 Bb3
    const Envelope amplitude({.attack = 0.06, .decay = 0.1, .sustain = 0.9f, .release = 0.12});
    const Sweep pressure(0.96, 1.0, 0.12);
    Signal out = Signal::ofSeconds(amplitude.length(kHeld), rate);
    for (int n = 0; n < 3; ++n) {
        Oscillator saw(Waveform::Saw, rate, 0.3 * n);
        StateVariableFilter tone(StateVariableFilter::Mode::LowPass, 1400.0, 0.9, rate);
        StateVariableFilter trumpet(StateVariableFilter::Mode::BandPass, 600.0, 1.5, rate);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = timeOf(i, rate);
            const float x = saw.next(kChord[n] * pressure.at(t) * (1.0 + 0.002 * n));
            out[i] += amplitude.at(t, kHeld) * (tone.process(x) + 0.6f * trumpet.process(x));
        }
    }
    out.normalize(1.0f);
    out.softClip(0.8f);
    return out;
}

Signal hornBeepBeep(int rate) {
    // A small car's horn tapped twice: one thin, high note.
    Signal out = Signal::ofSeconds(0.6, rate);
    out.mix(hornTone(620.0, 0.15, 0.008, 0.03, rate, 0.0), 0);
    out.mix(hornTone(628.0, 0.15, 0.008, 0.03, rate, 0.25), 0, 0.4f);
    out.mix(hornTone(620.0, 0.2, 0.008, 0.04, rate, 0.0), out.indexAt(0.29));
    out.mix(hornTone(628.0, 0.2, 0.008, 0.04, rate, 0.25), out.indexAt(0.29), 0.4f);
    out.normalize(1.0f);
    out.softClip(0.75f);
    return out;
}

}  // namespace

void addVehicleSounds(hr::synth::SoundCatalogue& sounds) {
    sounds.add("engine_loop", {engineLoop, -3.0, true});
    sounds.add("brake", {brake, -6.0, false});
    sounds.add("boost", {boost, -3.0, false});
    sounds.add("flame", {flame, -4.0, false});
    sounds.add("horn_1", {hornTwoTone, -4.0, false});
    sounds.add("horn_2", {hornTruck, -4.0, false});
    sounds.add("horn_3", {hornBeepBeep, -5.0, false});
}

}  // namespace hillrace::sound
