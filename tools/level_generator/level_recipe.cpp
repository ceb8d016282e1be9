/*
 * Turns a parsed recipe document into a MapRecipes, checking it on the way. readMapRecipes walks
 * the root object and hands nested objects to small readers, which wrap them in a Fields: its
 * constructor checks the keys, then its typed getters check each value before returning it. A
 * reader gets its object's JSON pointer from its caller, so an error names the exact place. The
 * first bad value ends the reading, so a half-filled result is never returned. recipeFiles stands
 * apart and only finds the files to read.
 */
#include "tools/level_generator/level_recipe.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace hillrace::levels {

namespace {

// One object of the recipe file: each key it reads must be there, and a key it does not know is an
// error, so a misspelt field never silently falls back to a default.
class Fields {
  public:
    Fields(const hr::DataDocument& document, const hr::Value& value, std::string pointer,
           std::initializer_list<const char*> required, std::initializer_list<const char*> optional = {})
        : document_(document), value_(value), pointer_(std::move(pointer)) {
        // Comes first because the key checks below make sense only for an object.
        if (!value_.is_object()) document_.fail(pointer_, "", "expected an object");
        for (auto it = value_.begin(); it != value_.end(); ++it) {
            auto known = [&](std::initializer_list<const char*> keys) {
                // it.key() is a string, so this compares the text of the names and not their
                // addresses.
                return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
            };
            if (!known(required) && !known(optional)) fail(it.key(), "unknown field");
        }
        for (const char* key : required) {
            // A missing key has no place of its own in the document, so the error points at the
            // object that should hold it.
            if (!value_.contains(key))
                document_.fail(pointer_, key, std::string("the field '") + key + "' is missing");
        }
    }

    bool has(const char* key) const { return value_.contains(key); }
    // The lookup is const and can't add a key, so ask only for a required key or after has() has
    // said yes.
    const hr::Value& at(const char* key) const { return value_[key]; }
    // In the level at "/levels/2", the key "hills" gives "/levels/2/hills".
    std::string pointerOf(const char* key) const { return pointer_ + "/" + key; }

    [[noreturn]] void fail(const std::string& key, const std::string& message) const {
        document_.fail(pointer_ + "/" + key, key, message);
    }

    double number(const char* key) const {
        if (!at(key).is_number()) fail(key, "expected a number");
        return at(key).get<double>();
    }
    double positive(const char* key) const {
        double v = number(key);
        // Written as a negation so that a NaN would be refused along with zero and negative
        // numbers.
        if (!(v > 0)) fail(key, "expected a number above 0");
        return v;
    }
    int count(const char* key, int least = 0) const {
        const hr::Value& v = at(key);
        // The type is tested first, so 2.5 is refused rather than cut to 2. The limits are
        // compared as long long, before narrowing, so 5000000000 is refused and not squeezed into
        // an int.
        if (!v.is_number_integer() || v.get<long long>() < least || v.get<long long>() > 100000)
            fail(key, "expected a whole number from " + std::to_string(least));
        return v.get<int>();
    }
    std::string text(const char* key) const {
        if (!at(key).is_string() || at(key).get<std::string>().empty()) fail(key, "expected a name");
        return at(key).get<std::string>();
    }
    // [low, high] with low <= high.
    std::pair<double, double> range(const char* key) const {
        const hr::Value& v = at(key);
        // The size is tested before the elements are touched, and their types before they are
        // compared. Equal ends pass, so [2, 2] pins the value to 2; negative numbers pass too.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            v[0].get<double>() > v[1].get<double>()) {
            fail(key, "expected [lowest, highest]");
        }
        return {v[0].get<double>(), v[1].get<double>()};
    }

  private:
    const hr::DataDocument& document_;
    const hr::Value& value_;
    std::string pointer_;
};

Wave readWave(const hr::DataDocument& document, const Fields& level, const char* key) {
    Fields wave(document, level.at(key), level.pointerOf(key), {"height", "length"});
    double height = wave.number("height");
    // A height of 0 is accepted and gives a flat wave, while the length must be above 0.
    if (height < 0) wave.fail("height", "expected a number from 0");
    return {height, wave.positive("length")};
}

// {"count": N, KEY: metres}, or no shapes of the kind when the level leaves it out.
Shapes readShapes(const hr::DataDocument& document, const Fields& level, const char* key, const char* size) {
    // The empty Shapes has a count of 0. Once the key is present, both of its fields are needed,
    // and the size must be above 0 even when the count is 0.
    if (!level.has(key)) return {};
    Fields shapes(document, level.at(key), level.pointerOf(key), {"count", size});
    return {shapes.count("count"), shapes.positive(size)};
}

RoadsideRow readRow(const hr::DataDocument& document, const hr::Value& value, const std::string& pointer) {
    Fields fields(document, value, pointer, {"template", "every", "depth"}, {"first"});
    RoadsideRow row;
    row.templateName = fields.text("template");
    row.every = fields.positive("every");
    row.depth = fields.number("depth");
    // Without the field, `first` keeps the 0 it has from RoadsideRow.
    if (fields.has("first")) row.first = fields.number("first");
    return row;
}

