#pragma once
// Physics layers: the project's layer names and which pairs of layers never collide. The pairs come
// from the "physics" section of assets/settings.json:
//     "physics": {"ignoreCollisions": [["Debris", "Debris"], ["Debris", "Player"]]}
// Every pair that is not listed collides.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Engine;

class PhysicsLayers {
  public:
    static constexpr int kMaxLayers = 32;
    static constexpr uint32_t kEveryLayer = 0xffffffffu;

    // Throws DataError naming the settings file, line and field for an unknown layer name or a
    // malformed section.
    explicit PhysicsLayers(const Engine& engine);

    int count() const { return static_cast<int>(names_.size()); }
    // -1 for a name that is not a layer.
    int index(std::string_view name) const;
    bool collide(int layerA, int layerB) const {
        return (collisions_[static_cast<size_t>(clamp(layerA))] >> clamp(layerB)) & 1u;
    }
    // The mask of the named layers; throws ValueError for a name that is not a layer.
    uint32_t mask(std::initializer_list<std::string_view> names) const;
    uint32_t mask(const std::vector<std::string>& names) const;
    // What ray casts hit unless told otherwise: every layer but "Ignore Raycast".
    uint32_t defaultRaycastMask() const { return defaultRaycastMask_; }
    static uint32_t bit(int layer) { return 1u << clamp(layer); }

  private:
    // Objects carry plain layer indices; one outside the table counts as the first layer.
    static int clamp(int layer) { return layer >= 0 && layer < kMaxLayers ? layer : 0; }
    uint32_t maskOf(std::string_view name) const;

    std::vector<std::string> names_;
    std::array<uint32_t, kMaxLayers> collisions_{};  // bit b of row a: layers a and b collide
    uint32_t defaultRaycastMask_ = kEveryLayer;
};

}  // namespace hr
