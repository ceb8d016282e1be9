/*
 * Builds the layer tables once, in the constructor, and answers lookups by name from then on. A
 * layer's number is its position in names_, and that number picks both its row in collisions_ and
 * its bit in a mask. The names have to be read before the settings, because the listed pairs are
 * resolved through index().
 */
#include "platform/physics/physics_layers.h"

#include <fmt/format.h>

#include "platform/engine/data_file.h"
#include "platform/engine/engine.h"

namespace hr {

namespace {

// Reports a bad settings value with its line, read again from the file only when there is an error.
[[noreturn]] void failSettings(const Engine& engine, const std::string& pointer, const std::string& message) {
    std::filesystem::path file = engine.options().assets / "settings.json";
    if (!engine.options().assets.empty()) DataDocument::load(file).fail(pointer, "physics", message);
    throw DataError("settings", 0, "physics", message);
}

}  // namespace

PhysicsLayers::PhysicsLayers(const Engine& engine) {
    for (int i = 0;; ++i) {
        std::string name = engine.layerName(i);
        if (name.empty()) break;
        // Tested only once a name was found, so exactly 32 layers pass and a 33rd fails.
        if (i == kMaxLayers)
            failSettings(engine, "/layers", "at most 32 layers can take part in the physics");
        names_.push_back(std::move(name));
    }
    collisions_.fill(kEveryLayer);
    int ignoreRaycast = index("Ignore Raycast");
    // The test for -1 matters: bit() clamps a bad index to 0 and would hide the first layer from
    // ray casts.
    if (ignoreRaycast >= 0) defaultRaycastMask_ &= ~bit(ignoreRaycast);

    const Value& settings = engine.settings();
    if (!settings.is_object() || !settings.contains("physics")) return;
    const Value& section = settings["physics"];
    if (!section.is_object()) failSettings(engine, "/physics", "expected an object");
    for (auto it = section.begin(); it != section.end(); ++it) {
        // A misspelt key stops here instead of quietly leaving every pair colliding.
        if (it.key() != "ignoreCollisions")
            failSettings(engine, "/physics", "unknown key \"" + it.key() + "\"");
    }
    if (!section.contains("ignoreCollisions")) return;
    const Value& pairs = section["ignoreCollisions"];
    if (!pairs.is_array())
        failSettings(engine, "/physics/ignoreCollisions", "expected a list of layer pairs");
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::string pointer = "/physics/ignoreCollisions/" + std::to_string(i);
        const Value& pair = pairs[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            failSettings(engine, pointer, "expected a pair of layer names, [\"A\", \"B\"]");
        }
        int a = index(pair[0].get<std::string>());
        int b = index(pair[1].get<std::string>());
        for (int side = 0; side < 2; ++side) {
            if ((side == 0 ? a : b) < 0) {
                // The pointer names the exact entry: the second name of the third pair is
                // /physics/ignoreCollisions/2/1.
                failSettings(engine, fmt::format("{}/{}", pointer, side),
                             fmt::format("\"{}\" is not in the layer list", pair[side].get<std::string>()));
            }
        }
        // Both rows are cleared so that collide() gives the same answer in either order: for
        // layers 2 and 5, row 2 loses bit 5 and row 5 loses bit 2. A layer paired with itself
        // loses one bit.
        collisions_[static_cast<size_t>(a)] &= ~bit(b);
        collisions_[static_cast<size_t>(b)] &= ~bit(a);
    }
}

int PhysicsLayers::index(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

uint32_t PhysicsLayers::maskOf(std::string_view name) const {
    int layer = index(name);
    // Thrown before bit() could turn the -1 into layer 0.
    if (layer < 0) throw ValueError(fmt::format("\"{}\" is not a layer", name));
    return bit(layer);
}

uint32_t PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
    // An empty list leaves 0, a mask that matches no layer.
    uint32_t result = 0;
    for (std::string_view name : names)
        result |= maskOf(name);
    return result;
}

uint32_t PhysicsLayers::mask(const std::vector<std::string>& names) const {
    uint32_t result = 0;
    for (const std::string& name : names)
        result |= maskOf(name);
    return result;
}

}  // namespace hr
