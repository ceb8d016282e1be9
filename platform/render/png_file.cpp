/*
 * Checks the picture's size, encodes it whole in memory with stb_image_write, and only then opens
 * the file, so a failed encoding leaves an existing file untouched.
 */
#include "platform/render/png_file.h"

#include <stdexcept>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <fstream>

namespace hr {

namespace {
// The encoder's write callback: context is the vector given by writePng, and each call appends, so
// the output may arrive in pieces.
void appendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

void writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& pixels,
              int channels) {
    if ((channels != 3 && channels != 4) || width <= 0 || height <= 0 ||
        pixels.size() <
            static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels)) {
        throw std::runtime_error("no picture to write to " + file.string());
    }
    std::vector<uint8_t> encoded;
    if (!stbi_write_png_to_func(appendToVector, &encoded, width, height, channels, pixels.data(),
                                width * channels)) {
        throw std::runtime_error("cannot encode the picture for " + file.string());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    // One check covers both steps, because a file that failed to open leaves the stream failed
    // through the write.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace hr
