// The level generator: the committed levels and level distances are exactly what the maps' recipes
// make, and a recipe with a missing, unknown or bad field is refused with its line and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/level_generator/level_builder.h"
#include "tools/level_generator/map_files.h"

namespace hillrace::levels {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a level that was never
// committed shows up as a text mismatch in the caller.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Checks both directions: the first loop makes every level afresh and compares it with the
// committed file, the second looks for committed files that no recipe made. Either loop alone
// would miss a stale leftover or a missing level.
TEST(LevelGenerator, TheCommittedLevelsAreWhatTheRecipesMake) {
    const fs::path assets(HILLRACE_ASSETS_DIR);
    // Gathers names over all maps before the directory is walked, since the levels of every map
    // share one folder.
    std::set<std::string> made;
    for (const fs::path& file : recipeFiles(assets / "level_recipes")) {
        MapRecipes map = readMapRecipes(hr::DataDocument::load(file));
        for (const MapFile& level : mapFiles(map, "assets/level_recipes/" + file.filename().string())) {
            made.insert(level.name);
            // Compared inside EXPECT_TRUE so that a failure prints only the message below;
            // EXPECT_EQ would print both whole texts.
            EXPECT_TRUE(readFile(assets / "levels" / level.name) == level.text)
                << "assets/levels/" << level.name << " is not what " << file.filename().string()
                << " makes: run `cmake --build --preset debug --target levels` after changing a recipe";
        }
    }
    // With no recipes found the loop above would check nothing and pass.
    EXPECT_FALSE(made.empty());
    for (const auto& entry : fs::directory_iterator(assets / "levels")) {
        EXPECT_TRUE(made.contains(entry.path().filename().string()))
            << "assets/levels/" << entry.path().filename().string() << " comes from no recipe";
    }
}

TEST(LevelGenerator, TheDistancesTemplateListsEveryLevelsDistanceInOrder) {
    MapRecipes map = readMapRecipes(
        hr::DataDocument::load(fs::path(HILLRACE_ASSETS_DIR) / "level_recipes" / "green_road.json"));
    // Fatal, because the loop below indexes the files and distances by these counts: eight levels
    // plus the one distances file make nine.
    ASSERT_EQ(map.levels.size(), 8u);
    std::vector<MapFile> files = mapFiles(map, "recipes.json");
    ASSERT_EQ(files.size(), 9u);
    EXPECT_EQ(files.back().name, "GreenRoad_LevelDistances.json");
    hr::Value loader = hr::DataDocument::parse(files.back().text, "distances").root();
    EXPECT_EQ(loader["template"], "Race_LevelLoader") << "the race's own level loader, with these distances";
    const hr::Value& active = loader["components"][0];
    EXPECT_EQ(active["type"], "Active_Level");
    // Files count from 1 and the distances from 0: index 0 is GreenRoad_Level1.json and
    // LevelDistance[0]. A swapped pair would give a race the length of another level.
    for (size_t i = 0; i < map.levels.size(); ++i) {
        EXPECT_EQ(files[i].name, "GreenRoad_Level" + std::to_string(i + 1) + ".json");
        EXPECT_EQ(active["LevelDistance"][i], map.levels[i].distance);
    }
}

// A one-level map whose level 1 text is spliced in.
std::string recipeWith(const std::string& level) {
    return R"({"map": "Test", "ground": {"fillSprite": "f", "topSprite": "t"},
  "hillside": {"fillColor": "#000000", "topColor": "#ffffff"},
  "scenery": [{"template": "Bush", "weight": 1, "depth": [1, 2], "scale": [1, 1]}],
  "levels": [
)" + level +
           "]}";
}

const char* const kLevel = R"({"distance": 300, "seed": 1, "hills": {"height": 3, "length": 140},
  "rolls": {"height": 1, "length": 50}, "bumps": {"height": 0, "length": 18}, "steepest": 0.3,
  "coinRows": 8, "boostPads": 1, "kickers": 2, "woodStacks": 1, "steelBoxes": 1, "parkedCars": 1,
  "drums": 1, "fruits": 1})";

