#pragma once
// Writes screenshots as PNG files (stb_image_write).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hr {

// Rows from the top, `channels` bytes a pixel: 4 for RGBA8, 3 for RGB8 (a picture with no transparency).
// Throws std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& pixels,
              int channels = 4);

}  // namespace hr
