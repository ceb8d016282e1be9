#pragma once
// What a component learns when one of its colliders starts touching another: passed to
// onCollisionEnter of both sides, each seeing itself as `otherCollider`. The pointers are valid during
// the call only.

#include <array>

#include "platform/engine/math.h"

namespace hr {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;            // world
    Vec2 normal;           // out of the other collider, towards this one
    float separation = 0;  // negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // this side's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body; nullptr for a static collider
    Rigidbody2D* otherRigidbody = nullptr;  // this side's body
    // The other's velocity minus this one's at the contact, as it was before the impact was resolved:
    // its length is the impact speed.
    Vec2 relativeVelocity;
    // Out of the other collider, towards this one.
    Vec2 normal;
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    // The other collider's object.
    GameObject& gameObject() const;
};

}  // namespace hr
