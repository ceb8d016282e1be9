#pragma once
// What the road themes' ambient loops are made of: bands of noise that swell and fade with whole
// cycles per loop (so the loop's end meets its start), and short calls (a chirp, a cry) dropped in
// where the loop wraps them round.

#include <cstdint>

#include "platform/audio/synth/signal.h"
#include "platform/audio/synth/state_variable_filter.h"

namespace hillrace::sound::ambience {

// A band of noise: its filter and how its loudness and cut-off breathe over the loop. `swells` whole
// cycles of loudness, between `quietest` and 1 of `level`; `sweeps` whole cycles of the cut-off between
// `cutoff` and `cutoffHigh`.
struct NoiseBand {
    hr::synth::StateVariableFilter::Mode mode;
    double cutoff, cutoffHigh, resonance;
    float level;
    int swells;
    float quietest;
    int sweeps;
    uint64_t seed;
};

// Adds the band to `loop` (whose length fixes the cycles).
void addNoise(hr::synth::Signal& loop, const NoiseBand& band);

// A tone gliding from `from` to `to` hertz over `seconds` with a soft rise and fall, added at `at`
// seconds and wrapped round the loop's end; `trill` hertz of on-off pulsing (0 for none).
void addCall(hr::synth::Signal& loop, double at, double seconds, double from, double to, float level,
             double trill = 0.0);

// A steady hum of a few harmonics of `frequency`, its loudness breathing `swells` whole cycles a loop;
// a frequency that fits a whole number of cycles into the loop keeps its seam clean.
void addHum(hr::synth::Signal& loop, double frequency, float level, int swells);

}  // namespace hillrace::sound::ambience
