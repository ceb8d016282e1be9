/*
 * Joins the body above this component to a connected body with a Box2D wheel joint, and reads and
 * writes its motor and suspension settings as data. Enabling and disabling only register the
 * component with the physics world; the joint itself comes from build and goes with takeOut. Build
 * turns the anchors and the axis into body-local terms and records the layout it used, against
 * which layoutChanged compares the current fields. Motor, spring and stops are not part of that
 * record, because applySettings can change them on a live joint.
 */
#include "platform/physics/wheel_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace hr {

namespace {

b2Vec2 toBox2d(Vec2 v) {
    return {v.x, v.y};
}

// Reads the keys a value names and leaves the others as they are.
void readNumber(float& out, const Value& v, const char* key, const Resolver& resolver) {
    if (!v.contains(key)) return;
    try {
        FieldCodec<float>::fromValue(out, v[key], resolver);
    } catch (const ValueError& e) {
        // Puts the key in front, so an error among several numbers says which one was bad.
        throw ValueError(std::string(key) + ": " + e.what());
    }
}

void requireKnownKeys(const Value& v, std::initializer_list<const char*> keys) {
    if (!v.is_object()) throw ValueError(std::string("expected an object, got ") + valueKindName(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = std::any_of(keys.begin(), keys.end(), [&](const char* key) { return it.key() == key; });
        // Without this a misspelled key would pass unnoticed, since readNumber skips keys it does
        // not find.
        if (!known) throw ValueError("unknown key \"" + it.key() + "\"");
    }
}

}  // namespace

Value FieldCodec<WheelMotor>::toValue(const WheelMotor& motor) {
    Value out = Value::object();
    out["motorSpeed"] = floatValue(motor.motorSpeed);
    out["maxMotorTorque"] = floatValue(motor.maxMotorTorque);
    return out;
}

void FieldCodec<WheelMotor>::fromValue(WheelMotor& out, const Value& v, const Resolver& resolver) {
    requireKnownKeys(v, {"motorSpeed", "maxMotorTorque"});
    // Works on a copy, so an error in the second number leaves the target untouched. Starting from
    // the current values also lets {"motorSpeed": 90} keep the torque already set.
    WheelMotor motor = out;
    readNumber(motor.motorSpeed, v, "motorSpeed", resolver);
    readNumber(motor.maxMotorTorque, v, "maxMotorTorque", resolver);
    out = motor;
}

Value FieldCodec<WheelSuspension>::toValue(const WheelSuspension& suspension) {
    Value out = Value::object();
    out["frequency"] = floatValue(suspension.frequency);
    out["dampingRatio"] = floatValue(suspension.dampingRatio);
    out["angle"] = floatValue(suspension.angle);
    out["lowerTranslation"] = floatValue(suspension.lowerTranslation);
    out["upperTranslation"] = floatValue(suspension.upperTranslation);
    return out;
}

void FieldCodec<WheelSuspension>::fromValue(WheelSuspension& out, const Value& v, const Resolver& resolver) {
    requireKnownKeys(v, {"frequency", "dampingRatio", "angle", "lowerTranslation", "upperTranslation"});
    WheelSuspension suspension = out;
    readNumber(suspension.frequency, v, "frequency", resolver);
    readNumber(suspension.dampingRatio, v, "dampingRatio", resolver);
    readNumber(suspension.angle, v, "angle", resolver);
    readNumber(suspension.lowerTranslation, v, "lowerTranslation", resolver);
    readNumber(suspension.upperTranslation, v, "upperTranslation", resolver);
    out = suspension;
}

void WheelJoint2D::describe(TypeBuilder<WheelJoint2D>& type) {
    type.HR_FIELD(connectedBody)
        .HR_FIELD(anchor)
        .HR_FIELD(connectedAnchor)
        .HR_FIELD(autoConfigureConnectedAnchor)
        .HR_FIELD(suspension)
        .HR_FIELD(useMotor)
        .HR_FIELD(motor)
        .readOnly("jointSpeed", [](const WheelJoint2D& j) { return j.jointSpeed(); })
        .readOnly("jointTranslation", [](const WheelJoint2D& j) { return j.jointTranslation(); })
        .readOnly("inWorld", [](const WheelJoint2D& j) { return j.inWorld(); });
}

void WheelJoint2D::onEnable() {
    // Does nothing when the engine has no physics world.
    if (auto* world = engine().subsystem<PhysicsWorld>()) world->addJoint(*this);
}

void WheelJoint2D::onDisable() {
    if (auto* world = engine().subsystem<PhysicsWorld>()) world->removeJoint(*this);
}

float WheelJoint2D::jointSpeed() const {
    // Box2D reports radians per second. The cast holds because build creates joint_ from a wheel
    // joint definition.
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed() * kRadiansToDegrees : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
    // How far the connected body's anchor has slid along the suspension axis from the own body's
    // anchor, in metres; 0 without a joint.
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointTranslation() : 0.0f;
}

Rigidbody2D* WheelJoint2D::ownBody() const {
    // Searched afresh on each call, which is how layoutChanged notices that the object now sits
    // under another body.
    return gameObject().getComponentInParent<Rigidbody2D>();
}

void WheelJoint2D::build(b2World& world, Rigidbody2D& own, b2Body* ownBody, Rigidbody2D& connected,
                         b2Body* connectedBody) {
    Vec2 anchorInWorld = transform().transformPoint(anchor);
    // Overwrites the field, so a value set by hand is lost. Both anchors then meet at one world
    // point and the wheel starts with no translation.
    if (autoConfigureConnectedAnchor)
        connectedAnchor = connected.transform().inverseTransformPoint(anchorInWorld);
    Vec2 connectedInWorld = connected.transform().transformPoint(connectedAnchor);
    // The angle is added to the object's own turn: an unturned object with angle 90 gives the axis
    // (0, 1), straight up, and one turned by 30 gives 120 degrees.
    float axisRadians = (transform().rotation() + suspension.angle) * kDegreesToRadians;
    if (!PhysicsLimits::withinReach(anchorInWorld) || !PhysicsLimits::withinReach(connectedInWorld) ||
        !std::isfinite(axisRadians)) {
        std::string problem = fmt::format(
            "WheelJoint2D on {}: its anchors lie outside the physics world (beyond {} m, "
            "or not a number); the wheel is not attached",
            gameObject().path(), PhysicsLimits::kReach);
        // Asked again every step until the layout is sound: say it once.
        if (problem != refusal_) engine().log().error(problem);
        refusal_ = std::move(problem);
        return;
    }
    // Forgets the last complaint, so the same problem is logged again if it returns after a sound
    // layout.
    refusal_.clear();

    b2WheelJointDef definition;
    definition.bodyA = ownBody;
    definition.bodyB = connectedBody;
    // The world points come from the objects' transforms but are made local with the Box2D bodies'
    // poses. The two must agree here, or the anchors end up shifted on the bodies.
    definition.localAnchorA = ownBody->GetLocalPoint(toBox2d(anchorInWorld));
    definition.localAnchorB = connectedBody->GetLocalPoint(toBox2d(connectedInWorld));
    // Stored in the own body's frame, so the suspension axis turns with that body.
    definition.localAxisA = ownBody->GetLocalVector(b2Vec2(std::cos(axisRadians), std::sin(axisRadians)));
    // Lets the wheel overlap the body it hangs on without the two pushing each other apart.
    definition.collideConnected = false;
    joint_ = world.CreateJoint(&definition);
    applySettings();
    // Recorded after the automatic anchor has been worked out; an earlier copy would hold the old
    // connectedAnchor and layoutChanged would report a change straight away.
    built_ = {Ref<Rigidbody2D>(&own), Ref<Rigidbody2D>(&connected), anchor,
              connectedAnchor,        autoConfigureConnectedAnchor, suspension.angle};
}

void WheelJoint2D::takeOut(b2World& world) {
    // Must come before either body is destroyed: Box2D destroys a body's joints along with it,
    // which would leave joint_ dangling. Clearing the pointer makes a second call harmless and the
    // readings 0.
    if (joint_) world.DestroyJoint(joint_);
    joint_ = nullptr;
}

bool WheelJoint2D::layoutChanged() const {
    // The anchors are local, so ordinary motion of the bodies is no change. Of the suspension only
    // the angle counts, as the axis is fixed when the joint is created.
    return built_.own.get() != ownBody() || built_.connected.get() != connectedBody.get() ||
           built_.anchor != anchor || built_.connectedAnchor != connectedAnchor ||
           built_.autoConfigure != autoConfigureConnectedAnchor || built_.angle != suspension.angle;
}

void WheelJoint2D::applySettings() {
    // Needs a live joint: joint_ is used without a null check.
    auto* wheel = static_cast<b2WheelJoint*>(joint_);
    // Box2D wakes the bodies only when a value really changes, so setting them every step is cheap.
    wheel->EnableMotor(useMotor);
    // Clamping would let NaN through, so it becomes 0 first; an infinite speed also means 0, not
    // the maximum. The clamp works in degrees, before the conversion: 180 degrees per second
    // becomes about 3.14 radians per second.
    float speed = std::isfinite(motor.motorSpeed) ? motor.motorSpeed : 0.0f;
    wheel->SetMotorSpeed(std::clamp(speed, -PhysicsLimits::kMaxSpeed, PhysicsLimits::kMaxSpeed) *
                         kDegreesToRadians);
    wheel->SetMaxMotorTorque(PhysicsLimits::material(motor.maxMotorTorque, PhysicsLimits::kMaxTorque));
    // The spring is tuned by frequency and damping ratio; Box2D wants stiffness and damping for the
    // bodies' current masses.
    float stiffness = 0.0f, damping = 0.0f;
    // Uses the reduced mass of the pair, so the result goes stale when either mass changes. Masses
    // 3 and 1 give 0.75; with frequency 2 and damping ratio 0.5 the stiffness is about 118 and the
    // damping about 9.4.
    b2LinearStiffness(stiffness, damping,
                      PhysicsLimits::material(suspension.frequency, PhysicsLimits::kMaxFrequency),
                      PhysicsLimits::material(suspension.dampingRatio, PhysicsLimits::kMaxDampingRatio),
                      wheel->GetBodyA(), wheel->GetBodyB());
    wheel->SetStiffness(stiffness);
    wheel->SetDamping(damping);
    // Stops are bounded to the world's reach; one that is not a number leaves the wheel unstopped.
    auto stop = [](float value) { return std::clamp(value, -PhysicsLimits::kReach, PhysicsLimits::kReach); };
    float lower = stop(suspension.lowerTranslation), upper = stop(suspension.upperTranslation);
    // Equal or reversed stops also mean no limit: -0.2 and 0.3 hold the wheel between them, while
    // 0 and 0 leave it free.
    bool limited = lower < upper;
    wheel->EnableLimit(limited);
    // Reached only with lower below upper, which keeps Box2D's requirement that the lower limit
    // not exceed the upper.
    if (limited && (wheel->GetLowerLimit() != lower || wheel->GetUpperLimit() != upper))
        wheel->SetLimits(lower, upper);
}

}  // namespace hr
