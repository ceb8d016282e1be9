#include "tools/synth_preview/wav_file.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace hr::tools {

namespace {

// WAV is little-endian whatever the machine; write byte by byte.
void put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void writeWavFile(const std::filesystem::path& path, const synth::Clip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);        // size of the format chunk
    put(out, 1, 2);         // PCM
    put(out, 1, 2);         // mono
    put(out, rate, 4);      // frames per second
    put(out, rate * 2, 4);  // bytes per second
    put(out, 2, 2);         // bytes per frame
    put(out, 16, 2);        // bits per sample
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (int16_t sample : clip.samples)
        put(out, static_cast<uint16_t>(sample), 2);
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace hr::tools
