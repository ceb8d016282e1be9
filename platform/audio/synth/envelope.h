#pragma once
// An ADSR envelope: a linear attack to full level, a decay to the sustain level, the sustain while the
// key is held, and a release to silence once it is let go. Each stage takes exactly its own time; the
// decay and release bend like a natural exponential fade but still land on their target on time.

#include <cstddef>

namespace hr::synth {

class Signal;

class Envelope {
  public:
    struct Stages {
        double attack = 0.005;  // seconds
        double decay = 0.1;     // seconds
        float sustain = 0.7f;   // level, 0..1
        double release = 0.1;   // seconds
    };

    explicit Envelope(Stages stages);

    const Stages& stages() const { return stages_; }
    // Level `t` seconds after the key went down, for a key held `held` seconds. A key let go before
    // the sustain is reached releases from wherever the level was, so the fade never jumps.
    float at(double t, double held) const;
    // How long a note held `held` seconds sounds, its release included.
    double length(double held) const { return held + stages_.release; }
    // The whole envelope of a note held `held` seconds, one value per sample.
    Signal render(double held, int sampleRate) const;

  private:
    // Level during attack and decay, before any release.
    float beforeRelease(double t) const;

    Stages stages_;
};

}  // namespace hr::synth
