#pragma once
// What makes one Green Road level what it is: its length, the shape of its hills and how much stands on
// its road. The eight recipes get harder level by level: longer, higher and steeper, with more to hit.

#include <cstdint>
#include <string>
#include <vector>

namespace hillrace::levels {

struct LevelRecipe {
    int number = 1;     // 1 to 8: the level object is "GreenRoad_Level" + number
    int distance = 0;   // metres, as the race scene's Active_Level.LevelDistance lists them
    uint64_t seed = 0;  // the level's own random choices
    // The road: long hills, medium rolls and short bumps, each a height (half the rise from trough to
    // crest, metres) and a length (one whole wave, metres); no stretch of road is steeper than
    // `steepest` (rise over run).
    double hillHeight = 0, hillLength = 0;
    double rollHeight = 0, rollLength = 0;
    double bumpHeight = 0, bumpLength = 0;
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

    std::string objectName() const { return "GreenRoad_Level" + std::to_string(number); }
};

// The Green Road's eight levels, level 1 first.
const std::vector<LevelRecipe>& greenRoadRecipes();

}  // namespace hillrace::levels
