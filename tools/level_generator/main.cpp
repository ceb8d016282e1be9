// level_generator [OUTPUT_FOLDER]
//
// Writes the eight Green Road level objects, GreenRoad_Level1.json to GreenRoad_Level8.json, into
// OUTPUT_FOLDER (the game's assets/levels by default), and prints each level's distance for the race
// scene's Active_Level.LevelDistance.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/level_generator/level_builder.h"
#include "tools/level_generator/level_recipe.h"

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::path(HILLRACE_ASSETS_DIR) / "levels";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string distances;
    for (const auto& recipe : hillrace::levels::greenRoadRecipes()) {
        hillrace::levels::LevelBuilder builder(recipe);
        std::filesystem::path file = folder / (recipe.objectName() + ".json");
        std::ofstream out(file);
        out << builder.fileText();
        if (!out) {
            std::cerr << "level_generator: cannot write " << file << '\n';
            return 1;
        }
        std::cout << "wrote " << file.string() << '\n';
        distances += (distances.empty() ? "" : ", ") + std::to_string(recipe.distance);
    }
    std::cout << "Active_Level.LevelDistance: [" << distances << "]\n";
    return 0;
}
