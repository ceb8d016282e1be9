// icon_maker OUTPUT_DIR NAME SIZE...
//
// Draws the game's icon at each SIZE (pixels square) into OUTPUT_DIR/SIZExSIZE/apps/NAME.png, the
// layout of an icon theme's folders, so the build installs them as they are.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "game/art/car_designs.h"
#include "game/art/game_pictures.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: icon_maker OUTPUT_DIR NAME SIZE...\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const std::string name = argv[2];
    hillrace::art::CarLayouts cars;
    try {
        // Read once, before any size is handled, so templates that fail to load end the run with
        // nothing written.
        cars = hillrace::art::readCarLayouts(std::filesystem::path(HILLRACE_ASSETS_DIR) / "templates");
    } catch (const std::exception& e) {
        std::cerr << "icon_maker: " << e.what() << '\n';
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        std::string_view text = argv[i];
        int size = 0;
        // from_chars stops at the first character that is not part of the number, so the end check
        // turns away 64px, and a value too large for int comes back as an error. Sizes are checked
        // one by one: icons for earlier sizes are already written when a later one is refused.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::cerr << "icon_maker: '" << text << "' is not a size from 16 to 1024\n";
            return 2;
        }
        std::string folderName = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path folder = output / folderName / "apps";
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        hr::art::Bitmap icon = hillrace::drawAppIcon(size, cars);
        std::filesystem::path file = folder / (name + ".png");
        // A folder that could not be made is reported here with the same message as a failed
        // write, and testing it first skips the write. A folder that already exists is no error.
        if (made || stbi_write_png(file.c_str(), icon.width, icon.height, 4, icon.data(),
                                   static_cast<int>(icon.stride())) == 0) {
            std::cerr << "icon_maker: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