SceneryProp readProp(const hr::DataDocument& document, const hr::Value& value, const std::string& pointer) {
    Fields fields(document, value, pointer, {"template", "weight", "depth", "scale"},
                  {"panels", "behindHillside"});
    SceneryProp prop;
    prop.templateName = fields.text("template");
    prop.weight = fields.positive("weight");
    // range() returns the lower number first, so a depth of [4, 9] sets nearest to 4 and farthest
    // to 9.
    std::tie(prop.nearest, prop.farthest) = fields.range("depth");
    std::tie(prop.smallest, prop.largest) = fields.range("scale");
    if (fields.has("panels")) {
        const hr::Value& panels = fields.at("panels");
        // range() would let fractions and zero through, so the pair is checked here: [2, 4] and
        // [3, 3] pass, [0, 3], [4, 2] and [1.5, 2] fail. Without the field both numbers stay 1, a
        // single panel.
        if (!panels.is_array() || panels.size() != 2 || !panels[0].is_number_integer() ||
            !panels[1].is_number_integer() || panels[0].get<int>() < 1 ||
            panels[0].get<int>() > panels[1].get<int>()) {
            fields.fail("panels", "expected [fewest, most] whole numbers from 1");
        }
        prop.fewestPanels = panels[0].get<int>();
        prop.mostPanels = panels[1].get<int>();
    }
    if (fields.has("behindHillside")) {
        if (!fields.at("behindHillside").is_boolean())
            fields.fail("behindHillside", "expected true or false");
        prop.behindHillside = fields.at("behindHillside").get<bool>();
    }
    return prop;
}

LevelRecipe readLevel(const hr::DataDocument& document, const hr::Value& value, const std::string& pointer) {
    Fields fields(document, value, pointer,
                  {"distance", "seed", "hills", "rolls", "bumps", "steepest", "coinRows", "boostPads",
                   "kickers", "woodStacks", "steelBoxes", "parkedCars", "drums", "fruits"},
                  {"jumps", "gaps", "decks"});
    LevelRecipe level;
    level.distance = fields.count("distance", 1);
    const hr::Value& seed = fields.at("seed");
    // count() would cap the seed at 100000, so it is read by hand. The sign must be checked before
    // the cast, which would turn -1 into the largest uint64_t.
    if (!seed.is_number_integer() || seed.get<long long>() < 0)
        fields.fail("seed", "expected a whole number from 0");
    level.seed = static_cast<uint64_t>(seed.get<long long>());
    level.hills = readWave(document, fields, "hills");
    level.rolls = readWave(document, fields, "rolls");
    level.bumps = readWave(document, fields, "bumps");
    level.steepest = fields.positive("steepest");
    // At least one coin row is required; the counts below may be 0.
    level.coinRows = fields.count("coinRows", 1);
    level.boostPads = fields.count("boostPads");
    level.kickers = fields.count("kickers");
    level.woodStacks = fields.count("woodStacks");
    level.steelBoxes = fields.count("steelBoxes");
    level.parkedCars = fields.count("parkedCars");
    level.drums = fields.count("drums");
    level.fruits = fields.count("fruits");
    // The last argument is the key that holds the size, so gaps are given by "width" and the other
    // two by "height".
    level.jumps = readShapes(document, fields, "jumps", "height");
    level.gaps = readShapes(document, fields, "gaps", "width");
    level.decks = readShapes(document, fields, "decks", "height");
    return level;
}

}  // namespace

MapRecipes readMapRecipes(const hr::DataDocument& document) {
    // The root's pointer is the empty string, so its fields come out as "/map" or "/levels".
    Fields fields(document, document.root(), "", {"map", "ground", "hillside", "scenery", "levels"},
                  {"rows"});
    MapRecipes recipes;
    recipes.map = fields.text("map");
    Fields ground(document, fields.at("ground"), "/ground", {"fillSprite", "topSprite"}, {"friction"});
    recipes.fillSprite = ground.text("fillSprite");
    recipes.topSprite = ground.text("topSprite");
    // Left out, the friction stays at the default set in MapRecipes.
    if (ground.has("friction")) recipes.friction = ground.positive("friction");
    Fields hillside(document, fields.at("hillside"), "/hillside", {"fillColor", "topColor"});
    recipes.hillsideFillColor = hillside.text("fillColor");
    recipes.hillsideTopColor = hillside.text("topColor");
    // Both lists are checked before either is read. Unlike them, "rows" may be missing or empty.
    for (const char* key : {"scenery", "levels"}) {
        if (!fields.at(key).is_array() || fields.at(key).empty())
            fields.fail(key, "expected a list that is not empty");
    }
    const hr::Value& scenery = fields.at("scenery");
    for (size_t i = 0; i < scenery.size(); ++i)
        recipes.scenery.push_back(readProp(document, scenery[i], "/scenery/" + std::to_string(i)));
    if (fields.has("rows")) {
        const hr::Value& rows = fields.at("rows");
        if (!rows.is_array()) fields.fail("rows", "expected a list");
        for (size_t i = 0; i < rows.size(); ++i)
            recipes.rows.push_back(readRow(document, rows[i], "/rows/" + std::to_string(i)));
    }
    const hr::Value& levels = fields.at("levels");
    // The file's order is kept, and it decides the names: the entry at "/levels/0" becomes the
    // level whose name ends in "_Level1".
    for (size_t i = 0; i < levels.size(); ++i)
        recipes.levels.push_back(readLevel(document, levels[i], "/levels/" + std::to_string(i)));
    return recipes;
}

std::vector<std::filesystem::path> recipeFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // Subfolders are not searched, and a folder that can't be opened throws
    // std::filesystem::filesystem_error. The extension must match exactly, so ".JSON" is passed
    // over.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // The directory iterator promises no order, so sorting keeps the sequence the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace hillrace::levels
