#pragma once
// A body in the 2D physics world. The colliders on its object and below it (up to the next
// Rigidbody2D) make its shape and, with useAutoMass, its mass. After every step the body's position
// and rotation are written to its object; moving or turning the object from outside (the console, a
// spawn) teleports the body there before the next step, keeping its velocity.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/enum_codec.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/physics/transform_stamp.h"

class b2Body;
class b2World;

namespace hr {

class Collider2D;

enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
    static constexpr std::string_view what = "a body type";
    static constexpr EnumName<BodyType> names[] = {
        {BodyType::Dynamic, "dynamic"}, {BodyType::Kinematic, "kinematic"}, {BodyType::Static, "static"}};
};

// The argument of addForceAtPosition from data and the console: {"force": {...}, "position": {...}}.
struct ForceAtPosition {
    Vec2 force;
    Vec2 position;  // world
};

template <>
struct FieldCodec<ForceAtPosition> {
    static Value toValue(const ForceAtPosition& value);
    static void fromValue(ForceAtPosition& out, const Value& v, const Resolver& resolver);
};

class Rigidbody2D final : public Component, public ObjectWatcher {
    HR_COMPONENT(Rigidbody2D)
  public:
    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    // The mass in use: the colliders' area times their density with useAutoMass, else the set mass.
    float mass() const;
    void setMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool use);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void setSleepingAllowed(bool allowed);
    // Local to the object. Setting it moves the body's centre of mass there (the colliders' centroid
    // otherwise).
    Vec2 centerOfMass() const;
    void setCenterOfMass(Vec2 local);
    Vec2 worldCenterOfMass() const;
    // Rotational inertia about the centre of mass.
    float inertia() const;

    // World velocity of the centre of mass, metres per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Where the body is in the world (its object's origin) and its turn, degrees.
    Vec2 position() const;
    float rotation() const;
    // The body's up direction in the world.
    Vec2 up() const;
    bool awake() const;
    // Whether the body is in the physics world now (enabled, on an active object).
    bool inWorld() const { return body_ != nullptr; }

    // A force (newtons) or a torque (newton metres) for the next physics step; what is added before
    // a step accumulates and acts during it.
    void addForce(Vec2 force);
    void addTorque(float torque);
    // A force at a world point: pushes and turns.
    void addForceAtPosition(Vec2 force, Vec2 position);
    void addForceAtPosition(ForceAtPosition force) { addForceAtPosition(force.force, force.position); }
    // An impulse (newton seconds) changes the velocity at once.
    void addImpulse(Vec2 impulse);
    // Moves the body to a world position during the next step, sweeping through what lies between
    // (a static body is placed there at once); its own velocity resumes after that step.
    void movePosition(Vec2 position);
    void wakeUp();

    static void describe(TypeBuilder<Rigidbody2D>& type);

    // Its object or one above it was moved from outside: looked at before the next step.
    void objectChanged(GameObject& object) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void createBody(b2World& world);
    // Keeps the velocity for a later return to the world.
    void destroyBody(b2World& world);
    // Mass, centre and inertia from the colliders and the settings.
    void applyMass();
    // Before a step: a teleport from outside, forces, a requested move. The move's velocity is
    // undone by finishStep.
    void prepareStep(float step);
    // False when the step threw the body out of the world or made its motion no number; it is then
    // back where it stood, at rest, and must be built anew (its joints and contacts carry the fault).
    bool finishStep();
    // Whether something from outside asks it to move at the next step: a move of its object, a force,
    // a requested move, or a wake-up.
    bool movesNextStep() const;
    void writeTransform();
    void watchChain();
    void unwatchChain();
    // Builds the body on demand for callers that need it in the world at once.
    b2Body* liveBody() const;

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
    bool sleepingAllowed_ = true;
    bool customCenter_ = false;
    Vec2 centerOfMass_;
    // Kept while out of the world.
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;

    // Bookkeeping of the physics world.
    bool registered_ = false;
    // Its place in the world's list of bodies, which keeps the order they came in.
    size_t slot_ = 0;
    // The colliders whose shapes are on it now.
    std::vector<Collider2D*> attached_;
    b2Body* body_ = nullptr;
    Vec2 pendingForce_;
    float pendingTorque_ = 0.0f;
    std::optional<Vec2> moveTarget_;
    std::optional<Vec2> velocityBeforeMove_;
    TransformStamp stamp_;
    ChainWatch watched_;
    // Something moved its object or one above it since the last step; its own writes do not count.
    bool movedFromOutside_ = true;
    bool writing_ = false;
    // Asleep when its pose was last written to its object.
    bool writtenAsleep_ = false;
    // Taken out of Box2D's world while it sleeps far from anything awake (see PhysicsWorld).
    bool shelved_ = false;
};

}  // namespace hr
