// Things hit, broken and blown up on the track.

#include "game/sound/sound_families.h"

#include <algorithm>
#include <cmath>
#include <span>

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

// Rings are cut off after this many time constants, by then 60 dB down.
constexpr double kRingSpan = 7.0;

// An exponential decay shifted down to reach exactly zero at the cut-off, so no ring ends in a step.
double dying(double t, double decay) {
    static const double kFloor = std::exp(-kRingSpan);
    return std::max(0.0, (std::exp(-t / decay) - kFloor) / (1.0 - kFloor));
}

// How many samples from `start` a ring of `decay` lasts, within `out`.
size_t ringSamples(const Signal& out, size_t start, double decay) {
    const auto span = static_cast<size_t>(kRingSpan * decay * out.sampleRate());
    return std::min(out.size() - std::min(start, out.size()), span);
}

// One resonance of a struck body: a damped sine.
struct Mode {
    double frequency;
    double decay;  // seconds for the level to fall to 1/e
    float level;
};

// The resonances of a wooden plank; small splinters ring the same pattern higher and shorter.
constexpr Mode kWood[] = {{310.0, 0.045, 1.0f},
                          {735.0, 0.034, 0.7f},
                          {1180.0, 0.025, 0.5f},
                          {1960.0, 0.017, 0.35f},
                          {2870.0, 0.011, 0.25f}};

// Strikes a body at `at` seconds: every mode starts from zero at once and dies away.
void strike(Signal& out, double at, std::span<const Mode> modes, double pitch, double decayScale,
            float gain) {
    const int rate = out.sampleRate();
    const size_t start = out.indexAt(at);
    for (const Mode& mode : modes) {
        const double decay = mode.decay * decayScale;
        Oscillator ring(Waveform::Sine, rate);
        const size_t count = ringSamples(out, start, decay);
        for (size_t i = 0; i < count; ++i) {
            const double t = timeOf(i, rate);
            // A quarter-millisecond onset: still a sharp knock, but no click of its own.
            const double onset = std::min(1.0, t / 0.00025);
            out[start + i] += gain * mode.level * static_cast<float>(onset * dying(t, decay)) *
                              ring.next(mode.frequency * pitch);
        }
    }
}

// A burst of noise through a band pass, dying away exponentially: the crack, snap or hiss of an impact.
void burst(Signal& out, double at, double decay, double centre, double resonance, float gain, uint64_t seed) {
    const int rate = out.sampleRate();
    const size_t start = out.indexAt(at);
    Noise noise(seed);
    StateVariableFilter band(StateVariableFilter::Mode::BandPass, centre, resonance, rate);
    const size_t count = ringSamples(out, start, decay);
    for (size_t i = 0; i < count; ++i) {
        const double t = timeOf(i, rate);
        out[start + i] += gain * static_cast<float>(dying(t, decay)) * band.process(noise.white());
    }
}

// A low sine whose pitch drops as it dies: the weight behind a hit.
void thump(Signal& out, double at, const Sweep& pitch, double decay, float gain) {
    const int rate = out.sampleRate();
    const size_t start = out.indexAt(at);
    Oscillator body(Waveform::Sine, rate);
    const size_t count = ringSamples(out, start, decay);
    for (size_t i = 0; i < count; ++i) {
        const double t = timeOf(i, rate);
        const double attack = std::min(1.0, t / 0.002);
        out[start + i] += gain * static_cast<float>(attack * dying(t, decay)) * body.next(pitch.at(t));
    }
}

void woodCrack(Signal& out, double at, float gain) {
    burst(out, at, 0.006, 2500.0, 0.8, gain, 11);
    burst(out, at + 0.018, 0.004, 3200.0, 0.9, 0.6f * gain, 12);
    strike(out, at, kWood, 1.0, 1.0, 0.8f * gain);
    strike(out, at + 0.018, kWood, 1.07, 0.8, 0.4f * gain);
    thump(out, at, Sweep(160.0, 120.0, 0.05), 0.04, 0.4f * gain);
}

Signal boxCrack(int rate) {
    Signal out = Signal::ofSeconds(0.3, rate);
    woodCrack(out, 0.0, 1.0f);
    return out;
}