// One way to spoil kLevel by a single text replacement, and the error that must come of it.
struct BadRecipe {
    const char* name;
    std::string from, to;  // replaced in kLevel
    int line;
    const char* field;
    const char* message;
};

// GoogleTest finds this by argument type and prints the case's name in failures; without it the
// struct would be shown as raw bytes.
void PrintTo(const BadRecipe& c, std::ostream* out) {
    *out << c.name;
}

class MalformedRecipe : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(MalformedRecipe, IsRefusedWithLineAndField) {
    std::string level = kLevel;
    const BadRecipe& c = GetParam();
    size_t at = level.find(c.from);
    // Stops a case whose text no longer occurs in kLevel after an edit there; replacing at npos
    // would throw instead. Only the first occurrence is replaced, so the text must pick out the
    // right one.
    ASSERT_NE(at, std::string::npos);
    level.replace(at, c.from.size(), c.to);
    try {
        readMapRecipes(hr::DataDocument::parse(recipeWith(level), "test.json"));
        FAIL() << "accepted";
    } catch (const hr::DataError& e) {
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        // Only a part of the message is compared, so its wording may change around that part.
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MalformedRecipe,
    ::testing::Values(BadRecipe{"Misspelt", "\"distance\"", "\"distanse\"", 5, "distanse", "unknown field"},
                      BadRecipe{"MisspeltLast", "\"fruits\": 1", "\"fruit\": 1", 8, "fruit", "unknown field"},
                      BadRecipe{"Missing", "\"drums\": 1, ", "", 5, "drums", "is missing"},
                      BadRecipe{"TextForANumber", "300", "\"300\"", 5, "distance", "expected a whole number"},
                      BadRecipe{"NoCoinRows", "\"coinRows\": 8", "\"coinRows\": 0", 7, "coinRows", "from 1"},
                      BadRecipe{"FlatWave", "\"length\": 140", "\"length\": 0", 5, "length", "above 0"},
                      BadRecipe{"WaveKey", "\"height\": 3,", "\"hight\": 3,", 5, "hight", "unknown field"},
                      BadRecipe{"NegativeSeed", "\"seed\": 1", "\"seed\": -1", 5, "seed", "from 0"},
                      BadRecipe{"JumpWithoutHeight", "\"fruits\": 1",
                                "\"fruits\": 1, \"jumps\": {\"count\": 1}", 8, "height", "is missing"},
                      BadRecipe{"FlatGap", "\"fruits\": 1",
                                "\"fruits\": 1, \"gaps\": {\"count\": 1, \"width\": 0}", 8, "width",
                                "above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelGenerator, ABadSceneryPropIsRefusedWithItsLine) {
    std::string text = recipeWith(kLevel);
    text.replace(text.find("\"scale\": [1, 1]"), 15, "\"scale\": [2, 1]");
    try {
        readMapRecipes(hr::DataDocument::parse(text, "test.json"));
        FAIL() << "accepted";
    } catch (const hr::DataError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.field(), "scale");
        EXPECT_NE(std::string(e.what()).find("[lowest, highest]"), std::string::npos) << e.what();
    }
}

// A long level with two ramps, two gaps and a deck, a boost pad for each ramp and gap, lamps in a row
// and an icy road.
class ShapedRoad : public ::testing::Test {
  protected:
    // Each replace is given the length of the text it looks for, such as 15 for "distance": 300;
    // change one with the other. The four boost pads are one for each of the two ramps and two
    // gaps, and the deck gets none.
    static MapRecipes recipes() {
        std::string level = kLevel;
        level.replace(level.find("\"distance\": 300"), 15, "\"distance\": 1300");
        level.replace(level.find("\"boostPads\": 1"), 14, "\"boostPads\": 4");
        level.replace(level.find("\"fruits\": 1"), 11,
                      "\"fruits\": 1, \"jumps\": {\"count\": 2, \"height\": 1.2}, \"gaps\": {\"count\": 2, "
                      "\"width\": 12}, \"decks\": {\"count\": 1, \"height\": 1.5}");
        // Friction and lamp rows belong to the map, not to a level, so they are spliced in once
        // the level is inside the whole recipe.
        std::string text = recipeWith(level);
        text.replace(text.find("\"topSprite\": \"t\"}"), 17, "\"topSprite\": \"t\", \"friction\": 0.3}");
        text.replace(text.find("\"levels\""), 8,
                     "\"rows\": [{\"template\": \"StreetLamp\", \"every\": 20, \"depth\": 1, \"first\": "
                     "10}], \"levels\"");
        return readMapRecipes(hr::DataDocument::parse(text, "test.json"));
    }
    // Members are initialised in the order they are declared, and each needs the one before: the
    // builder takes the map, build() runs on the builder, and the ground is asked for last.
    // Reordering them would use a member before it exists.
    MapRecipes map = recipes();
    LevelBuilder builder{map, 0, "test.json"};
    LevelBuilder::Json level = builder.build();
    const GroundProfile& ground = builder.ground();

    // Throws the name when no such child exists, which fails the test with that name instead of
    // reading on from a wrong node.
    const LevelBuilder::Json& child(const char* name) const {
        for (const auto& c : level["children"])
            if (c["name"] == name) return c;
        throw std::runtime_error(name);
    }
};

// Heights are measured against plainHeightAt, the road without its shapes, so the hills underneath
// cancel out and only what the shape adds or takes away is compared.
TEST_F(ShapedRoad, RampsThrowAndGapsDropBelowTheRoadAndClimbOutGently) {
    int jumps = 0, gaps = 0, decks = 0;
    for (const Shaped& shape : ground.shaped()) {
        EXPECT_GT(shape.from, GroundProfile::kFlatUntil);
        EXPECT_LT(shape.to, ground.finishX() - 30.0);
        if (shape.kind == Shaped::Kind::Jump) {
            ++jumps;
            EXPECT_NEAR(ground.heightAt(shape.lip) - ground.plainHeightAt(shape.lip), 1.2, 0.01);
        } else if (shape.kind == Shaped::Kind::Deck) {
            ++decks;
            // Walks the top of the deck point by point: it keeps its 1.5 above the road all the
            // way, following the hills.
            for (double x = shape.lip; x <= shape.deckEnd; x += GroundProfile::kStep)
                EXPECT_NEAR(ground.heightAt(x) - ground.plainHeightAt(x), 1.5, 0.01) << "the deck at x " << x;
            const double deck = ground.heightAt(shape.deckEnd), rim = ground.heightAt(shape.rim);
            // The pit's far rim may fall between two points of the line, which rounds its edge.
            EXPECT_NEAR(deck - rim, GroundProfile::kDeckRimDrop, 0.15);
            // The full drop to the pit floor is reached within one step of the deck's end, so it
            // is a wall and not a slope.
            EXPECT_LT(ground.heightAt(shape.deckEnd + GroundProfile::kStep),
                      deck - GroundProfile::kDeckRimDrop - GroundProfile::kDeckPitDepth + 0.05);
            // A car rolling off the deck at 15 m/s flies over the pit and comes down beyond its rim.
            const double seconds = (shape.rim - shape.deckEnd) / 15.0;
            // Free fall from a level start: were the rim 6 away, the flight would take 0.4 s and
            // the car would drop about 0.78, which must be less than the rim lies below the deck.
            EXPECT_LT(0.5 * 9.81 * seconds * seconds, deck - rim);
            // Starts 3 past the edge to leave out the wall. The road's own slope just beyond the
            // shape is subtracted, so a pit on a hillside is judged by its added climb alone.
            for (double x = shape.deckEnd + 3.0; x < shape.rim; x += GroundProfile::kStep)
                EXPECT_LE(ground.slopeAt(x) - ground.slopeAt(shape.to + 4.0),
                          GroundProfile::kDeckClimb + 0.01)
                    << "out of the pit at x " << x;
            EXPECT_NEAR(ground.heightAt(shape.to), ground.plainHeightAt(shape.to), 0.01)
                << "back on the road";
        } else {
            ++gaps;
            // Halfway between the lip and the far end, where the pit must have its full depth.
            const double middle = (shape.lip + shape.to) / 2.0;
            EXPECT_NEAR(ground.plainHeightAt(middle) - ground.heightAt(middle), GroundProfile::kGapDepth,
                        0.01);
            // Out of the pit no steeper than a car climbs from a standstill.
            for (double x = middle; x < shape.to; x += GroundProfile::kStep)
                EXPECT_LE(ground.slopeAt(x) - ground.slopeAt(shape.to + 4.0), GroundProfile::kGapClimb + 0.01)
                    << "at x " << x;
        }
        // The road runs straight into it.
        EXPECT_LT(std::fabs(ground.slopeAt(shape.from - 4.0) - ground.slopeAt(shape.from - 8.0)), 0.02);
    }
    // These counts also prove that each branch above ran; with no shapes at all the loop would
    // pass unseen.
    EXPECT_EQ(jumps, 2);
    EXPECT_EQ(gaps, 2);
    EXPECT_EQ(decks, 1);
    // Beside the road nothing sinks into a pit: scenery stands on the road as it runs without them.
    for (const auto& prop : child("Scenery")["children"]) {
        double x = prop["position"][0], y = prop["position"][1];
        EXPECT_GT(y, ground.plainHeightAt(x) - 0.9) << prop["name"];
    }
}

// A deck's whole run-up stays clear, with no pad to push a car over the deck, and a warning sign stands
// before it.
TEST_F(ShapedRoad, NothingStandsOnAShapeAndRampsAndGapsHaveABoostPadOnTheirRunUp) {
    const auto& obstacles = child("Obstacles")["children"];
    for (const auto& item : obstacles) {
        double x = item["position"][0];
        for (const Shaped& shape : ground.shaped()) {
            // A deck is kept clear from the start of its run-up, a ramp or gap only from 1 before
            // it; all are kept clear to 1 past their end.
            const double clearFrom = shape.kind == Shaped::Kind::Deck ? shape.runUp : shape.from - 1.0;
            EXPECT_FALSE(x > clearFrom && x < shape.to + 1.0) << item["name"] << " at " << x;
        }
    }
    for (const Shaped& shape : ground.shaped()) {
        if (shape.kind == Shaped::Kind::Deck) {
            bool sign = false;
            for (const auto& marker : child("Markers")["children"]) {
                double x = marker["position"][0];
                // The sign must stand within the run-up yet more than 30 before the deck, so that
                // a driver meets it in time.
                sign = sign || (marker["components"][0]["sprite"] == "deck_sign" && x > shape.runUp &&
                                x < shape.from - 30.0);
            }
            EXPECT_TRUE(sign) << "no warning before the deck at " << shape.from;
            continue;
        }
        bool pad = false;
        for (const auto& item : obstacles) {
            double x = item["position"][0];
            // For a shape starting at 100 the pad must lie between 75 and 100, and the clear zone
            // checked above narrows that to 99 at most.
            pad = pad || (item["template"] == "BoostPad" && x > shape.from - 25.0 && x < shape.from);
        }
        EXPECT_TRUE(pad) << "no boost pad before the shape at " << shape.from;
    }
}

TEST_F(ShapedRoad, LampsStandInTheirRowAndTheRoadHasTheMapsGrip) {
    std::vector<double> lamps;
    for (const auto& prop : child("Scenery")["children"])
        if (prop["template"] == "StreetLamp") lamps.push_back(prop["position"][0]);
    // Fatal, as front() needs a lamp. A row from 10 to the end of a 1300 level would hold 65
    // lamps; more than 40 means it reaches at least 810, so it does not stop early.
    ASSERT_GT(lamps.size(), 40u);
    EXPECT_DOUBLE_EQ(lamps.front(), 10.0);
    for (size_t i = 1; i < lamps.size(); ++i)
        EXPECT_DOUBLE_EQ(lamps[i] - lamps[i - 1], 20.0);
    // The friction of 0.3 given in the map's ground block must arrive in the level's first ground
    // component.
    EXPECT_DOUBLE_EQ(child("Ground")["components"][0]["friction"].get<double>(), 0.3);
}

}  // namespace
}  // namespace hillrace::levels
