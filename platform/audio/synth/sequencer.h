#pragma once
// A tiny sequencer for the game's music: parts of notes on a beat grid, each played on one voice,
// rendered into a seamless loop. Notes still ringing at the end of the loop carry on at its start,
// and echoes run round the loop, so the music repeats for minutes without a seam.
//
// Parts are written as short texts so the music reads like a score:
//   phrase("C4/1 E4/0.5 ./0.5 C4+E4+G4/2")  a note, a note, a rest, a chord; the number is its beats
//   steps("x...x...X..x-...", 0.25)         a drum pattern, one character per step: x hit, X accent,
//                                           o soft hit, - holds the hit before, . rest

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/synth/instrument.h"
#include "platform/audio/synth/signal.h"

namespace hr::synth {

struct Note {
    double beat = 0.0;    // start, in beats from the start of the loop
    double length = 1.0;  // how long the key is held, in beats
    int key = 60;         // MIDI key; 60 is middle C
    float velocity = 0.8f;
};

// A feedback echo on one part, its delay in beats so it stays in time with the music.
struct Echo {
    double beats = 0.75;
    float feedback = 0.35f;
    float level = 0.0f;  // 0 leaves the part dry
};

class Sequencer {
  public:
    Sequencer(double beatsPerMinute, double lengthBeats, int sampleRate = 44100);

    double secondsPerBeat() const { return 60.0 / beatsPerMinute_; }
    // The loop's length in samples.
    size_t length() const;

    void add(Voice voice, std::vector<Note> notes, float gain = 1.0f, Echo echo = {});
    // The mix of every part, as long as the loop.
    Signal render() const;

    // Reads a phrase (see the top of this file) whose first note starts at `startBeat`. Throws
    // std::invalid_argument naming the token it cannot read.
    static std::vector<Note> phrase(std::string_view text, double startBeat = 0.0, float velocity = 0.8f);
    // Reads a step pattern, `stepBeats` apart from `startBeat` on, all on `key`. Throws
    // std::invalid_argument for a character it does not know.
    static std::vector<Note> steps(std::string_view pattern, double stepBeats, double startBeat = 0.0,
                                   int key = 60);
    // `notes` followed by `count - 1` copies of itself, each `everyBeats` later than the one before.
    static std::vector<Note> repeat(const std::vector<Note>& notes, int count, double everyBeats);
    // MIDI key of a note name such as "C4", "F#3" or "Bb5". Throws std::invalid_argument.
    static int key(std::string_view name);

  private:
    struct Part {
        Instrument instrument;
        std::vector<Note> notes;
        float gain;
        Echo echo;
    };

    void renderPart(const Part& part, uint64_t seed, Signal& out) const;

    double beatsPerMinute_;
    double lengthBeats_;
    int sampleRate_;
    std::vector<Part> parts_;
};

}  // namespace hr::synth
