#pragma once
// The line of a level's road, sampled every two metres: flat where the start grid spawns the cars,
// then the recipe's hills, rolls and bumps blended in, no stretch steeper than the recipe allows, and
// a flat run-out after the finish that rises gently towards the far wall.

#include <vector>

#include "tools/level_generator/level_recipe.h"
#include "tools/level_generator/random_source.h"

namespace hillrace::levels {

struct Point {
    double x = 0, y = 0;
};

class GroundProfile {
  public:
    static constexpr double kStep = 2.0;
    // The line begins well behind the wall at the start, so no view ever sees its end.
    static constexpr double kFirstX = -70.0;
    // The start wall stands behind the grid.
    static constexpr double kStartWallX = -42.0;
    // Flat at height 0 up to here: the player spawns at 0 and the opponents 30 and 60 m ahead, all at
    // the grid's height.
    static constexpr double kFlatUntil = 90.0;

    GroundProfile(const LevelRecipe& recipe, RandomSource& random);

    // Where the race manager ends the race: 10 m beyond the distance on the level banner.
    double finishX() const { return finish_; }
    // Where the far wall stands.
    double endWallX() const { return endWall_; }

    const std::vector<Point>& points() const { return points_; }
    double heightAt(double x) const;
    // Rise over run of the segment under x.
    double slopeAt(double x) const;
    // The steepest segment (by absolute slope) that touches [from, to].
    double steepestBetween(double from, double to) const;

  private:
    size_t segmentAt(double x) const;

    double finish_;
    double endWall_;
    std::vector<Point> points_;
};

}  // namespace hillrace::levels
