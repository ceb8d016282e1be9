#pragma once
// A single oscillator whose frequency may change on every sample (for sweeps and vibrato).
// Square, pulse and saw are band-limited with polynomial steps at their edges, so high notes do not
// alias into harsh inharmonic whistles.

namespace hr::synth {

enum class Waveform { Sine, Square, Saw, Triangle };

class Oscillator {
  public:
    // `phase` is in cycles, [0, 1); a sine at phase 0 starts at zero going up.
    explicit Oscillator(Waveform waveform, int sampleRate, double phase = 0.0);

    // Duty cycle of the square wave in (0, 1); 0.5 is a plain square. The result has no DC offset.
    void setPulseWidth(double width);

    // The current sample, then advances by one sample at `frequency` hertz.
    float next(double frequency);

  private:
    Waveform waveform_;
    double secondsPerSample_;
    double phase_ = 0.0;
    double pulseWidth_ = 0.5;
};

}  // namespace hr::synth
