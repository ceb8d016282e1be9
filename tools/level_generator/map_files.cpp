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
    LevelBuilder::Json loader = {
        {"name", map.distancesName()},
        {"components",
         LevelBuilder::Json::array({{{"type", "Active_Level"}, {"LevelDistance", distances}}})}};
    std::string header = "// " + map.map +
                         ": the distance of each level in metres, level 1 first, for the race scene's level\n"
                         "// loader, which is based on this template.\n" +
                         generatedFrom(recipeFile);
    files.push_back({map.distancesName() + ".json", header + layOutJson(loader)});
    return files;
}

}  // namespace hillrace::levels
