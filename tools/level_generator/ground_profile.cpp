#include "tools/level_generator/ground_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hillrace::levels {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// How far the hills take to grow from the flat start, and the run-out to settle after the finish.
constexpr double kRiseIn = 60.0;
constexpr double kSettle = 30.0;
// The run-out: flat for a while past the finish, then rising gently to the far wall, so a car that
// has crossed the line rolls to a stop.
constexpr double kRunOutFlat = 40.0;
constexpr double kRunOutSlope = 0.15;
constexpr double kEndWallBeyondFinish = 85.0;
constexpr double kLineBeyondWall = 30.0;
constexpr int kSmoothingPasses = 4;

double smoothstep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

GroundProfile::GroundProfile(const LevelRecipe& recipe, RandomSource& random)
    : finish_(recipe.distance + 10.0), endWall_(recipe.distance + 10.0 + kEndWallBeyondFinish) {
    const double hillPhase = random.uniform(0.0, kTwoPi);
    const double rollPhase = random.uniform(0.0, kTwoPi);
    const double bumpPhase = random.uniform(0.0, kTwoPi);
    auto waves = [&](double x) {
        double y = recipe.hills.height * std::sin(kTwoPi * x / recipe.hills.length + hillPhase) +
                   recipe.rolls.height * std::sin(kTwoPi * x / recipe.rolls.length + rollPhase);
        if (recipe.bumps.height > 0.0)
            y += recipe.bumps.height * std::sin(kTwoPi * x / recipe.bumps.length + bumpPhase);
        return y;
    };
    const double settleFrom = finish_ + 5.0;
    const double base = waves(kFlatUntil);
    auto course = [&](double x) { return (waves(x) - base) * smoothstep((x - kFlatUntil) / kRiseIn); };

    const double lastX = endWall_ + kLineBeyondWall;
    for (double x = kFirstX; x <= lastX + 1e-9; x += kStep)
        points_.push_back({x, 0.0});

    // The course, each step held within the steepest slope the recipe allows.
    const double rise = recipe.steepest * kStep;
    for (size_t i = 1; i < points_.size(); ++i) {
        Point& p = points_[i];
        if (p.x <= kFlatUntil || p.x > settleFrom) continue;
        double previous = points_[i - 1].y;
        p.y = std::clamp(course(p.x), previous - rise, previous + rise);
    }
    // The run-out: settle from wherever the road is at the finish to a flat stretch, then climb.
    size_t settleIndex = segmentAt(settleFrom);
    double level = points_[settleIndex].y;
    for (size_t i = settleIndex + 1; i < points_.size(); ++i) {
        Point& p = points_[i];
        double blend = smoothstep((p.x - settleFrom) / kSettle);
        double curve = std::clamp(course(p.x), points_[i - 1].y - rise, points_[i - 1].y + rise);
        double y = curve + (level - curve) * blend;
        double climbFrom = settleFrom + kRunOutFlat;
        if (p.x > climbFrom) y = level + kRunOutSlope * (p.x - climbFrom);
        p.y = y;
    }
    // Round off the corners the slope limit left, keeping the flat start flat.
    for (int pass = 0; pass < kSmoothingPasses; ++pass) {
        std::vector<Point> before = points_;
        for (size_t i = 1; i + 1 < points_.size(); ++i) {
            if (points_[i].x <= kFlatUntil) continue;
            points_[i].y = (before[i - 1].y + 2.0 * before[i].y + before[i + 1].y) / 4.0;
        }
    }
    for (Point& p : points_)
        p.y = std::round(p.y * 1000.0) / 1000.0;
}

size_t GroundProfile::segmentAt(double x) const {
    double index = std::floor((x - kFirstX) / kStep);
    return static_cast<size_t>(std::clamp(index, 0.0, static_cast<double>(points_.size() - 2)));
}

double GroundProfile::heightAt(double x) const {
    size_t i = segmentAt(x);
    const Point& a = points_[i];
    const Point& b = points_[i + 1];
    double t = std::clamp((x - a.x) / (b.x - a.x), 0.0, 1.0);
    return a.y + (b.y - a.y) * t;
}

double GroundProfile::slopeAt(double x) const {
    size_t i = segmentAt(x);
    return (points_[i + 1].y - points_[i].y) / (points_[i + 1].x - points_[i].x);
}

double GroundProfile::steepestBetween(double from, double to) const {
    double steepest = 0.0;
    for (size_t i = segmentAt(from); i <= segmentAt(to); ++i) {
        double slope = (points_[i + 1].y - points_[i].y) / (points_[i + 1].x - points_[i].x);
        steepest = std::max(steepest, std::fabs(slope));
    }
    return steepest;
}

}  // namespace hillrace::levels
