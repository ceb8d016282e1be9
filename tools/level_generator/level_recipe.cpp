#include "tools/level_generator/level_recipe.h"

namespace hillrace::levels {

const std::vector<LevelRecipe>& greenRoadRecipes() {
    // number, distance, seed, hills, rolls, bumps, steepest, then coin rows, boost pads, kickers, wooden
    // stacks, steel boxes, parked cars, drums, fruits.
    static const std::vector<LevelRecipe> recipes = {
        {1, 300, 0x6c31, 3.0, 140, 0.8, 55, 0.00, 18, 0.25, 8, 1, 3, 2, 1, 1, 1, 2},
        {2, 360, 0x1f07, 4.0, 130, 1.2, 52, 0.10, 18, 0.29, 9, 1, 4, 2, 1, 1, 1, 2},
        {3, 430, 0x93ab, 5.0, 125, 1.6, 50, 0.15, 17, 0.33, 10, 1, 5, 3, 2, 1, 2, 3},
        {4, 500, 0x4d52, 6.0, 120, 2.0, 48, 0.20, 17, 0.37, 11, 2, 6, 3, 2, 2, 2, 3},
        {5, 580, 0xb7e9, 7.0, 115, 2.4, 46, 0.25, 16, 0.41, 12, 2, 7, 4, 3, 2, 2, 3},
        {6, 660, 0x2a68, 8.0, 110, 2.8, 44, 0.30, 16, 0.45, 13, 2, 8, 4, 3, 2, 3, 4},
        {7, 750, 0xe0c4, 9.0, 105, 3.2, 42, 0.35, 15, 0.49, 14, 3, 9, 5, 4, 3, 3, 4},
        {8, 850, 0x5f1d, 10.0, 100, 3.6, 40, 0.40, 15, 0.53, 15, 3, 10, 5, 4, 3, 3, 4},
    };
    return recipes;
}

}  // namespace hillrace::levels
