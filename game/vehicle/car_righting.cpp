#include "game/vehicle/car_righting.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"

namespace hillrace {

namespace {

// How high the body's centre rides over the road when the car stands on its wheels: its lowest wheel's
// bottom, with the wheel where its joint holds it unladen.
float rideHeight(hr::GameObject& body) {
    float lowest = 0.0f;
    for (hr::WheelJoint2D* joint : body.getComponents<hr::WheelJoint2D>()) {
        float radius = 0.0f;
        if (joint->connectedBody) {
            if (auto* circle = joint->connectedBody->gameObject().getComponent<hr::CircleCollider2D>())
                radius = circle->radius;
        }
        lowest = std::min(lowest, joint->anchor.y - radius);
    }
    return -lowest;
}

// Room left between the wheels and the road, so the car drops onto its springs.
constexpr float kClearance = 0.15f;

}  // namespace

float tiltOf(float rotation) {
    float turned = std::fmod(std::fabs(rotation), 360.0f);
    return turned > 180.0f ? 360.0f - turned : turned;
}

float tippedTimeAfter(float timeTipped, const hr::GameObject& body, float tippedAngle, float standingSpeed,
                      float delta) {
    const auto* rigidbody = body.getComponent<hr::Rigidbody2D>();
    if (tiltOf(body.transform().rotation()) <= tippedAngle) return 0.0f;
    bool standing = rigidbody && rigidbody->velocity().length() < standingSpeed;
    return standing ? timeTipped + delta : timeTipped;
}

std::optional<hr::Vec2> setOnWheels(hr::Engine& engine, hr::GameObject& body) {
    auto* physics = engine.subsystem<hr::PhysicsWorld>();
    if (!physics) return std::nullopt;
    // The road under the car, looked for from above it so the car's own parts are no obstacle; the
    // opponents' parts lie on their own layer.
    hr::Vec2 at = body.transform().position().xy();
    uint32_t mask =
        physics->layers().defaultRaycastMask() & ~physics->layers().mask({"Car", "IgnoreRaycast1", "Props"});
    auto ground = physics->raycast({at.x, at.y + 10.0f}, {0.0f, -1.0f}, 60.0f, mask);
    if (!ground) return std::nullopt;
    hr::Vec2 up = ground->normal;
    float angle = std::atan2(-up.x, up.y) * hr::kRadiansToDegrees;
    hr::Vec2 centre = ground->point + up * (rideHeight(body) + kClearance);
    body.transform().setPosition({centre.x, centre.y, body.transform().position().z});
    body.transform().setRotation(angle);
    // The wheels go back under their arches, where their joints hold them.
    for (hr::WheelJoint2D* joint : body.getComponents<hr::WheelJoint2D>()) {
        if (!joint->connectedBody) continue;
        hr::Transform& wheel = joint->connectedBody->transform();
        hr::Vec2 place = body.transform().transformPoint(joint->anchor);
        wheel.setPosition({place.x, place.y, wheel.position().z});
        joint->connectedBody->setVelocity({0.0f, 0.0f});
        joint->connectedBody->setAngularVelocity(0.0f);
    }
    if (auto* rigidbody = body.getComponent<hr::Rigidbody2D>()) {
        rigidbody->setVelocity({0.0f, 0.0f});
        rigidbody->setAngularVelocity(0.0f);
    }
    return centre;
}

}  // namespace hillrace
