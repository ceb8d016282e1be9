#pragma once
// A one-pole low- or high-pass filter (6 dB per octave), for gentle tone shaping and for taking the
// rumble or the fizz out of noise. Built on the trapezoidal integrator, so the cut-off is exactly
// where it is asked to be (3 dB down) at any frequency below Nyquist.

namespace hr::synth {

class OnePoleFilter {
  public:
    enum class Mode { LowPass, HighPass };

    OnePoleFilter(Mode mode, double cutoff, int sampleRate);

    // May be called on every sample, for sweeps.
    void setCutoff(double cutoff);
    float process(float input);

  private:
    Mode mode_;
    double sampleRate_;
    double gain_ = 0.0;
    double state_ = 0.0;
};

}  // namespace hr::synth
