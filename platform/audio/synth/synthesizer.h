#pragma once
// The catalogue of the game's sounds. Each name renders the same clip, byte for byte, every time;
// the game renders a clip the first time it needs it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth/clip.h"

namespace hr::synth {

class Synthesizer {
  public:
    static constexpr int kSampleRate = 44100;

    // Every name, in catalogue order.
    static const std::vector<std::string>& names();
    static bool has(std::string_view name);
    // Throws std::out_of_range for a name not in the catalogue.
    static Clip make(std::string_view name);
};

}  // namespace hr::synth
