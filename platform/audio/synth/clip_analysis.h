#pragma once
// Measurements of a rendered clip, for the tests and the preview tool: nobody can listen to every
// clip on every change, so loudness over time, pitch, brightness, DC offset, clipping and the seam of
// a loop are checked by numbers instead.

#include <cstddef>
#include <vector>

#include "platform/audio/synth/clip.h"

namespace hr::synth {

class ClipAnalysis {
  public:
    explicit ClipAnalysis(const Clip& clip);

    double seconds() const;
    // Loudest sample, full scale 1.
    double peak() const;
    // Mean sample value, full scale 1.
    double dcOffset() const;
    // RMS over [start, start + length) seconds, clamped to the clip.
    double rms(double start, double length) const;
    double rms() const { return rms(0.0, seconds()); }
    // RMS of each consecutive window of `window` seconds (the last one may be shorter).
    std::vector<double> rmsWindows(double window) const;
    // Longest run of consecutive samples at or beyond `level` of full scale: a long run is audible
    // clipping, a single touch is not.
    size_t longestRunAtOrAbove(double level) const;

    // The strongest frequency between `lowest` and `highest` hertz in [start, start + length) seconds,
    // from a Hann-windowed DFT refined between bins. 0 for silence.
    double dominantFrequency(double start, double length, double lowest, double highest) const;
    // The spectrum's centre of mass in hertz: higher means brighter.
    double spectralCentroid(double start, double length) const;
    // Share of the energy above `hertz`, 0..1.
    double energyAbove(double hertz, double start, double length) const;
    // Sign changes per second.
    double zeroCrossingRate(double start, double length) const;

    // How the end of the clip joins its start when looped: the jump and the change of slope across
    // the seam, each divided by the largest one among the `neighbourhood` samples on both sides of
    // it. A click stands out far above 1; a seamless loop stays around 1 or below.
    struct Seam {
        double step = 0.0;
        double bend = 0.0;
    };
    Seam seam(size_t neighbourhood = 256) const;

  private:
    // Magnitudes of the Hann-windowed, zero-padded DFT of a stretch of the clip, and the width of a
    // bin in hertz.
    std::vector<double> spectrum(double start, double length, double& binHertz) const;
    void range(double start, double length, size_t& begin, size_t& end) const;

    int sampleRate_;
    std::vector<double> samples_;
};

}  // namespace hr::synth
