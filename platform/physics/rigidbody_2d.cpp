/*
 * Ties a component of a game object to a Box2D body that exists only while the physics world holds
 * it. Settings are kept in fields and copied to the body when there is one, so createBody() can
 * start from them and destroyBody() can save the velocities back. Forces and move targets pile up
 * between steps; prepareStep() hands them to the body, finishStep() checks what the step made of
 * it, and writeTransform() copies the pose to the object. A flag and a pose stamp keep those own
 * writes from being taken for moves from outside. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"

namespace hr {

namespace {

b2Vec2 toBox2d(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromBox2d(const b2Vec2& v) {
    return {v.x, v.y};
}
bool finite(Vec2 v) {
    return PhysicsLimits::finite(v);
}

// The dynamic case leaves the switch instead of returning, so a value outside the enum also ends
// as a dynamic body.
b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Keeps a set mass above zero, because Box2D's SetMassData() replaces a mass of zero or less with
// 1 kg.
constexpr float kSmallestMass = 1e-4f;

}  // namespace

Value FieldCodec<ForceAtPosition>::toValue(const ForceAtPosition& value) {
    Value out = Value::object();
    out["force"] = FieldCodec<Vec2>::toValue(value.force);
    out["position"] = FieldCodec<Vec2>::toValue(value.position);
    return out;
}

// Both keys are checked before anything is written to out; further keys in the object are ignored.
void FieldCodec<ForceAtPosition>::fromValue(ForceAtPosition& out, const Value& v, const Resolver& resolver) {
    if (!v.is_object() || !v.contains("force") || !v.contains("position")) {
        throw ValueError("expected {\"force\": {\"x\":..,\"y\":..}, \"position\": {\"x\":..,\"y\":..}}");
    }
    FieldCodec<Vec2>::fromValue(out.force, v["force"], resolver);
    FieldCodec<Vec2>::fromValue(out.position, v["position"], resolver);
}

// Writes go through the setters, so a change made by property name is limited and reaches the live
// body just as one from code does. addForceAtPosition needs the cast because it is overloaded, and
// the form taking one struct is the one that fits a single value.
void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& type) {
    type.property(
            "bodyType", [](const Rigidbody2D& r) { return r.bodyType(); },
            [](Rigidbody2D& r, BodyType v) { r.setBodyType(v); })
        .property(
            "mass", [](const Rigidbody2D& r) { return r.mass(); },
            [](Rigidbody2D& r, float v) { r.setMass(v); })
        .property(
            "useAutoMass", [](const Rigidbody2D& r) { return r.useAutoMass(); },
            [](Rigidbody2D& r, bool v) { r.setUseAutoMass(v); })
        .property(
            "gravityScale", [](const Rigidbody2D& r) { return r.gravityScale(); },
            [](Rigidbody2D& r, float v) { r.setGravityScale(v); })
        .property(
            "linearDrag", [](const Rigidbody2D& r) { return r.linearDrag(); },
            [](Rigidbody2D& r, float v) { r.setLinearDrag(v); })
        .property(
            "angularDrag", [](const Rigidbody2D& r) { return r.angularDrag(); },
            [](Rigidbody2D& r, float v) { r.setAngularDrag(v); })
        .property(
            "centerOfMass", [](const Rigidbody2D& r) { return r.centerOfMass(); },
            [](Rigidbody2D& r, Vec2 v) { r.setCenterOfMass(v); })
        .property(
            "velocity", [](const Rigidbody2D& r) { return r.velocity(); },
            [](Rigidbody2D& r, Vec2 v) { r.setVelocity(v); })
        .property(
            "velocityX", [](const Rigidbody2D& r) { return r.velocity().x; },
            [](Rigidbody2D& r, float v) {
                // Reading the current velocity first keeps the other axis: setting 5 on a body
                // moving at (2, -3) gives (5, -3).
                r.setVelocity({v, r.velocity().y});
            })
        .property(
            "velocityY", [](const Rigidbody2D& r) { return r.velocity().y; },
            [](Rigidbody2D& r, float v) {
                r.setVelocity({r.velocity().x, v});
            })
        .property(
            "angularVelocity", [](const Rigidbody2D& r) { return r.angularVelocity(); },
            [](Rigidbody2D& r, float v) { r.setAngularVelocity(v); })
        .property(
            "fixedRotation", [](const Rigidbody2D& r) { return r.fixedRotation(); },
            [](Rigidbody2D& r, bool v) { r.setFixedRotation(v); })
        .property(
            "sleepingAllowed", [](const Rigidbody2D& r) { return r.sleepingAllowed(); },
            [](Rigidbody2D& r, bool v) { r.setSleepingAllowed(v); })
        .readOnly("worldCenterOfMass", [](const Rigidbody2D& r) { return r.worldCenterOfMass(); })
        .readOnly("inertia", [](const Rigidbody2D& r) { return r.inertia(); })
        .readOnly("position", [](const Rigidbody2D& r) { return r.position(); })
        .readOnly("rotation", [](const Rigidbody2D& r) { return r.rotation(); })
        .readOnly("up", [](const Rigidbody2D& r) { return r.up(); })
        .readOnly("awake", [](const Rigidbody2D& r) { return r.awake(); })
        .readOnly("inWorld", [](const Rigidbody2D& r) { return r.inWorld(); })
        .HR_OPERATION(addForce)
        .HR_OPERATION(addTorque)
        .operation("addForceAtPosition",
                   static_cast<void (Rigidbody2D::*)(ForceAtPosition)>(&Rigidbody2D::addForceAtPosition))
        .HR_OPERATION(addImpulse)
        .HR_OPERATION(movePosition)
        .HR_OPERATION(wakeUp);
}

void Rigidbody2D::onEnable() {
    if (auto* world = engine().subsystem<PhysicsWorld>()) world->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (auto* world = engine().subsystem<PhysicsWorld>()) world->removeBody(*this);
}

// A body enabled since the last step is registered but not yet built, so asking for it flushes the
// world and may create it in the middle of a const getter. The result can still be null, for
// instance when the component is not registered, and callers then fall back on the stored fields.
b2Body* Rigidbody2D::liveBody() const {
    if (!body_ && registered_) {
        if (auto* world = engine().subsystem<PhysicsWorld>()) world->flush();
    }
    return body_;
}

// ---- settings ----

void Rigidbody2D::setBodyType(BodyType type) {
    bodyType_ = type;
    if (!body_) return;
    // Box2D ends the body's contacts here; their exits go out now, while both sides still exist.
    body_->SetType(toBox2d(type));
    // SetType() recomputes the mass from the fixtures' densities alone, so a set mass or centre
    // has to be put back.
    applyMass();
    if (auto* world = engine().subsystem<PhysicsWorld>()) world->deliverEvents();
}

// Box2D reports zero mass for static and kinematic bodies, so those answer with the set value. A
// dynamic body answers with what is in force, which under useAutoMass is the mass of its shapes.
float Rigidbody2D::mass() const {
    b2Body* body = liveBody();
    return body && body->GetType() == b2_dynamicBody ? body->GetMass() : mass_;
}

// NaN is turned away because clamp would let it through. Infinity passes that test and ends at
// kMaxMass, while zero and negative values end at kSmallestMass.
void Rigidbody2D::setMass(float mass) {
    if (std::isnan(mass)) return;
    mass_ = std::clamp(mass, kSmallestMass, PhysicsLimits::kMaxMass);
    applyMass();
}

void Rigidbody2D::setUseAutoMass(bool use) {
    useAutoMass_ = use;
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    if (std::isnan(scale)) return;
    gravityScale_ = std::clamp(scale, -PhysicsLimits::kMaxGravityScale, PhysicsLimits::kMaxGravityScale);
    if (body_) body_->SetGravityScale(gravityScale_);
}

// Here infinity is refused too, since there is no upper limit to bring it down to; a negative drag
// becomes 0.
void Rigidbody2D::setLinearDrag(float drag) {
    if (!std::isfinite(drag)) return;
    linearDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!std::isfinite(drag)) return;
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    // Changing this flag makes Box2D rebuild the mass data from densities, which is why
    // applyMass() follows.
    body_->SetFixedRotation(fixed);
    applyMass();
}

void Rigidbody2D::setSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

Vec2 Rigidbody2D::centerOfMass() const {
    b2Body* body = liveBody();
    if (body && body->GetType() == b2_dynamicBody) return fromBox2d(body->GetLocalCenter());
    return customCenter_ ? centerOfMass_ : Vec2{};
}

// From here on the given centre, in the body's own space, replaces the one worked out from the
// shapes. A point out of reach is ignored and leaves the previous choice standing.
void Rigidbody2D::setCenterOfMass(Vec2 local) {
    if (!PhysicsLimits::withinReach(local)) return;
    customCenter_ = true;
    centerOfMass_ = local;
    applyMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    b2Body* body = liveBody();
    if (body) return fromBox2d(body->GetWorldCenter());
    return position() + centerOfMass().rotated(rotation());
}

// Box2D gives the inertia about the body's origin; taking off mass times squared centre distance
// gives it about the centre of mass. With 25 about the origin, mass 10 and centre (1, 0), the
// result is 15.
float Rigidbody2D::inertia() const {
    b2Body* body = liveBody();
    if (!body) return 0.0f;
    return body->GetInertia() - body->GetMass() * b2Dot(body->GetLocalCenter(), body->GetLocalCenter());
}

// Has to run again whenever fixtures, density, type or fixed rotation change, since Box2D then
// falls back on its own density-based mass. Without a body, or with one that is not dynamic, it
// does nothing and the fields wait.
void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D's own mass data only knows densities; ours also knows a set mass and centre. The shapes
    // still give the spread of the mass, so the inertia scales with the mass.
    float shapeMass = 0.0f, shapeInertia = 0.0f;
    b2Vec2 weighted(0, 0);
    for (b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->GetDensity() <= 0.0f) continue;
        b2MassData piece;
        fixture->GetMassData(&piece);
        // Each piece's inertia is about the body's origin, not its own centre, so the pieces can
        // simply be added up.
        shapeMass += piece.mass;
        weighted += piece.mass * piece.center;
        shapeInertia += piece.I;
    }
    b2Vec2 shapeCenter(0, 0);
    if (shapeMass > 0.0f) {
        shapeCenter = (1.0f / shapeMass) * weighted;
        // Moves the summed inertia from the origin to the shapes' common centre. The floor at zero
        // catches a difference that rounding made negative.
        shapeInertia = std::max(0.0f, shapeInertia - shapeMass * b2Dot(shapeCenter, shapeCenter));
    }
    b2MassData data;
    // A body with no dense shapes has only the set mass to go by.
    data.mass = useAutoMass_ && shapeMass > 0.0f ? shapeMass : mass_;
    data.center = customCenter_ ? toBox2d(centerOfMass_) : shapeCenter;
    // Shapes of mass 2 with inertia 3 about their centre, under a set mass of 10, give 3 * (10 /
    // 2) = 15. With the centre at (1, 0) the next line makes that 15 + 10 * 1 = 25, because
    // SetMassData() expects it about the origin.
    float inertia = shapeMass > 0.0f ? shapeInertia * (data.mass / shapeMass) : 0.0f;
    data.I = inertia > 0.0f ? inertia + data.mass * b2Dot(data.center, data.center) : 0.0f;
    // Box2D subtracts the centre's share again and asserts on what is left; far from the origin a
    // tiny inertia can round away, and then the body simply does not turn.
    if (data.I > 0.0f && data.I - data.mass * b2Dot(data.center, data.center) <= 0.0f) data.I = 0.0f;
    body_->SetMassData(&data);
}

// ---- motion ----

Vec2 Rigidbody2D::velocity() const {
    b2Body* body = liveBody();
    return body ? fromBox2d(body->GetLinearVelocity()) : velocity_;
}

// With a body the change takes effect at once; without one it waits in velocity_ for createBody().
// A value that is not finite is ignored, and one that is too fast is brought down to kMaxSpeed.
void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (!finite(velocity)) return;
    velocity = PhysicsLimits::atMost(velocity, PhysicsLimits::kMaxSpeed);
    if (b2Body* body = liveBody()) {
        body->SetLinearVelocity(toBox2d(velocity));
    } else {
        velocity_ = velocity;
    }
}

float Rigidbody2D::angularVelocity() const {
    b2Body* body = liveBody();
    return body ? body->GetAngularVelocity() * kRadiansToDegrees : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    // The limit is applied in degrees per second, before the conversion, so it is the same number
    // whether or not a body exists.
    degreesPerSecond = std::clamp(degreesPerSecond, -PhysicsLimits::kMaxSpeed, PhysicsLimits::kMaxSpeed);
    if (b2Body* body = liveBody()) {
        body->SetAngularVelocity(degreesPerSecond * kDegreesToRadians);
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

Vec2 Rigidbody2D::position() const {
    b2Body* body = liveBody();
    return body ? fromBox2d(body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    b2Body* body = liveBody();
    return body ? body->GetAngle() * kRadiansToDegrees : transform().rotation();
}

Vec2 Rigidbody2D::up() const {
    b2Body* body = liveBody();
    return body ? fromBox2d(body->GetWorldVector(b2Vec2(0, 1))) : transform().up();
}

bool Rigidbody2D::awake() const {
    b2Body* body = liveBody();
    return body && body->IsAwake();
}

// Only adds to a sum that prepareStep() applies once and clears, so a lasting push must be added
// before every step. Calls while the component is not registered are dropped.
void Rigidbody2D::addForce(Vec2 force) {
    if (registered_ && finite(force)) pendingForce_ += force;
}

void Rigidbody2D::addTorque(float torque) {
    if (registered_ && std::isfinite(torque)) pendingTorque_ += torque;
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 position) {
    if (!registered_ || !finite(force) || !finite(position)) return;
    pendingForce_ += force;
    // The lever arm runs from the centre of mass as it is at this call, not as it will be at the
    // step. A force of 10 straight up, 2 m to the right of the centre, adds a torque of 20.
    pendingTorque_ += (position - worldCenterOfMass()).cross(force);
}

// Unlike a force this is not queued: the velocity changes during the call, by impulse over mass,
// so 10 on a 2 kg body adds 5 m/s. Without a body the impulse is lost.
void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (!finite(impulse)) return;
    if (b2Body* body = liveBody()) {
        body->ApplyLinearImpulseToCenter(toBox2d(PhysicsLimits::atMost(impulse, PhysicsLimits::kMaxForce)),
                                         true);
    }
}

void Rigidbody2D::movePosition(Vec2 position) {
    if (!registered_ || !PhysicsLimits::withinReach(position)) return;
    b2Body* body = liveBody();
    // A static body is not moved by velocity, so it is set down at once and its object follows.
    // The fresh stamp makes the new pose the known one, so prepareStep() does not see a move from
    // outside.
    if (body && body->GetType() == b2_staticBody) {
        body->SetTransform(toBox2d(position), body->GetAngle());
        writeTransform();
        stamp_.capture(gameObject());
        return;
    }
    // Only the last target before a step counts, as each call replaces the one before.
    moveTarget_ = position;
}

void Rigidbody2D::wakeUp() {
    if (b2Body* body = liveBody()) body->SetAwake(true);
}

// ---- the world's side ----

void Rigidbody2D::createBody(b2World& world) {
    b2BodyDef definition;
    definition.type = toBox2d(bodyType_);
    Vec2 where = transform().position().xy();
    float degrees = transform().rotation();
    if (PhysicsLimits::withinReach(where) && std::isfinite(degrees)) {
        definition.position = toBox2d(where);
        definition.angle = degrees * kDegreesToRadians;
    } else {
        engine().log().error(
            "Rigidbody2D on {} stands outside the physics world (beyond {} m, or not a "
            "number); placed at the origin",
            gameObject().path(), PhysicsLimits::kReach);
    }
    definition.linearVelocity = toBox2d(velocity_);
    definition.angularVelocity = angularVelocity_ * kDegreesToRadians;
    definition.linearDamping = linearDrag_;
    definition.angularDamping = angularDrag_;
    definition.gravityScale = gravityScale_;
    definition.fixedRotation = fixedRotation_;
    definition.allowSleep = sleepingAllowed_;
    // Leads from the Box2D body back to this component, so the component must stay at its address
    // for as long as the body exists.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.CreateBody(&definition);
    writtenAsleep_ = false;
    shelved_ = false;
    stamp_.capture(gameObject());
    watchChain();
    // Cleared last, because the pose just read already includes whatever moved the object before.
    movedFromOutside_ = false;
}

// Called for changes to the watched objects. It only raises a flag, and prepareStep() later
// compares poses to find out whether the body really has to move.
void Rigidbody2D::objectChanged(GameObject&) {
    if (!writing_) movedFromOutside_ = true;
}

void Rigidbody2D::watchChain() {
    watched_.watch(*this, gameObject());
}

void Rigidbody2D::unwatchChain() {
    watched_.stop(*this);
}

// Needs a live body. The velocities are read before the body goes, so a later createBody() carries
// on with them, while forces and a move target still waiting are dropped.
void Rigidbody2D::destroyBody(b2World& world) {
    velocity_ = fromBox2d(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRadiansToDegrees;
    world.DestroyBody(body_);
    body_ = nullptr;
    shelved_ = false;
    pendingForce_ = {};
    pendingTorque_ = 0.0f;
    moveTarget_.reset();
    velocityBeforeMove_.reset();
    stamp_.clear();
    unwatchChain();
}

void Rigidbody2D::prepareStep(float step) {
    // The flag spares the comparison for objects nobody touched; the stamp then filters out
    // changes that left the pose as it was.
    if (movedFromOutside_ && !stamp_.matches(gameObject())) {
        Vec2 where = transform().position().xy();
        float degrees = transform().rotation();
        if (PhysicsLimits::withinReach(where) && std::isfinite(degrees)) {
            body_->SetTransform(toBox2d(where), degrees * kDegreesToRadians);
            body_->SetAwake(true);
        } else {
            engine().log().error(
                "Rigidbody2D on {}: ({}, {}) at {} degrees is outside the physics world "
                "(beyond {} m, or not a number); the body stays where it was",
                gameObject().path(), where.x, where.y, degrees, PhysicsLimits::kReach);
            // The object is put back onto the body, so the two agree again and the same bad pose
            // is not reported at every step.
            writeTransform();
        }
        stamp_.capture(gameObject());
        // It may hang under other objects now.
        unwatchChain();
        watchChain();
    }
    movedFromOutside_ = false;
    // What was added up may have grown past any measure.
    if (pendingForce_ != Vec2{}) {
        body_->ApplyForceToCenter(toBox2d(PhysicsLimits::atMost(pendingForce_, PhysicsLimits::kMaxForce)),
                                  true);
    }
    if (pendingTorque_ != 0.0f) {
        body_->ApplyTorque(std::clamp(pendingTorque_, -PhysicsLimits::kMaxForce, PhysicsLimits::kMaxForce),
                           true);
    }
    pendingForce_ = {};
    pendingTorque_ = 0.0f;
    if (moveTarget_) {
        velocityBeforeMove_ = fromBox2d(body_->GetLinearVelocity());
        // The body is driven to the target by velocity instead of being teleported, so it meets
        // what lies in between. At a step of 1/60 s, a target 0.1 m away takes 6 m/s. The velocity
        // saved above comes back in finishStep().
        body_->SetLinearVelocity(toBox2d((*moveTarget_ - fromBox2d(body_->GetPosition())) / step));
        moveTarget_.reset();
    }
}

// Covers everything prepareStep() would act on, plus a body that is simply awake, so a new kind of
// pending input belongs here as well. It needs a live body, as the last test reads it.
bool Rigidbody2D::movesNextStep() const {
    return movedFromOutside_ || pendingForce_ != Vec2{} || pendingTorque_ != 0.0f || moveTarget_ ||
           body_->IsAwake();
}

// Has to run before writeTransform(), because the object's transform still holds the pose from
// before the step and serves as the way back. Returns false when the body had to be put back
// there.
bool Rigidbody2D::finishStep() {
    if (velocityBeforeMove_) {
        // The borrowed velocity goes first, so the checks below judge the one the body keeps.
        body_->SetLinearVelocity(toBox2d(*velocityBeforeMove_));
        velocityBeforeMove_.reset();
    }
    // Forces beyond any measure can still throw a body out of the world or make its motion no number;
    // it goes back to where it stood before the step, at rest, rather than poisoning the world.
    if (!PhysicsLimits::withinReach(fromBox2d(body_->GetPosition())) || !std::isfinite(body_->GetAngle()) ||
        !finite(fromBox2d(body_->GetLinearVelocity())) || !std::isfinite(body_->GetAngularVelocity())) {
        engine().log().error(
            "Rigidbody2D on {} was thrown outside the physics world; it stops where it stood",
            gameObject().path());
        Vec2 where = transform().position().xy();
        float degrees = transform().rotation();
        // The object's own pose may be unusable too, and then the origin is the last resort.
        if (!PhysicsLimits::withinReach(where) || !std::isfinite(degrees)) {
            where = {};
            degrees = 0.0f;
        }
        body_->SetTransform(toBox2d(where), degrees * kDegreesToRadians);
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0.0f);
        return false;
    }
    // A flung body keeps its direction at the fastest the physics takes.
    Vec2 velocity = fromBox2d(body_->GetLinearVelocity());
    if (velocity.length() > PhysicsLimits::kMaxSpeed) {
        body_->SetLinearVelocity(toBox2d(PhysicsLimits::atMost(velocity, PhysicsLimits::kMaxSpeed)));
    }
    float spin = body_->GetAngularVelocity() * kRadiansToDegrees;
    // Compared in degrees per second, the same measure setAngularVelocity() uses.
    if (std::fabs(spin) > PhysicsLimits::kMaxSpeed) {
        body_->SetAngularVelocity(std::clamp(spin, -PhysicsLimits::kMaxSpeed, PhysicsLimits::kMaxSpeed) *
                                  kDegreesToRadians);
    }
    return true;
}

// Copies the body's pose to the object and keeps its z, which the 2D physics does not know.
// writing_ stays up throughout, so objectChanged() ignores the changes made here.
void Rigidbody2D::writeTransform() {
    b2Vec2 where = body_->GetPosition();
    float degrees = body_->GetAngle() * kRadiansToDegrees;
    Transform& t = transform();
    writing_ = true;
    // Without a parent the local pose is the world pose and can be set directly; under a parent
    // the world setters have to be used.
    if (!gameObject().parent()) {
        t.setLocalPosition({where.x, where.y, t.localPosition().z});
        t.setLocalRotation(degrees);
    } else {
        t.setPosition({where.x, where.y, t.position().z});
        t.setRotation(degrees);
    }
    writing_ = false;
}

}  // namespace hr