Signal boxBlast(int rate) {
    Signal out = Signal::ofSeconds(1.15, rate);
    thump(out, 0.0, Sweep(120.0, 45.0, 0.15), 0.12, 0.9f);
    woodCrack(out, 0.0, 0.9f);
    // The air pushed out by the burst: noise whose top closes as it dies.
    {
        Noise noise(21);
        StateVariableFilter air(StateVariableFilter::Mode::LowPass, 3000.0, 0.7, rate);
        const Sweep closing(3000.0, 400.0, 0.4);
        for (size_t i = 0; i < out.indexAt(0.8); ++i) {
            const double t = timeOf(i, rate);
            if (i % 16 == 0) air.setCutoff(closing.at(t));
            const double level = std::min(1.0, t / 0.002) * std::exp(-t / 0.11);
            out[i] += 0.8f * static_cast<float>(level) * air.process(noise.white());
        }
    }
    // Planks and splinters clatter down: dense at first, thinning out, each a small knock of wood.
    Noise scatter(22);
    for (int k = 0; k < 24; ++k) {
        const double u = scatter.uniform(0.0f, 1.0f);
        const double at = 0.06 + 0.85 * u * u;
        const float gain = 0.5f * static_cast<float>(1.0 - at / 1.1) * scatter.uniform(0.35f, 1.0f);
        strike(out, at, kWood, scatter.uniform(1.3f, 3.2f), 0.5, gain);
        burst(out, at, 0.002, 3500.0, 1.0, 0.7f * gain, 100 + k);
    }
    return out;
}

Signal carCrash(int rate) {
    Signal out = Signal::ofSeconds(1.35, rate);
    thump(out, 0.0, Sweep(95.0, 38.0, 0.2), 0.16, 1.0f);
    // Sheet metal crumpling: a crackle of short noise grains rings a bank of inharmonic resonances.
    struct Resonance {
        double centre;
        double q;
        float gain;
    };
    constexpr Resonance kPanels[] = {{437.0, 30.0, 2.2f},  {1123.0, 45.0, 2.0f}, {1689.0, 50.0, 1.6f},
                                     {2417.0, 60.0, 1.3f}, {3311.0, 55.0, 1.0f}, {4620.0, 60.0, 0.7f}};
    Signal crackle = Signal::ofSeconds(out.seconds(), rate);
    Noise scatter(31);
    for (int k = 0; k < 46; ++k) {
        const double u = scatter.uniform(0.0f, 1.0f);
        const double at = 0.42 * u * u;
        const float gain = static_cast<float>(1.0 - at / 0.5) * scatter.uniform(0.3f, 1.0f);
        burst(crackle, at, scatter.uniform(0.002f, 0.009f), scatter.uniform(900.0f, 3500.0f), 0.7, gain,
              200 + k);
    }
    for (const Resonance& panel : kPanels) {
        StateVariableFilter ring(StateVariableFilter::Mode::BandPass, panel.centre, panel.q, rate);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] += panel.gain * ring.process(crackle[i]);
    }
    out.mix(crackle, 0, 0.55f);
    // Bits of glass and trim tinkling down, small and short so they sparkle rather than sing.
    for (int k = 0; k < 9; ++k) {
        const Mode ping[] = {{scatter.uniform(3000.0f, 6500.0f), scatter.uniform(0.008f, 0.02f), 1.0f}};
        strike(out, scatter.uniform(0.1f, 0.75f), ping, 1.0, 1.0, 0.05f * scatter.uniform(0.4f, 1.0f));
    }
    // A last scrape as the wreck settles.
    {
        Noise noise(32);
        StateVariableFilter scrape(StateVariableFilter::Mode::BandPass, 1500.0, 1.2, rate);
        for (size_t i = out.indexAt(0.15); i < out.size(); ++i) {
            const double t = timeOf(i, rate) - 0.15;
            const double level = std::min(1.0, t / 0.05) * std::exp(-t / 0.3);
            out[i] += 0.15f * static_cast<float>(level) * scrape.process(noise.white());
        }
    }
    return out;
}

