#pragma once
// The 2D physics of the running game: one Box2D world with gravity (0, -9.81) stepped at the engine's
// fixed 1/60 s, the bodies, colliders and wheel joints of the active objects, ray casts and the
// contact events.
//
// Each step: bodies whose objects were moved from outside are teleported, pending forces are applied,
// the world steps, the bodies' poses are written back to their objects, and then the contact events
// of the step are delivered. Box2D reports contacts while it is locked in the middle of a step, so
// they are only recorded then; every hook (and so every change a hook makes) runs after the step.
//
// Contact events go to the components of both colliders' objects, and also to the object of the
// Rigidbody2D a collider is part of when the collider sits on a child of it:
//  - onTriggerEnter / onTriggerExit once per pair of colliders when either is a trigger and they
//    start or stop overlapping. A collider that leaves the world while overlapping (disabled, its
//    object deactivated or destroyed) gives the exit at once; the components of objects being
//    destroyed receive nothing, but the other side hears of the exit.
//  - onCollisionEnter once per pair of solid colliders when they start touching, with the impact
//    velocity measured before the solver resolved it.
//  No pair involving a collider whose object is being destroyed begins.
//
// A body asleep far along the level from every awake body is out of Box2D's world until an awake body
// comes near or something moves it; it stays where it lies meanwhile, rays do not meet it, and a
// trigger it overlapped hears it leave and, when it comes back, enter again.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody_2d.h"

namespace hr {

class WheelJoint2D;
struct ContactEvent;

struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;  // empty for a static collider
};

class PhysicsWorld final : public Subsystem {
  public:
    static constexpr float kGravity = -9.81f;
    // Enough for a heavy body on light wheels with soft springs to settle without jitter.
    static constexpr int kVelocityIterations = 10;
    static constexpr int kPositionIterations = 4;

    // Reads the layers and the collision matrix from the settings; throws DataError when the
    // "physics" section is malformed.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void physicsStep(float step) override;

    const PhysicsLayers& layers() const;

    // The nearest solid collider along a ray from `origin` (direction need not be unit length) up to
    // `distance`, on a layer of `layerMask`, skipping triggers and the colliders of `ignoreBody`.
    // Shapes the ray starts inside are not hit. It sees the world as the last step left it, plus
    // whatever was enabled since.
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                        const Rigidbody2D* ignoreBody = nullptr);
    // With the default mask (every layer but "Ignore Raycast").
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance,
                                        const Rigidbody2D* ignoreBody = nullptr);

    // Puts what was enabled since the last step into the world now.
    void flush();

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class WheelJoint2D;

    struct Impl;

    // Called from the components' hooks.
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addJoint(WheelJoint2D& joint);
    void removeJoint(WheelJoint2D& joint);
    // A collider's fields or the objects it stands on changed: looked at before the next step.
    void colliderChanged(Collider2D& collider);

    // Where a collider belongs: the nearest Rigidbody2D not being destroyed (nullptr: static).
    static Rigidbody2D* hostOf(const Collider2D& collider);
    void place(Collider2D& collider);
    // A static body for a static collider's shapes, with room for more.
    size_t staticHostWithRoom();
    void takeOut(Collider2D& collider);
    void takeOutBody(Rigidbody2D& body);
    // What is being destroyed leaves the world before the next step.
    void takeOutDestroyed();
    // Closes the gaps removals left in the lists, keeping their order.
    void compactLists();
    void buildJoints();
    void prepareStep(float step);
    void finishStep();
    // Whether a sleeping body leaves Box2D's world for now, and whether one out of it comes back.
    bool shelvable(const Rigidbody2D& body) const;
    void shelve(Rigidbody2D& body);
    bool returnsToTheWorld(const Rigidbody2D& body) const;
    // Delivers the recorded events unless a step or a rebuild is under way (then it happens after).
    void deliverEvents();
    void deliver(const ContactEvent& event);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hr
