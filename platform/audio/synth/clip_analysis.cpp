/*
 * Copies a clip's samples into doubles once and measures level, pitch, brightness and the loop
 * seam from that copy. Measures that take a start and length in seconds go through range(), which
 * clips the stretch to the samples there are. The frequency measures share spectrum(), a windowed,
 * zero-padded FFT, and turn its bins into hertz with the bin width it hands back.
 */
#include "platform/audio/synth/clip_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace hr::synth {

namespace {

// In-place radix-2 transform; the size must be a power of two, which spectrum() ensures. The
// result is not scaled by the size.
void fft(std::vector<std::complex<double>>& data) {
    const size_t n = data.size();
    // Puts the samples in bit-reversed order by counting j up from the top bit. For n = 8, i = 1,
    // 2, 3 gives j = 4, 2, 6; the test i < j swaps each pair once instead of swapping it back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    // Joins neighbouring half-length transforms into full ones, doubling the length each pass. The
    // factor for the upper half is the negative of w, so one product serves both outputs.
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> a = data[i + k];
                const std::complex<double> b = data[i + k + length / 2] * w;
                data[i + k] = a + b;
                data[i + k + length / 2] = a - b;
                w *= unit;
            }
        }
    }
}

double wrappedAt(const std::vector<double>& s, long long i) {
    const auto n = static_cast<long long>(s.size());
    // The remainder of a negative number is negative in C++, hence the second step: with n = 10,
    // index -1 gives -1, then 9. The vector must not be empty.
    return s[static_cast<size_t>(((i % n) + n) % n)];
}

}  // namespace

ClipAnalysis::ClipAnalysis(const Clip& clip) : sampleRate_(clip.sampleRate) {
    samples_.reserve(clip.samples.size());
    // Full positive scale maps to 1.0; a sample of -32768 lands just beyond -1, so peak() can read
    // slightly above 1.
    for (int16_t sample : clip.samples)
        samples_.push_back(sample / 32767.0);
}

double ClipAnalysis::seconds() const {
    return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0;
}

// Gives the half-open span [begin, end). The end is worked out from the unclamped start, so a
// start of -0.5 with length 1 covers only the first half second. A negative length gives an empty
// span.
void ClipAnalysis::range(double start, double length, size_t& begin, size_t& end) const {
    const auto at = [&](double t) {
        return std::min(samples_.size(), static_cast<size_t>(std::lround(std::max(t, 0.0) * sampleRate_)));
    };
    begin = at(start);
    end = std::max(begin, at(start + length));
}

