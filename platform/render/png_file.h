#pragma once
// Writes screenshots as PNG files (stb_image_write).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hr {

// RGBA8 rows from the top. Throws std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace hr
