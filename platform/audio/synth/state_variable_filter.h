#pragma once
// A two-pole state-variable filter (12 dB per octave) with low-, band- and high-pass outputs and a
// resonance. The band pass is scaled to unit gain at its centre whatever the resonance, so a narrower
// band of noise is thinner but peaks no louder. Stable under cut-off changes on every sample (the
// trapezoidal form of Zavalishin and Simper).

namespace hr::synth {

class StateVariableFilter {
  public:
    enum class Mode { LowPass, BandPass, HighPass };

    // `resonance` is the quality factor Q: 0.707 is the flattest low pass, higher values ring.
    StateVariableFilter(Mode mode, double cutoff, double resonance, int sampleRate);

    void setCutoff(double cutoff);
    float process(float input);

  private:
    void updateCoefficients();

    Mode mode_;
    double sampleRate_;
    double cutoff_;
    double damping_;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double state1_ = 0.0, state2_ = 0.0;
};

}  // namespace hr::synth
