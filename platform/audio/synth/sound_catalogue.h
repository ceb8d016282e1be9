#pragma once
// The sounds a game plays, by name: for each, the recipe that makes its signal and how the clip is
// finished. The game lists its sounds at start-up; a clip is rendered only when something needs it,
// the same clip, byte for byte, every time.

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth/clip.h"
#include "platform/audio/synth/signal.h"

namespace hr::synth {

struct SoundRecipe {
    static constexpr int kSampleRate = 44100;

    // Makes the raw signal at the sample rate it is given.
    std::function<Signal(int sampleRate)> signal;
    // Peak level of the finished clip in dBFS.
    double peakDecibels = -3.0;
    // A loop runs on from its last sample into its first; a one-shot starts and ends in silence.
    bool loop = false;
    // The clip's length in samples when it is known without rendering (0: not known), so a silent run
    // can tell when a sound ends without making it.
    size_t knownSamples = 0;

    // Renders the signal and finishes it: a one-shot loses DC and drift and eases in and out, a loop
    // only loses its DC (a filter would break its seam); then the peak is brought to peakDecibels.
    Clip make() const;
};

// A name the catalogue does not list; the message names it.
class UnknownSound : public std::out_of_range {
  public:
    explicit UnknownSound(std::string_view name);
};

class SoundCatalogue {
  public:
    // Lists a sound. A name listed twice is a fault of the code that fills the catalogue: throws
    // std::logic_error naming it.
    void add(std::string name, SoundRecipe recipe);

    // Every name, in the order they were listed.
    const std::vector<std::string>& names() const { return names_; }
    bool has(std::string_view name) const { return recipes_.contains(name); }
    // Throws UnknownSound for a name not listed.
    const SoundRecipe& recipe(std::string_view name) const;
    // Renders the clip anew. Throws UnknownSound for a name not listed.
    Clip make(std::string_view name) const { return recipe(name).make(); }
    // Records how long a listed sound's clip is, in samples. Throws UnknownSound for a name not listed.
    void setKnownLength(std::string_view name, size_t samples);

  private:
    std::map<std::string, SoundRecipe, std::less<>> recipes_;
    std::vector<std::string> names_;
};

}  // namespace hr::synth
