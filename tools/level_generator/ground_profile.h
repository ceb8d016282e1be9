#pragma once
// The line of a level's road, sampled every two metres: flat where the start grid spawns the cars,
// then the recipe's hills, rolls and bumps blended in, no stretch steeper than the recipe allows, and
// a flat run-out after the finish that rises gently towards the far wall.
//
// A level may shape stretches of its road: a ramp that throws a fast car into the air, a gap (a pit
// behind a small lip, deep enough that a slow car drops in and climbs out up its far side), and a deck:
// a steep ramp onto a raised deck that ends over a pit, where a car that took the ramp eased off lands
// on the deck and flies on over the pit, while one that took it flat out comes down at the deck's end and
// noses over into the pit. The road is straightened around each, so a car meets it running level.

#include <vector>

#include "tools/level_generator/level_recipe.h"
#include "tools/level_generator/random_source.h"

namespace hillrace::levels {

struct Point {
    double x = 0, y = 0;
};

// One shaped stretch of the road.
struct Shaped {
    enum class Kind { Jump, Gap, Deck };
    Kind kind = Kind::Jump;
    // Where its shape begins and ends along the road, and its take-off point (the top of its ramp).
    double from = 0, to = 0, lip = 0;
    // Where the straight road it is met on begins.
    double runUp = 0;
    // A deck's far end, where its pit begins, and the pit's far rim.
    double deckEnd = 0, rim = 0;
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
    // A deck: how far it runs on at its ramp's height past the lip (a car at 65 km/h lands on it well
    // before its end and settles; one at full speed comes down in its last metres and tips over the edge
    // into the pit, or beyond it), the width of the pit at its end, how far below the deck the pit's
    // far rim lies (a car rolling off the deck at 15 m/s clears the pit down to it), how deep the pit's
    // floor lies below that rim, how steeply its far side climbs (as a gap's: every car drives out of it
    // from a standstill, on snow too), and the rise of the road from the rim back to where it ran.
    static constexpr double kDeckLength = 34.0;
    static constexpr double kDeckPitWidth = 11.0;
    static constexpr double kDeckRimDrop = 3.0;
    static constexpr double kDeckPitDepth = 3.0;
    static constexpr double kDeckClimb = kGapClimb;
    static constexpr double kDeckRunOutSlope = 0.2;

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
    // How far above (or below) the straightened road a deck's line runs at x, past its lip.
    static double deckHeight(const Shaped& deck, double lipHeight, double x);

    double finish_;
    double endWall_;
    std::vector<Point> points_, plain_;
    std::vector<Shaped> shaped_;
};

}  // namespace hillrace::levels
