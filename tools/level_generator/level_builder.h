#pragma once
// Builds one level object from its recipe and its map's: the ground (a chain collider and a terrain
// renderer sharing one line), walls at both ends, the start and finish banners and distance signs,
// scenery at several depths behind the road, coin rows, and the things that stand on the road (boost
// pads, cones and tyre stacks, both kinds of crate, parked cars, fuel drums) where the road suits them,
// plus fruit floating over it.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/level_generator/ground_profile.h"
#include "tools/level_generator/level_recipe.h"
#include "tools/level_generator/random_source.h"

namespace hillrace::levels {

// The lines a generated file's header ends with: where it comes from and how to change it.
std::string generatedFrom(const std::string& recipeFile);

class LevelBuilder {
  public:
    using Json = nlohmann::ordered_json;

    // `index` counts the map's levels from 0; `recipeFile` is named in the file's header.
    LevelBuilder(const MapRecipes& map, size_t index, std::string recipeFile);

    // The level object as the race scene's map content creates it.
    Json build();
    // The level file: a header comment, then the object laid out for reading.
    std::string fileText();
    std::string objectName() const { return map_.levelObjectName(index_); }

    const GroundProfile& ground() const { return ground_; }

  private:
    enum class Kind { BoostPad, Kicker, WoodStack, SteelBox, ParkedCar, Drum };
    // A stretch of road something already stands on.
    struct Taken {
        double from = 0, to = 0;
    };

    Json groundObject() const;
    Json walls() const;
    Json markers();
    Json hillside() const;
    Json scenery();
    Json coins();
    Json obstacles();
    Json fruits();
    Json sounds() const;

    // Where a kind of object may stand: how much road it covers and the steepest road it accepts.
    static double lengthOf(Kind kind);
    double steepestFor(Kind kind) const;
    bool free(double from, double to, double margin) const;
    // The best spot for `kind` near `wanted`, or a negative number when the road offers none.
    double findSpot(Kind kind, double wanted, double reach) const;
    // Objects standing on the road at x: the road's angle there, and the pose of a thing whose origin
    // sits `lift` metres above the road (and `along` metres along it).
    double roadAngle(double x, double halfLength) const;
    Json standing(const std::string& name, const std::string& templateName, double x, double halfLength,
                  double lift, double along = 0.0) const;
    void placeKind(Kind kind, double x, Json& list);

    const MapRecipes& map_;
    size_t index_;
    std::string recipeFile_;
    const LevelRecipe& recipe_;
    RandomSource random_;
    GroundProfile ground_;
    std::vector<Taken> taken_;
    // How many objects of each name stem there are so far: "Coin1", "Coin2", ...
    std::map<std::string, int> names_;
};

}  // namespace hillrace::levels
