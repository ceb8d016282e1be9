#pragma once
// A copy of the local transforms along an object's parent chain. Comparing it with the live chain
// tells, without any trigonometry, whether something has moved, turned or scaled the object since the
// copy was taken — how the physics notices a teleport or a static collider that was moved.

#include <cstdint>
#include <vector>

namespace hr {

class GameObject;

class TransformStamp {
  public:
    // `placedByPhysics`: an object of the chain whose own position and turn about z are left out,
    // because the physics writes them itself every step (the object of the body a collider is on).
    void capture(const GameObject& object, const GameObject* placedByPhysics = nullptr);
    bool matches(const GameObject& object, const GameObject* placedByPhysics = nullptr) const;
    void clear() {
        values_.clear();
        changes_.clear();
    }

  private:
    bool unchanged(const GameObject& object, const GameObject* placedByPhysics) const;

    const GameObject* placedByPhysics_ = nullptr;

    std::vector<float> values_;
    // The change count of each object of the chain when the values were last found equal: while they
    // all stand, nothing of the chain moved and the values need no reading.
    mutable std::vector<uint32_t> changes_;
};

}  // namespace hr
