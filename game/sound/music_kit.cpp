/*
 * Turns bars of harmony and short patterns into lists of notes timed in beats from the start of
 * the tune. The pad and the arpeggio read their chords through chordKeys, the bass reads its root
 * directly, and the drums need only a bar count. Nothing is kept between calls.
 */
#include "game/sound/music_kit.h"

#include <string>

namespace hillrace::sound::music {

using namespace hr::synth;

std::vector<int> chordKeys(std::string_view chord) {
    std::vector<int> keys;
    for (const Note& note : Sequencer::phrase(std::string(chord) + "/1"))
        keys.push_back(note.key);
    return keys;
}

std::vector<Note> padPart(const std::vector<Bar>& bars, float velocity) {
    std::vector<Note> notes;
    for (size_t b = 0; b < bars.size(); ++b) {
        for (int key : chordKeys(bars[b].chord))
            notes.push_back(Note{b * kBar, kBar, key, velocity});
    }
    return notes;
}

std::vector<Note> bassPart(const std::vector<Bar>& bars, const std::vector<BassStep>& figure) {
    std::vector<Note> notes;
    for (size_t b = 0; b < bars.size(); ++b) {
        const int root = Sequencer::key(bars[b].root);
        for (const BassStep& step : figure) {
            notes.push_back(Note{b * kBar + step.beat, step.length, root + step.interval, step.velocity});
        }
    }
    return notes;
}

std::vector<Note> arpeggioPart(const std::vector<Bar>& bars, const std::vector<int>& order, double stepBeats,
                               float velocity) {
    std::vector<Note> notes;
    for (size_t b = 0; b < bars.size(); ++b) {
        std::vector<int> keys = chordKeys(bars[b].chord);
        // The chord needs at least one tone, since front() reads the first; for a triad, order may
        // then hold 0 to 3.
        keys.push_back(keys.front() + 12);
        double beat = b * kBar;
        // The small margin keeps rounding in the summed beat from adding a note on the next bar
        // line.
        for (size_t s = 0; beat < (b + 1) * kBar - 1e-9; ++s, beat += stepBeats) {
            const float accent = s % 2 == 0 ? 1.0f : 0.75f;
            notes.push_back(Note{beat, stepBeats, keys[order[s % order.size()]] + 12, velocity * accent});
        }
    }
    return notes;
}

std::vector<Note> drums(std::string_view bar, std::string_view lastBar, int bars) {
    std::vector<Note> notes = Sequencer::repeat(Sequencer::steps(bar, 0.25), bars - 1, kBar);
    for (Note note : Sequencer::steps(lastBar, 0.25)) {
        // The fill's steps count from beat 0, so with 16 bars they move on by 60 beats.
        note.beat += (bars - 1) * kBar;
        notes.push_back(note);
    }
    return notes;
}

}  // namespace hillrace::sound::music
