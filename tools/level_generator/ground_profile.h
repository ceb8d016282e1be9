#pragma once
// The line of a level's road, sampled every two metres: flat where the start grid spawns the cars,
// then the recipe's hills, rolls and bumps blended in, no stretch steeper than the recipe allows, and
// a flat run-out after the finish that rises gently towards the far wall.
//
// A level may shape stretches of its road: a ramp that throws a fast car into the air, and a gap (a
// pit behind a small lip, deep enough that a slow car drops in and climbs out up its far side). The
// road is straightened around each, so a car meets it running level.

#include <vector>

#include "tools/level_generator/level_recipe.h"
#include "tools/level_generator/random_source.h"

namespace hillrace::levels {

struct Point {
    double x = 0, y = 0;
};

// One shaped stretch of the road.
struct Shaped {
    enum class Kind { Jump, Gap };
    Kind kind = Kind::Jump;
    // Where its shape begins and ends along the road, and its take-off point (the top of its ramp).
    double from = 0, to = 0, lip = 0;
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
    // A gap's pit: how far below the road its floor lies, and the steepest its far side climbs, so
    // every car that drops in can drive out.
    static constexpr double kGapDepth = 2.0;
    static constexpr double kGapClimb = 0.42;

    GroundProfile(const LevelRecipe& recipe, RandomSource& random);

    // Where the race manager ends the race: 10 m beyond the distance on the level banner.
    double finishX() const { return finish_; }
    // Where the far wall stands.
    double endWallX() const { return endWall_; }

    const std::vector<Point>& points() const { return points_; }
    double heightAt(double x) const { return heightOn(points_, x); }
    // The road as it would run without its ramps and pits: what the roadside stands on.
    double plainHeightAt(double x) const { return heightOn(plain_, x); }
    // Rise over run of the segment under x.
    double slopeAt(double x) const;
    // The steepest segment (by absolute slope) that touches [from, to].
    double steepestBetween(double from, double to) const;

    // The shaped stretches, along the road.
    const std::vector<Shaped>& shaped() const { return shaped_; }

  private:
    size_t segmentAt(double x) const;
    double heightOn(const std::vector<Point>& line, double x) const;
    void shapeRoad(const LevelRecipe& recipe, RandomSource& random);

    double finish_;
    double endWall_;
    std::vector<Point> points_, plain_;
    std::vector<Shaped> shaped_;
};

}  // namespace hillrace::levels
