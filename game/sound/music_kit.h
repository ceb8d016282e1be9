#pragma once
// What the game's music loops are written with: bars of harmony and the parts drawn from them (pads,
// bass figures, broken chords) and drum patterns, on the sequencer's beat grid. Every tune is in 4/4.

#include <string_view>
#include <vector>

#include "platform/audio/synth/sequencer.h"

namespace hillrace::sound::music {

inline constexpr double kBar = 4.0;  // beats

// One bar of harmony: the pad's voicing (low to high) and the bass's root.
struct Bar {
    std::string_view chord;
    std::string_view root;
};

// A bass figure for one bar: where each note starts and how long it lasts (beats), and its interval
// above the bar's root (semitones).
struct BassStep {
    double beat;
    double length;
    int interval;
    float velocity;
};

std::vector<int> chordKeys(std::string_view chord);
std::vector<hr::synth::Note> padPart(const std::vector<Bar>& bars, float velocity);
std::vector<hr::synth::Note> bassPart(const std::vector<Bar>& bars, const std::vector<BassStep>& figure);
// Broken chords: the bar's chord an octave up, its tones taken in `order` (indices into the chord
// with the octave of its lowest tone as a fourth), one every `stepBeats`.
std::vector<hr::synth::Note> arpeggioPart(const std::vector<Bar>& bars, const std::vector<int>& order,
                                          double stepBeats, float velocity);
// `bar` repeated for all but the last of `bars` bars, then `lastBar` (a fill).
std::vector<hr::synth::Note> drums(std::string_view bar, std::string_view lastBar, int bars);

}  // namespace hillrace::sound::music
