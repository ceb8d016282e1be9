// level_generator [RECIPE_FOLDER [LEVEL_FOLDER]]
//
// Reads every map's recipes from RECIPE_FOLDER (the game's assets/level_recipes by default) and writes
// each map's level objects and its level distances into LEVEL_FOLDER (assets/levels by default).
// `cmake --build --preset debug --target levels` runs it on the game's own folders.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/level_generator/map_files.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path assets(HILLRACE_ASSETS_DIR);
    const fs::path recipes = argc > 1 ? fs::path(argv[1]) : assets / "level_recipes";
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : assets / "levels";
    try {
        std::error_code error;
        fs::create_directories(folder, error);
        for (const fs::path& file : hillrace::levels::recipeFiles(recipes)) {
            auto map = hillrace::levels::readMapRecipes(hr::DataDocument::load(file));
            for (const auto& made :
                 hillrace::levels::mapFiles(map, "assets/level_recipes/" + file.filename().string())) {
                std::ofstream out(folder / made.name);
                out << made.text;
                if (!out) {
                    std::cerr << "level_generator: cannot write " << (folder / made.name).string() << '\n';
                    return 1;
                }
                std::cout << "wrote " << (folder / made.name).string() << '\n';
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "level_generator: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
