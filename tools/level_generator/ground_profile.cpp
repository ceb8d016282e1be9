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
// Shaped stretches come once the field has spread and end well before the finish; the road is
// straightened this far either side of each, blending into the hills over the outer part.
constexpr double kShapesFrom = 150.0;
constexpr double kShapesClearOfFinish = 45.0;
constexpr double kStraightRunUp = 18.0;
// A deck's run-up is long enough that a car held at full gas reaches its top speed on it.
constexpr double kDeckRunUp = 70.0;
constexpr double kStraightRunOut = 26.0;
constexpr double kBlend = 10.0;
// A ramp curves up (steepening towards its lip, so it throws a car upwards); a gap's lip is a small
// rise of its own.
constexpr double kRampSlopeAtLip = 0.5;
// A deck's ramp is steeper: it throws a car higher and turns it nose-up harder the faster it comes, so
// one at full speed lands nose-first and near the deck's end.
constexpr double kDeckSlopeAtLip = 0.75;
constexpr double kGapLipHeight = 0.4;
constexpr double kGapLipLength = 6.0;
constexpr double kShortestGap = 11.0;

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
    plain_ = points_;
    shapeRoad(recipe, random);
    for (std::vector<Point>* line : {&points_, &plain_}) {
        for (Point& p : *line)
            p.y = std::round(p.y * 1000.0) / 1000.0;
    }
}

void GroundProfile::shapeRoad(const LevelRecipe& recipe, RandomSource& random) {
    std::vector<Shaped::Kind> kinds(static_cast<size_t>(recipe.jumps.count), Shaped::Kind::Jump);
    kinds.insert(kinds.end(), static_cast<size_t>(recipe.gaps.count), Shaped::Kind::Gap);
    kinds.insert(kinds.end(), static_cast<size_t>(recipe.decks.count), Shaped::Kind::Deck);
    if (kinds.empty()) return;
    random.shuffle(kinds);
    const double from = kShapesFrom, to = finish_ - kShapesClearOfFinish;
    const double slot = (to - from) / static_cast<double>(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        Shaped shape;
        shape.kind = kinds[i];
        // The rise before the lip and the length after it that the shape itself takes.
        double before = 0.0, after = 0.0;
        if (shape.kind == Shaped::Kind::Jump) {
            before = 2.0 * recipe.jumps.size / kRampSlopeAtLip;
            after = kStep;
        } else if (shape.kind == Shaped::Kind::Deck) {
            before = 2.0 * recipe.decks.size / kDeckSlopeAtLip;
            const double rimBelowRoad = kDeckRimDrop - recipe.decks.size;
            after = kDeckLength + kDeckPitWidth + std::fabs(rimBelowRoad) / kDeckRunOutSlope;
        } else {
            before = kGapLipLength;
            after = std::max(kShortestGap, recipe.gaps.size);
        }
        // Whole steps of the line, so the lip and the rim fall on its points.
        before = std::ceil(before / kStep) * kStep;
        after = std::ceil(after / kStep) * kStep;
        const double runUp = shape.kind == Shaped::Kind::Deck ? kDeckRunUp : kStraightRunUp;
        const double span = before + after + runUp + kStraightRunOut;
        if (span > slot) continue;  // too short a level for it; the recipe asks for too many
        // Where the straightened road is flattest within the slot: a ramp on a steep chord would
        // throw the car into the hillside.
        double best = 0.0, bestSlope = 1e9;
        for (double start = from + slot * i; start + span <= from + slot * (i + 1); start += kStep) {
            double a = plain_[segmentAt(start)].y, b = plain_[segmentAt(start + span)].y;
            double slope = std::fabs(b - a) / span;
            if (slope < bestSlope - 1e-9) {
                bestSlope = slope;
                best = start;
            }
        }
        best += random.uniform(0.0, std::min(kStep * 2, from + slot * (i + 1) - best - span));
        best = std::round(best / kStep) * kStep;
        const double windowFrom = best, windowTo = best + span;
        shape.runUp = windowFrom;
        shape.from = windowFrom + runUp;
        shape.lip = shape.from + before;
        shape.to = shape.lip + after;
        if (shape.kind == Shaped::Kind::Deck) {
            shape.deckEnd = shape.lip + kDeckLength;
            shape.rim = shape.deckEnd + kDeckPitWidth;
        }
        // Straighten: the chord between the window's ends, blended in over its outer metres.
        const size_t first = segmentAt(windowFrom), last = segmentAt(windowTo);
        const double ya = plain_[first].y, yb = plain_[last].y;
        const double xa = plain_[first].x, xb = plain_[last].x;
        for (size_t k = first; k <= last; ++k) {
            Point& p = plain_[k];
            double chord = ya + (yb - ya) * (p.x - xa) / (xb - xa);
            double weight = smoothstep((p.x - xa) / kBlend) * smoothstep((xb - p.x) / kBlend);
            p.y += (chord - p.y) * weight;
        }
        shaped_.push_back(shape);
    }
    points_ = plain_;
    for (const Shaped& shape : shaped_) {
        for (Point& p : points_) {
            if (p.x < shape.from || p.x > shape.to) continue;
            if (p.x <= shape.lip) {
                // Every shape rises to its lip: a ramp that curves up, or a gap's small rise.
                double height = shape.kind == Shaped::Kind::Jump   ? recipe.jumps.size
                                : shape.kind == Shaped::Kind::Deck ? recipe.decks.size
                                                                   : kGapLipHeight;
                double t = (p.x - shape.from) / (shape.lip - shape.from);
                p.y += height * t * t;
            } else if (shape.kind == Shaped::Kind::Gap) {
                // Down at once behind the lip, then a floor, then the far side up to the rim.
                double depth = std::min(
                    {kGapDepth, kGapDepth * (p.x - shape.lip) / kStep, kGapClimb * (shape.to - p.x)});
                p.y -= depth;
            } else if (shape.kind == Shaped::Kind::Deck) {
                p.y += deckHeight(shape, recipe.decks.size, p.x);
            }
        }
    }
}

double GroundProfile::deckHeight(const Shaped& deck, double lipHeight, double x) {
    // Over the road as it ran: the deck at the lip's height, then straight down into the pit, its floor,
    // the climb out to the far rim, and the road rising from the rim back to where it ran.
    const double rim = lipHeight - kDeckRimDrop;
    const double floor = rim - kDeckPitDepth;
    if (x <= deck.deckEnd) return lipHeight;
    if (x <= deck.rim) {
        double down = lipHeight - (lipHeight - floor) * (x - deck.deckEnd) / kStep;
        return std::max({floor, down, rim - kDeckClimb * (deck.rim - x)});
    }
    const double back = kDeckRunOutSlope * (x - deck.rim);
    return rim < 0.0 ? std::min(0.0, rim + back) : std::max(0.0, rim - back);
}

size_t GroundProfile::segmentAt(double x) const {
    double index = std::floor((x - kFirstX) / kStep);
    return static_cast<size_t>(std::clamp(index, 0.0, static_cast<double>(points_.size() - 2)));
}

double GroundProfile::heightOn(const std::vector<Point>& line, double x) const {
    size_t i = segmentAt(x);
    const Point& a = line[i];
    const Point& b = line[i + 1];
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
