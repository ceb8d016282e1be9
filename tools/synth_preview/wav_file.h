#pragma once
// Writes a clip as a 16-bit mono PCM WAV file, for listening to it outside the game.

#include <filesystem>

#include "platform/audio/synth/clip.h"

namespace hr::tools {

// Throws std::runtime_error when the file cannot be written.
void writeWavFile(const std::filesystem::path& path, const synth::Clip& clip);

}  // namespace hr::tools