Signal drumBlast(int rate) {
    Signal out = Signal::ofSeconds(3.0, rate);
    thump(out, 0.0, Sweep(75.0, 28.0, 0.6), 0.5, 1.0f);
    burst(out, 0.0, 0.005, 2500.0, 0.5, 0.8f, 41);
    Noise noise(42);
    // The blast: a loud first puff and a long tail, its top closing down to a rumble.
    StateVariableFilter blast(StateVariableFilter::Mode::LowPass, 5000.0, 0.8, rate);
    const Sweep closing(5000.0, 150.0, 2.0);
    // The rumble: integrated noise, all weight and no hiss.
    OnePoleFilter rumble(OnePoleFilter::Mode::LowPass, 90.0, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i, rate);
        if (i % 16 == 0) blast.setCutoff(closing.at(t));
        const double attack = std::min(1.0, t / 0.004);
        const double blastLevel = attack * (0.7 * std::exp(-t / 0.25) + 0.3 * std::exp(-t / 1.1));
        const double rumbleLevel = std::min(1.0, t / 0.05) * std::exp(-t / 1.2);
        out[i] += 1.2f * static_cast<float>(blastLevel) * blast.process(noise.white()) +
                  2.4f * static_cast<float>(rumbleLevel) * rumble.process(noise.white());
    }
    // Burning bits crackling in the tail.
    Noise scatter(43);
    for (int k = 0; k < 30; ++k) {
        const double at = scatter.uniform(0.1f, 2.0f);
        burst(out, at, 0.0015, scatter.uniform(2000.0f, 5000.0f), 0.8,
              0.35f * static_cast<float>(1.0 - at / 2.4), 300 + k);
    }
    // Squashing the peaks makes the body of the blast denser and louder for the same peak level.
    out.normalize(1.0f);
    out.softClip(0.6f);
    out.fadeOut(0.4);
    return out;
}

Signal kick(int rate) {
    // A kicked cone or tyre stack: a short thud, then the hollow ring of its body and a dry tap.
    constexpr Mode kHollow[] = {{185.0, 0.06, 1.0f}, {520.0, 0.045, 0.7f}, {1150.0, 0.025, 0.35f}};
    Signal out = Signal::ofSeconds(0.3, rate);
    thump(out, 0.0, Sweep(210.0, 95.0, 0.06), 0.07, 0.8f);
    strike(out, 0.0, kHollow, 1.0, 1.0, 0.7f);
    burst(out, 0.0, 0.002, 2000.0, 0.6, 0.4f, 51);
    return out;
}

Signal fruit(int rate) {
    Signal out = Signal::ofSeconds(0.4, rate);
    // The pop: a blip that leaps up in pitch as the skin bursts.
    {
        const Sweep leap(350.0, 1300.0, 0.035);
        Oscillator pop(Waveform::Sine, rate);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = timeOf(i, rate);
            out[i] +=
                static_cast<float>(std::min(1.0, t / 0.001) * std::exp(-t / 0.03)) * pop.next(leap.at(t));
        }
    }
    // The splash of juice: a noise band sliding down.
    {
        Noise noise(61);
        StateVariableFilter splash(StateVariableFilter::Mode::BandPass, 3000.0, 1.2, rate);
        const Sweep sliding(3000.0, 900.0, 0.2);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = timeOf(i, rate);
            if (i % 16 == 0) splash.setCutoff(sliding.at(t));
            const double level = std::min(1.0, t / 0.003) * std::exp(-t / 0.07);
            out[i] += 0.6f * static_cast<float>(level) * splash.process(noise.white());
        }
    }
    // Droplets: each a little sine whose pitch rises as it dies, like a bubble closing.
    Noise scatter(62);
    for (int k = 0; k < 7; ++k) {
        const size_t start = out.indexAt(scatter.uniform(0.02f, 0.25f));
        const double base = scatter.uniform(900.0f, 2000.0f);
        const double decay = scatter.uniform(0.006f, 0.012f);
        const float gain = 0.35f * scatter.uniform(0.5f, 1.0f);
        Oscillator drop(Waveform::Sine, rate);
        const size_t count = ringSamples(out, start, decay);
        for (size_t i = 0; i < count; ++i) {
            const double t = timeOf(i, rate);
            const double onset = std::min(1.0, t / 0.0005);
            out[start + i] +=
                gain * static_cast<float>(onset * dying(t, decay)) * drop.next(base * (1.0 + 20.0 * t));
        }
    }
    return out;
}

}  // namespace

void addImpactSounds(hr::synth::SoundCatalogue& sounds) {
    sounds.add("box_crack", {boxCrack, -3.0, false});
    sounds.add("box_blast", {boxBlast, -1.5, false});
    sounds.add("car_crash", {carCrash, -1.5, false});
    sounds.add("drum_blast", {drumBlast, -1.0, false});
    sounds.add("kick", {kick, -3.0, false});
    sounds.add("fruit", {fruit, -4.0, false});
}

}  // namespace hillrace::sound
