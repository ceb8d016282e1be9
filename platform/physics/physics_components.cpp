/*
 * Hands the physics component types to the registry in one call. PhysicsModule::registerTypes
 * keeps a separate list, without AxisMotorDriver, so a type added to one list does not reach the
 * other.
 */
#include "platform/physics/physics_components.h"

#include "platform/engine/reflection.h"
#include "platform/physics/axis_motor_driver.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/chain_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"

namespace hr {

void registerPhysicsComponents(TypeRegistry& registry) {
    registry.add<Rigidbody2D>();
    registry.add<Collider2D>();
    registry.add<BoxCollider2D>();
    registry.add<CircleCollider2D>();
    registry.add<PolygonCollider2D>();
    registry.add<ChainCollider2D>();
    registry.add<WheelJoint2D>();
    registry.add<AxisMotorDriver>();
}

}  // namespace hr
