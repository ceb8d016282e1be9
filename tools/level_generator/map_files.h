#pragma once
// Every file the generator makes from one map's recipes: the map's level objects and the template of
// its level distances that the race scene's level loader is based on.

#include <string>
#include <vector>

#include "tools/level_generator/level_recipe.h"

namespace hillrace::levels {

struct MapFile {
    std::string name;  // file name under assets/levels
    std::string text;
};

// `recipeFile` is named in each file's header as where it comes from.
std::vector<MapFile> mapFiles(const MapRecipes& map, const std::string& recipeFile);

}  // namespace hillrace::levels
