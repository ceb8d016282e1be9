#pragma once
// Module-internal: listens to the Box2D world, filters pairs by the layer matrix, and keeps the
// contacts that began or ended for the physics world to deliver once the world is unlocked. A pair
// of colliders can touch through several Box2D contacts (a box on two edges of a chain, a polygon cut
// into pieces), so enter and exit follow the count of touching contacts per pair.

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace hr {

class Collider2D;
class PhysicsLayers;
class Rigidbody2D;

struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    uint64_t pair = 0;
    Ref<Collider2D> colliderA, colliderB;
    Ref<Rigidbody2D> bodyA, bodyB;  // the Rigidbody2D each collider was part of
    // Collision begin: world velocities of both bodies at the contact before the solver ran, the
    // normal from A towards B, and the contact points.
    Vec2 velocityA, velocityB;
    Vec2 normal;
    int pointCount = 0;
    std::array<Vec2, 2> points{};
    std::array<float, 2> separations{};
};

class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactRecorder(const PhysicsLayers& layers) : layers_(layers) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    bool empty() const { return events_.empty(); }
    std::vector<ContactEvent>& events() { return events_; }

    static Collider2D& colliderOf(b2Fixture* fixture);
    static Rigidbody2D* rigidbodyOf(b2Body* body);
    static uint64_t pairKey(const Collider2D& a, const Collider2D& b);

  private:
    ContactEvent makeEvent(ContactEvent::Kind kind, b2Contact* contact);

    const PhysicsLayers& layers_;
    std::unordered_map<uint64_t, int> touching_;
    std::vector<ContactEvent> events_;
};

}  // namespace hr
