#pragma once
// A rendered sound: mono 16-bit PCM that the audio module uploads as it is.

#include <cstdint>
#include <vector>

namespace hr::synth {

struct Clip {
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    // A looping clip is made so that its last sample runs on into its first without a click.
    bool loop = false;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace hr::synth
