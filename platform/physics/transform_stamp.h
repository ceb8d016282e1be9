#pragma once
// A copy of the local transforms along an object's parent chain. Comparing it with the live chain
// tells, without any trigonometry, whether something has moved, turned or scaled the object since the
// copy was taken — how the physics notices a teleport or a static collider that was moved.

#include <vector>

namespace hr {

class GameObject;

class TransformStamp {
  public:
    // `placedByPhysics`: an object of the chain whose own position and turn about z are left out,
    // because the physics writes them itself every step (the object of the body a collider is on).
    void capture(const GameObject& object, const GameObject* placedByPhysics = nullptr);
    bool matches(const GameObject& object, const GameObject* placedByPhysics = nullptr) const;
    void clear() { values_.clear(); }

  private:
    std::vector<float> values_;
};

}  // namespace hr
