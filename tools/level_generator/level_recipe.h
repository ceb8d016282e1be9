#pragma once
// What makes a map's levels what they are, read from its recipe file under assets/level_recipes: the
// look of the roadside, shared by the map's levels, and for each level its length, the shape of its
// hills and how much stands on its road.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/data_file.h"

namespace hillrace::levels {

// A wave of the road: half the rise from trough to crest and the length of one whole wave, metres.
struct Wave {
    double height = 0, length = 0;
};

// Stretches of road shaped for one thing: how many in a level, and how big (a jump's or a deck's lip
// height, a gap's width from its lip to its far rim), metres.
struct Shapes {
    int count = 0;
    double size = 0;
};

struct LevelRecipe {
    int distance = 0;   // metres, as the level banner shows it
    uint64_t seed = 0;  // the level's own random choices
    // The road: long hills, medium rolls and short bumps; no stretch of road is steeper than `steepest`
    // (rise over run).
    Wave hills, rolls, bumps;
    double steepest = 0;
    // What stands on the road.
    int coinRows = 0;
    int boostPads = 0;
    int kickers = 0;     // cones and tyre stacks
    int woodStacks = 0;  // wooden crates, stacked
    int steelBoxes = 0;  // steel crates, alone or two high
    int parkedCars = 0;
    int drums = 0;
    int fruits = 0;
    // Ramps that throw a fast car into the air, pits a car must carry speed over, and decks a car must
    // take slowly enough to land on.
    Shapes jumps, gaps, decks;
};

// Something that stands beside the road, picked by weight; depth and scale are picked between their
// two numbers. A prop with panels runs for that many (picked between the two) side by side.
struct SceneryProp {
    std::string templateName;
    double weight = 0;
    double nearest = 0, farthest = 0;
    double smallest = 0, largest = 0;
    int fewestPanels = 1, mostPanels = 1;
    bool behindHillside = false;
};

// Props set along the road at a steady spacing (street lamps), `depth` metres behind it, the first
// `first` metres along.
struct RoadsideRow {
    std::string templateName;
    double every = 0, depth = 0, first = 0;
};

struct MapRecipes {
    std::string map;  // the level objects are map + "_Level" + number, from 1
    std::string fillSprite, topSprite;
    // How the road grips a tyre: packed sand or ice hold less than asphalt.
    double friction = 0.9;
    std::string hillsideFillColor, hillsideTopColor;
    std::vector<SceneryProp> scenery;
    std::vector<RoadsideRow> rows;
    std::vector<LevelRecipe> levels;

    std::string levelObjectName(size_t index) const { return map + "_Level" + std::to_string(index + 1); }
    // The template the race scene's level loader is based on, with every level's distance.
    std::string distancesName() const { return map + "_LevelDistances"; }
};

// Throws hr::DataError naming the file, the line and the field of a missing, unknown or bad value.
MapRecipes readMapRecipes(const hr::DataDocument& document);

// Every recipe file of the folder (*.json), in the order of their names.
std::vector<std::filesystem::path> recipeFiles(const std::filesystem::path& folder);

}  // namespace hillrace::levels
