#include "tools/level_generator/map_files.h"

#include "tools/level_generator/json_layout.h"
#include "tools/level_generator/level_builder.h"

namespace hillrace::levels {

std::vector<MapFile> mapFiles(const MapRecipes& map, const std::string& recipeFile) {
    std::vector<MapFile> files;
    LevelBuilder::Json distances = LevelBuilder::Json::array();
    for (size_t i = 0; i < map.levels.size(); ++i) {
        LevelBuilder builder(map, i, recipeFile);
        files.push_back({builder.objectName() + ".json", builder.fileText()});
        distances.push_back(map.levels[i].distance);
    }
    // The race's level loader (horns, labels and the references into the race's display) is shared by
    // every map; each map's distances are based on it.
    LevelBuilder::Json loader = {
        {"template", "Race_LevelLoader"},
        {"name", map.distancesName()},
        {"components",
         LevelBuilder::Json::array({{{"type", "Active_Level"}, {"LevelDistance", distances}}})}};
    std::string header = "// " + map.map +
                         ": the race's level loader with the distance of each level in metres, level 1\n"
                         "// first; the map's race scene names this template for its level loader.\n" +
                         generatedFrom(recipeFile);
    files.push_back({map.distancesName() + ".json", header + layOutJson(loader)});
    return files;
}

}  // namespace hillrace::levels