double ClipAnalysis::peak() const {
    double loudest = 0.0;
    for (double sample : samples_)
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

double ClipAnalysis::dcOffset() const {
    if (samples_.empty()) return 0.0;
    double sum = 0.0;
    for (double sample : samples_)
        sum += sample;
    return sum / static_cast<double>(samples_.size());
}

double ClipAnalysis::rms(double start, double length) const {
    size_t begin = 0, end = 0;
    range(start, length, begin, end);
    if (begin == end) return 0.0;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += samples_[i] * samples_[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

std::vector<double> ClipAnalysis::rmsWindows(double window) const {
    std::vector<double> out;
    if (window <= 0.0) return out;
    // The small margin stops rounding in t from adding an empty window at the end. A last window
    // cut short is averaged over the samples it has: a 1 s clip in 0.3 s windows gives four
    // values, the last from 0.1 s. A window of 0 would not advance, so it is turned away above.
    for (double t = 0.0; t < seconds() - 1e-9; t += window)
        out.push_back(rms(t, window));
    return out;
}

size_t ClipAnalysis::longestRunAtOrAbove(double level) const {
    size_t longest = 0, run = 0;
    for (double sample : samples_) {
        // Counts consecutive samples of either sign, starting afresh at the first one below the
        // level.
        run = std::abs(sample) >= level ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

std::vector<double> ClipAnalysis::spectrum(double start, double length, double& binHertz) const {
    size_t begin = 0, end = 0;
    range(start, length, begin, end);
    const size_t count = end - begin;
    // Zero padding to at least 64k points puts bins well under a hertz apart.
    size_t size = 1 << 16;
    while (size < count)
        size <<= 1;
    std::vector<std::complex<double>> data(size);
    for (size_t i = 0; i < count; ++i) {
        // The Hann window fades both ends to zero, so the cut edges do not smear energy across the
        // spectrum. The max() avoids dividing by zero for a single sample.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                 static_cast<double>(std::max<size_t>(count - 1, 1)));
        data[i] = samples_[begin + i] * hann;
    }
    fft(data);
    // At 44100 Hz, 65536 points give bins of about 0.67 Hz; a 2 s stretch has 88200 samples, so it
    // takes 131072 points and bins of about 0.34 Hz.
    binHertz = static_cast<double>(sampleRate_) / static_cast<double>(size);
    // The input is real, so the upper half of the transform mirrors the lower and is left out.
    std::vector<double> magnitudes(size / 2 + 1);
    for (size_t i = 0; i < magnitudes.size(); ++i)
        magnitudes[i] = std::abs(data[i]);
    return magnitudes;
}

double ClipAnalysis::dominantFrequency(double start, double length, double lowest, double highest) const {
    double bin = 0.0;
    const std::vector<double> magnitudes = spectrum(start, length, bin);
    // The limits stay one bin inside either end, so that the peak has a neighbour on both sides.
    // With bins of 0.67 Hz, 100 to 1000 Hz searches bins 149 to 1486. Bin 0 is thereby free to
    // mean that nothing was found.
    const auto first = static_cast<size_t>(std::max(1.0, std::ceil(lowest / bin)));
    const auto last = std::min(magnitudes.size() - 2, static_cast<size_t>(highest / bin));
    size_t best = 0;
    for (size_t i = first; i <= last; ++i) {
        if (best == 0 || magnitudes[i] > magnitudes[best]) best = i;
    }
    if (best == 0 || magnitudes[best] <= 0.0) return 0.0;
    // A parabola through the log magnitudes of the peak and its neighbours finds the true peak.
    const double a = std::log(magnitudes[best - 1] + 1e-12);
    const double b = std::log(magnitudes[best] + 1e-12);
    const double c = std::log(magnitudes[best + 1] + 1e-12);
    const double denominator = a - 2.0 * b + c;
    // Logs of -2, 0 and -1 give 0.5 * -1 / -3, about 0.17 of a bin towards the louder neighbour. A
    // flat top has no curvature to divide by and keeps the bin's centre.
    const double offset = denominator < 0.0 ? 0.5 * (a - c) / denominator : 0.0;
    return (static_cast<double>(best) + offset) * bin;
}

// The mean frequency weighted by magnitude: equal peaks at 200 and 600 Hz give 400. Bin 0 is left
// out so a constant offset does not count.
double ClipAnalysis::spectralCentroid(double start, double length) const {
    double bin = 0.0;
    const std::vector<double> magnitudes = spectrum(start, length, bin);
    double weighted = 0.0, total = 0.0;
    for (size_t i = 1; i < magnitudes.size(); ++i) {
        weighted += static_cast<double>(i) * bin * magnitudes[i];
        total += magnitudes[i];
    }
    return total > 0.0 ? weighted / total : 0.0;
}

// A share from 0 to 1, using squared magnitudes: 3 below the limit and 1 above give 1 / 10.
double ClipAnalysis::energyAbove(double hertz, double start, double length) const {
    double bin = 0.0;
    const std::vector<double> magnitudes = spectrum(start, length, bin);
    double above = 0.0, total = 0.0;
    for (size_t i = 1; i < magnitudes.size(); ++i) {
        const double energy = magnitudes[i] * magnitudes[i];
        total += energy;
        if (static_cast<double>(i) * bin > hertz) above += energy;
    }
    return total > 0.0 ? above / total : 0.0;
}

double ClipAnalysis::zeroCrossingRate(double start, double length) const {
    size_t begin = 0, end = 0;
    range(start, length, begin, end);
    if (end - begin < 2) return 0.0;
    size_t crossings = 0;
    for (size_t i = begin + 1; i < end; ++i) {
        // Zero counts as positive, so touching it from above is no crossing. A sine crosses twice
        // a cycle, so 440 Hz reads about 880 per second.
        if ((samples_[i - 1] < 0.0) != (samples_[i] < 0.0)) ++crossings;
    }
    return static_cast<double>(crossings) * sampleRate_ / static_cast<double>(end - begin - 1);
}

ClipAnalysis::Seam ClipAnalysis::seam(size_t neighbourhood) const {
    if (samples_.size() < 2 * neighbourhood + 4) return Seam{};
    // Read the clip as if it were playing round: index -1 is the last sample.
    const auto step = [&](long long i) { return wrappedAt(samples_, i + 1) - wrappedAt(samples_, i); };
    const auto bend = [&](long long i) { return step(i) - step(i - 1); };
    const auto reach = static_cast<long long>(neighbourhood);
    double largestStep = 0.0, largestBend = 0.0;
    for (long long i = -reach; i <= reach; ++i) {
        // Skip the steps and bends that span the seam itself.
        if (i >= -2 && i <= 1) continue;
        largestStep = std::max(largestStep, std::abs(step(i)));
        largestBend = std::max(largestBend, std::abs(bend(i)));
    }
    // A floor of a few 16-bit steps keeps near-silent seams from dividing dust by dust.
    constexpr double kFloor = 4.0 / 32767.0;
    const double seamStep = std::abs(step(-1));
    const double seamBend = std::max(std::abs(bend(-1)), std::abs(bend(0)));
    // A ratio near 1 means the seam moves like the sound around it. A seam step of 0.1 beside a
    // largest step of 0.01 gives about 9.9.
    return Seam{(seamStep + kFloor) / (largestStep + kFloor), (seamBend + kFloor) / (largestBend + kFloor)};
}

}  // namespace hr::synth
