#pragma once
// A wheel on a sprung axle: the connected body (the wheel) turns freely about its anchor and slides
// along the suspension axis of the joint's own body (the chassis), held by a spring. The motor
// drives the wheel's turn relative to the body.
//
// Units and sign: motor speeds are degrees per second, counter-clockwise positive, so with the joint
// on the chassis and the wheel as the connected body a negative speed turns the wheel clockwise and
// drives the chassis towards +x. The joint belongs to the nearest Rigidbody2D on its object or its
// ancestors; without a connected body it does nothing. Motor and spring changes apply at the next
// step; anchor, axis and body changes rebuild the joint.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

class b2Body;
class b2Joint;
class b2World;

namespace hr {

class Rigidbody2D;

struct WheelMotor {
    float motorSpeed = 0.0f;          // degrees per second
    float maxMotorTorque = 10000.0f;  // newton metres
    bool operator==(const WheelMotor&) const = default;
};

// The console prints {"motorSpeed":-1400,"maxMotorTorque":1000}; a value that names only one of the
// two keeps the other.
template <>
struct FieldCodec<WheelMotor> {
    static Value toValue(const WheelMotor& motor);
    static void fromValue(WheelMotor& out, const Value& v, const Resolver& resolver);
};

struct WheelSuspension {
    float frequency = 2.0f;     // of the spring, hertz; 0 leaves the wheel free along the axis
    float dampingRatio = 0.7f;  // 1 is critical damping
    float angle = 90.0f;        // of the axis in the joint's object, degrees (90: its up)
    // How far the wheel may travel along the axis from the anchor, metres (positive towards the joint's
    // body, as jointTranslation counts); the stops are on only while lower < upper.
    float lowerTranslation = 0.0f;
    float upperTranslation = 0.0f;
    bool limited() const { return lowerTranslation < upperTranslation; }
    bool operator==(const WheelSuspension&) const = default;
};

// {"frequency":2,"dampingRatio":0.7,"angle":90,"lowerTranslation":0,"upperTranslation":0}; keys left out
// keep their values.
template <>
struct FieldCodec<WheelSuspension> {
    static Value toValue(const WheelSuspension& suspension);
    static void fromValue(WheelSuspension& out, const Value& v, const Resolver& resolver);
};

class WheelJoint2D final : public Component {
    HR_COMPONENT(WheelJoint2D)
  public:
    Ref<Rigidbody2D> connectedBody;
    // In the joint's object's local space.
    Vec2 anchor;
    // In the connected body's object's local space; set from where the anchor is when the joint is
    // built while autoConfigureConnectedAnchor is on.
    Vec2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    WheelSuspension suspension;
    bool useMotor = true;
    WheelMotor motor;

    // The connected body's turn relative to the joint's body, degrees per second.
    float jointSpeed() const;
    // How far the wheel sits along the axis from the anchor, metres.
    float jointTranslation() const;
    // Whether the joint is in the physics world now.
    bool inWorld() const { return joint_ != nullptr; }

    static void describe(TypeBuilder<WheelJoint2D>& type);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;

    struct Built {
        Ref<Rigidbody2D> own;
        Ref<Rigidbody2D> connected;
        Vec2 anchor, connectedAnchor;
        bool autoConfigure = true;
        float angle = 0;
    };

    // The nearest Rigidbody2D on the object or its ancestors.
    Rigidbody2D* ownBody() const;
    void build(b2World& world, Rigidbody2D& own, b2Body* ownBody, Rigidbody2D& connected,
               b2Body* connectedBody);
    void takeOut(b2World& world);
    // Whether anything the joint was built from has changed.
    bool layoutChanged() const;
    // Motor and spring for the next step.
    void applySettings();

    bool registered_ = false;
    b2Joint* joint_ = nullptr;
    Built built_;
    // Why the last build was refused, so a layout that stays unsound is logged once.
    std::string refusal_;
};

}  // namespace hr
