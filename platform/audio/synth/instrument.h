#pragma once
// The voices the music is played on: a warm bass, a soft pad for chords, a lead, a bell-like pluck
// for arpeggios, and drums made from sine thumps and filtered noise.

#include <cstdint>

#include "platform/audio/synth/signal.h"

namespace hr::synth {

enum class Voice { Bass, Pad, Lead, Pluck, Kick, Snare, HiHat };

class Instrument {
  public:
    explicit Instrument(Voice voice) : voice_(voice) {}

    // Drums are made of noise and do not follow the key.
    bool isDrum() const { return voice_ == Voice::Kick || voice_ == Voice::Snare || voice_ == Voice::HiHat; }
    // One note of MIDI key `key` (60 is middle C) held for `held` seconds, its release tail included.
    // `seed` varies the noise of drum hits. Drums ignore the key; a longer hi-hat note rings open.
    Signal play(int key, double held, float velocity, int sampleRate, uint64_t seed) const;

    // Equal temperament at A4 = 440 Hz (key 69).
    static double frequency(int key);

  private:
    Voice voice_;
};

}  // namespace hr::synth
