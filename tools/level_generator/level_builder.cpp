#include "tools/level_generator/level_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/level_generator/json_layout.h"

namespace hillrace::levels {

namespace {

using Json = LevelBuilder::Json;

constexpr double kDegrees = 180.0 / std::numbers::pi;
// Nothing stands on the road before this: the opponents spawn 30 and 60 m ahead of the player and the
// race opens at 1 s, so the first obstacles come once the field has spread.
constexpr double kObstaclesFrom = 110.0;
constexpr double kCoinsFrom = 22.0;
// Room kept clear between two things on the road, and before the finish.
constexpr double kSpacing = 7.0;
constexpr double kClearBeforeFinish = 25.0;
// Coins float where the car's collector passes: its body rides about a metre over the road.
constexpr double kCoinHeight = 1.3;
constexpr double kCoinSpacing = 1.6;
// A deck's coins begin where a car that eased off comes down on it.
constexpr double kDeckCoinsFrom = 18.0;
constexpr double kFruitHeight = 1.5;
constexpr double kCrate = 1.28;
// The hillside behind the road: how far back, and how much higher than the road it runs.
constexpr double kHillsideDepth = 3.5;
constexpr double kHillsideRaise = 0.4;
// The hillside shows only between its crest and the road in front, which covers the rest: its fill
// follows its crest this far down, past the deepest pit and the lowest road the camera looks down on.
constexpr double kHillsideFillDepth = 8.0;
// How far before a deck's ramp its warning sign stands: two seconds at full speed.
constexpr double kDeckSignAhead = 50.0;
// Room one roadside prop (or one panel of a run) takes along the road.
constexpr double kPropStep = 1.95;

double rounded(double value, double unit = 1000.0) {
    return std::round(value * unit) / unit;
}

Json point(double x, double y) {
    return Json::array({rounded(x), rounded(y)});
}

Json point(double x, double y, double z) {
    return Json::array({rounded(x), rounded(y), rounded(z)});
}

// A name for the next object of a kind: "Coin1", "Coin2", ...
std::string numbered(std::map<std::string, int>& counts, const std::string& stem) {
    return stem + std::to_string(++counts[stem]);
}

}  // namespace

std::string generatedFrom(const std::string& recipeFile) {
    return "// Written by tools/level_generator from\n//   " + recipeFile +
           "\n// Change the recipe and run the generator rather than editing this file.\n";
}

LevelBuilder::LevelBuilder(const MapRecipes& map, size_t index, std::string recipeFile)
    : map_(map),
      index_(index),
      recipeFile_(std::move(recipeFile)),
      recipe_(map.levels.at(index)),
      random_(recipe_.seed),
      ground_(recipe_, random_) {}

Json LevelBuilder::build() {
    names_.clear();
    taken_.clear();
    Json level = Json::object();
    level["name"] = objectName();
    level["children"] = Json::array({groundObject(), walls(), hillside(), markers(), scenery(), obstacles(),
                                     coins(), fruits(), sounds()});
    return level;
}

std::string LevelBuilder::fileText() {
    std::string header = "// " + objectName() + ": " + std::to_string(recipe_.distance) +
                         " m on the level banner, the race ends at " + std::to_string(recipe_.distance + 10) +
                         " m.\n" + generatedFrom(recipeFile_);
    return header + layOutJson(build());
}

// ---- the road and its frame ----

Json LevelBuilder::groundObject() const {
    Json points = Json::array();
    for (const Point& p : ground_.points())
        points.push_back(point(p.x, p.y));
    Json chain = {{"type", "ChainCollider2D"}, {"points", points}, {"friction", map_.friction}};
    Json terrain = {{"type", "TerrainRenderer"},
                    {"source", "Ground:ChainCollider2D"},
                    {"fillSprite", map_.fillSprite},
                    {"fillTileSize", 6},
                    {"topSprite", map_.topSprite},
                    {"topThickness", 0.9},
                    {"topRaise", 0.15},
                    // The shadowed earth under the road's edge, the fill's own picture for it.
                    {"edgeSprite", map_.fillSprite + "_edge"},
                    {"edgeThickness", 1.8},
                    {"bottomDepth", 40}};
    return {{"name", "Ground"}, {"components", Json::array({chain, terrain})}};
}

Json LevelBuilder::walls() const {
    // Tall and reaching well below the road, so nothing goes round or under them.
    auto wall = [&](const char* name, double x) {
        double y = ground_.heightAt(x);
        return Json{
            {"name", name},
            {"position", point(x, y + 20.0)},
            {"components", Json::array({{{"type", "BoxCollider2D"}, {"size", Json::array({4, 80})}}})}};
    };
    return {{"name", "Walls"},
            {"children",
             Json::array({wall("Start", GroundProfile::kStartWallX), wall("End", ground_.endWallX())})}};
}

Json LevelBuilder::markers() {
    Json list = Json::array();
    auto sprite = [&](const std::string& name, const char* picture, double x, double z, int order) {
        return Json{
            {"name", name},
            {"position", point(x, ground_.plainHeightAt(x) - 0.05, z)},
            {"components",
             Json::array({{{"type", "SpriteRenderer"}, {"sprite", picture}, {"sortingOrder", order}}})}};
    };
    list.push_back(sprite("StartBanner", "start_banner", 5.0, 0.5, -5));
    for (int metres = 100; metres + kClearBeforeFinish < ground_.finishX(); metres += 100) {
        list.push_back(sprite("Sign" + std::to_string(metres), "distance_sign", metres, 0.8, -6));
    }
    list.push_back(sprite("FinishBanner", "finish_banner", ground_.finishX(), 0.5, -5));
    // A warning sign well before each deck, at the roadside where the driver sees it in time to ease off.
    for (const Shaped& shape : ground_.shaped()) {
        if (shape.kind != Shaped::Kind::Deck) continue;
        list.push_back(
            sprite(numbered(names_, "DeckSign"), "deck_sign", shape.from - kDeckSignAhead, 0.8, -6));
    }
    return {{"name", "Markers"}, {"children", list}};
}

Json LevelBuilder::hillside() const {
    // A softened echo of the road a few metres behind it, which the scenery stands on: without it a
    // tree beside a dip would hang in the sky once the camera looks down into the dip. It follows the
    // road as it runs without its ramps and pits.
    Json points = Json::array();
    const auto& road = ground_.points();
    for (size_t i = 0; i < road.size(); i += 2) {
        double sum = 0.0;
        int count = 0;
        for (size_t j = (i >= 6 ? i - 6 : 0); j <= std::min(road.size() - 1, i + 6); ++j, ++count)
            sum += ground_.plainHeightAt(road[j].x);
        points.push_back(point(road[i].x, sum / count + kHillsideRaise));
    }
    Json terrain = {{"type", "TerrainRenderer"},
                    {"points", points},
                    {"fillSprite", map_.fillSprite},
                    {"fillTileSize", 8},
                    {"fillColor", map_.hillsideFillColor},
                    {"topSprite", map_.topSprite},
                    {"topThickness", 0.7},
                    {"topRaise", 0.1},
                    {"topColor", map_.hillsideTopColor},
                    {"fillDepth", kHillsideFillDepth},
                    {"sortingOrder", -11}};
    return {{"name", "Hillside"},
            {"position", point(0.0, 0.0, kHillsideDepth)},
            {"components", Json::array({terrain})}};
}

Json LevelBuilder::scenery() {
    double total = 0.0;
    for (const SceneryProp& prop : map_.scenery)
        total += prop.weight;
    Json list = Json::array();
    double x = GroundProfile::kFirstX + 5.0;
    const double last = ground_.endWallX() + 25.0;
    while (x < last) {
        double pick = random_.uniform(0.0, total);
        const SceneryProp* prop = &map_.scenery.front();
        for (const SceneryProp& candidate : map_.scenery) {
            prop = &candidate;
            if (pick < candidate.weight) break;
            pick -= candidate.weight;
        }
        double z = rounded(random_.uniform(prop->nearest, prop->farthest), 10.0);
        double scale = rounded(random_.uniform(prop->smallest, prop->largest), 100.0);
        int panels = prop->fewestPanels == prop->mostPanels
                         ? prop->fewestPanels
                         : random_.between(prop->fewestPanels, prop->mostPanels);
        for (int i = 0; i < panels; ++i) {
            double at = x + i * kPropStep;
            // Behind the hillside a prop stands a little into it, so its foot never shows above the crest.
            double sink = prop->behindHillside ? 0.8 : 0.08;
            Json item = {{"name", numbered(names_, prop->templateName)},
                         {"template", prop->templateName},
                         {"position", point(at, ground_.plainHeightAt(at) - sink, z)}};
            if (scale != 1.0) item["scale"] = scale;
            if (prop->behindHillside) {
                item["components"] = Json::array({{{"type", "SpriteRenderer"}, {"sortingOrder", -13}}});
            }
            list.push_back(item);
        }
        x += panels * kPropStep + random_.uniform(2.5, 7.0);
    }
    for (const RoadsideRow& row : map_.rows) {
        for (double at = row.first; at < last; at += row.every) {
            list.push_back({{"name", numbered(names_, row.templateName)},
                            {"template", row.templateName},
                            {"position", point(at, ground_.plainHeightAt(at) - 0.08, row.depth)}});
        }
    }
    return {{"name", "Scenery"}, {"children", list}};
}

// ---- what stands on the road ----

double LevelBuilder::lengthOf(Kind kind) {
    switch (kind) {
        case Kind::BoostPad:
            return 3.2;
        case Kind::Kicker:
            return 1.0;
        case Kind::WoodStack:
            return 2.7;
        case Kind::SteelBox:
            return 1.4;
        case Kind::ParkedCar:
            return 5.2;
        case Kind::Drum:
            return 1.2;
    }
    return 1.0;
}

double LevelBuilder::steepestFor(Kind kind) const {
    // Loose crates and a wide car only stand still on gentle road; a pad lies best where the boost
    // pushes the car along rather than into the sky.
    switch (kind) {
        case Kind::BoostPad:
            return 0.18;
        case Kind::WoodStack:
            return 0.14;
        case Kind::SteelBox:
            return 0.16;
        case Kind::ParkedCar:
            return 0.12;
        case Kind::Kicker:
            return 0.3;
        case Kind::Drum:
            return 0.3;
    }
    return 0.2;
}

bool LevelBuilder::free(double from, double to, double margin) const {
    return std::none_of(taken_.begin(), taken_.end(),
                        [&](const Taken& t) { return from < t.to + margin && to > t.from - margin; });
}

double LevelBuilder::findSpot(Kind kind, double wanted, double reach) const {
    const double half = lengthOf(kind) / 2.0;
    const double first = kObstaclesFrom + half;
    const double last = ground_.finishX() - kClearBeforeFinish - half;
    double best = -1.0;
    double bestScore = 1e9;
    for (double x = std::max(first, wanted - reach); x <= std::min(last, wanted + reach); x += 0.5) {
        double steepest = ground_.steepestBetween(x - half - 1.0, x + half + 1.0);
        if (steepest > steepestFor(kind) || !free(x - half, x + half, kSpacing)) continue;
        // Flatter is better, and so is staying close to where the layout wanted it.
        double score = steepest * 40.0 + std::fabs(x - wanted) / reach;
        if (score < bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

double LevelBuilder::roadAngle(double x, double halfLength) const {
    double rise = ground_.heightAt(x + halfLength) - ground_.heightAt(x - halfLength);
    return std::atan2(rise, 2.0 * halfLength);
}

Json LevelBuilder::standing(const std::string& name, const std::string& templateName, double x,
                            double halfLength, double lift, double along) const {
    double angle = roadAngle(x, halfLength);
    // The road under a wide thing is the chord between its ends; its middle is their average height.
    double y = (ground_.heightAt(x - halfLength) + ground_.heightAt(x + halfLength)) / 2.0;
    double px = x + along * std::cos(angle) - lift * std::sin(angle);
    double py = y + along * std::sin(angle) + lift * std::cos(angle);
    Json item = {{"name", name}, {"template", templateName}, {"position", point(px, py)}};
    double degrees = rounded(angle * kDegrees, 100.0);
    if (degrees != 0.0) item["rotation"] = degrees;
    return item;
}

void LevelBuilder::placeKind(Kind kind, double x, Json& list) {
    const double half = lengthOf(kind) / 2.0;
    taken_.push_back({x - half, x + half});
    switch (kind) {
        case Kind::BoostPad:
            // The pad's origin is the middle of its underside.
            list.push_back(standing("BoostPad", "BoostPad", x, 1.5, -0.02));
            break;
        case Kind::Kicker:
            if (random_.chance(0.6)) {
                list.push_back(standing("Cone", "Cone", x, 0.3, 0.43));
            } else {
                list.push_back(standing("TyreStack", "TyreStack", x, 0.45, 0.5));
            }
            break;
        case Kind::WoodStack: {
            // Two side by side with one on top, two stacked, or one alone; a hair apart so they start
            // at rest.
            double gap = kCrate / 2.0 + 0.02;
            int shape = random_.between(0, 4);
            if (shape <= 2) {
                list.push_back(standing("BoxWood", "BoxWood", x, 1.3, kCrate / 2 + 0.01, -gap));
                list.push_back(standing("BoxWood", "BoxWood", x, 1.3, kCrate / 2 + 0.01, gap));
                list.push_back(standing("BoxWood", "BoxWood", x, 1.3, kCrate * 1.5 + 0.03));
            } else if (shape == 3) {
                list.push_back(standing("BoxWood", "BoxWood", x, 0.7, kCrate / 2 + 0.01));
                list.push_back(standing("BoxWood", "BoxWood", x, 0.7, kCrate * 1.5 + 0.03));
            } else {
                list.push_back(standing("BoxWood", "BoxWood", x, 0.7, kCrate / 2 + 0.01));
            }
            break;
        }
        case Kind::SteelBox:
            list.push_back(standing("BoxSteel", "BoxSteel", x, 0.7, kCrate / 2 + 0.01));
            if (random_.chance(0.3)) {
                list.push_back(standing("BoxSteel", "BoxSteel", x, 0.7, kCrate * 1.5 + 0.03));
            }
            break;
        case Kind::ParkedCar:
            // Its origin sits 0.62 m over the road, where its wheels' hubs are.
            list.push_back(standing("ParkedCar", "ParkedCar", x, 2.3, 0.62));
            break;
        case Kind::Drum:
            list.push_back(standing("FuelDrum", "FuelDrum", x, 0.5, 0.67));
            break;
    }
}

Json LevelBuilder::obstacles() {
    std::vector<Kind> bag;
    auto add = [&](Kind kind, int count) { bag.insert(bag.end(), static_cast<size_t>(count), kind); };
    add(Kind::BoostPad, recipe_.boostPads);
    add(Kind::Kicker, recipe_.kickers);
    add(Kind::WoodStack, recipe_.woodStacks);
    add(Kind::SteelBox, recipe_.steelBoxes);
    add(Kind::ParkedCar, recipe_.parkedCars);
    add(Kind::Drum, recipe_.drums);
    random_.shuffle(bag);
    // The wide and picky things first, so the road's flat stretches go to them.
    std::stable_sort(bag.begin(), bag.end(), [&](Kind a, Kind b) { return steepestFor(a) < steepestFor(b); });
    const double from = kObstaclesFrom;
    const double to = ground_.finishX() - kClearBeforeFinish;
    const double gap = (to - from) / static_cast<double>(bag.size());
    // Every kind gets a slot of the course at random; each then looks for the road that suits it
    // around its slot, and anywhere on the course when its slot has none.
    std::vector<double> slots;
    for (size_t i = 0; i < bag.size(); ++i)
        slots.push_back(from + gap * (static_cast<double>(i) + 0.5));
    random_.shuffle(slots);
    // Nothing stands on a ramp or in a pit, and a boost pad lies on the run-up to a ramp or a gap, to
    // reward the driver who reaches it with the gas held; never before a deck, which punishes that.
    size_t runUp = 0;
    for (const Shaped& shape : ground_.shaped()) {
        // A deck's run-up stays clear too, so the driver who holds the gas meets it at full speed.
        const bool deck = shape.kind == Shaped::Kind::Deck;
        taken_.push_back({deck ? shape.runUp : shape.from - 2.0, shape.to + 10.0});
        if (deck) continue;
        auto pad = std::find(bag.begin() + static_cast<std::ptrdiff_t>(runUp), bag.end(), Kind::BoostPad);
        if (pad == bag.end()) continue;
        std::iter_swap(pad, bag.begin() + static_cast<std::ptrdiff_t>(runUp));
        slots[runUp++] = shape.from - lengthOf(Kind::BoostPad) / 2.0 - kSpacing - 3.0;
    }
    Json list = Json::array();
    for (size_t i = 0; i < bag.size(); ++i) {
        double spot = findSpot(bag[i], slots[i], i < runUp ? 6.0 : gap / 2.0);
        if (spot < 0.0) spot = findSpot(bag[i], slots[i], to - from);
        if (spot < 0.0) continue;
        placeKind(bag[i], spot, list);
    }
    // Along the road, numbered in the order a car meets them.
    std::sort(list.begin(), list.end(),
              [](const Json& a, const Json& b) { return a["position"][0] < b["position"][0]; });
    std::map<std::string, int> counts;
    for (Json& item : list)
        item["name"] = numbered(counts, item["template"].get<std::string>());
    return {{"name", "Obstacles"}, {"children", list}};
}

Json LevelBuilder::coins() {
    Json list = Json::array();
    const double from = kCoinsFrom;
    const double to = ground_.finishX() - 8.0;
    const double gap = (to - from) / recipe_.coinRows;
    for (int row = 0; row < recipe_.coinRows; ++row) {
        double start = from + gap * row + random_.uniform(0.0, gap * 0.35);
        int count = random_.between(5, 8);
        // Some rows arch, so a car that jumps keeps collecting.
        double arch = random_.chance(0.3) ? random_.uniform(0.6, 1.2) : 0.0;
        for (int i = 0; i < count; ++i) {
            double x = start + i * kCoinSpacing;
            double lift = kCoinHeight + arch * std::sin(std::numbers::pi * i / std::max(1, count - 1));
            // Over a pit a row runs on at the road's height, for the car that flies across.
            double road = std::max(ground_.heightAt(x), ground_.plainHeightAt(x));
            list.push_back({{"name", numbered(names_, "Coin")},
                            {"template", "Coin"},
                            {"position", point(x, road + lift)}});
        }
    }
    // A row of coins along each deck, where the car that eased off lands: the reward of taking it slowly.
    for (const Shaped& shape : ground_.shaped()) {
        if (shape.kind != Shaped::Kind::Deck) continue;
        for (double x = shape.lip + kDeckCoinsFrom; x < shape.deckEnd - 2.0; x += kCoinSpacing) {
            list.push_back({{"name", numbered(names_, "Coin")},
                            {"template", "Coin"},
                            {"position", point(x, ground_.heightAt(x) + kCoinHeight)}});
        }
    }
    // An arch of coins along the flight beyond each ramp and over each gap: the reward of taking it fast.
    for (const Shaped& shape : ground_.shaped()) {
        if (shape.kind == Shaped::Kind::Deck) continue;
        const double lipY = ground_.heightAt(shape.lip);
        const double span = shape.kind == Shaped::Kind::Jump ? 14.0 : shape.to - shape.lip + 4.0;
        const int count = static_cast<int>(span / kCoinSpacing);
        for (int i = 0; i <= count; ++i) {
            double t = static_cast<double>(i) / count;
            double x = shape.lip + 1.0 + t * span;
            double base = lipY + (ground_.plainHeightAt(x) - ground_.plainHeightAt(shape.lip)) * t;
            double y = base + kCoinHeight + 2.2 * std::sin(std::numbers::pi * t);
            list.push_back(
                {{"name", numbered(names_, "Coin")}, {"template", "Coin"}, {"position", point(x, y)}});
        }
    }
    return {{"name", "Coins"}, {"children", list}};
}

Json LevelBuilder::fruits() {
    Json list = Json::array();
    const double from = kObstaclesFrom;
    const double to = ground_.finishX() - kClearBeforeFinish;
    for (int i = 0; i < recipe_.fruits; ++i) {
        double x = from + (to - from) * (i + random_.uniform(0.2, 0.8)) / recipe_.fruits;
        const char* kind = random_.chance(0.5) ? "Apple" : "Watermelon";
        Json pickup = {{"type", "Fruite_Collide"}, {"pickupSound", "Sounds/Fruit:AudioSource"}};
        list.push_back({{"name", numbered(names_, kind)},
                        {"template", kind},
                        {"position", point(x, ground_.heightAt(x) + kFruitHeight)},
                        {"components", Json::array({pickup})}});
    }
    return {{"name", "Fruits"}, {"children", list}};
}

Json LevelBuilder::sounds() const {
    // A fruit goes the frame it is taken; its sound plays from here so it is heard to the end.
    Json fruit = {
        {"name", "Fruit"},
        {"components", Json::array({{{"type", "AudioSource"}, {"clip", "fruit"}, {"playOnAwake", false}}})}};
    return {{"name", "Sounds"}, {"children", Json::array({fruit})}};
}

}  // namespace hillrace::levels
