#include "tests/physics/axis_motor_driver.h"

#include "platform/engine/engine.h"

namespace hr {

void AxisMotorDriver::describe(TypeBuilder<AxisMotorDriver>& type) {
    type.HR_FIELD(joint).HR_FIELD(axis).HR_FIELD(speed);
}

void AxisMotorDriver::onPhysicsStep() {
    WheelJoint2D* driven = joint.get();
    if (!driven) return;
    driven->useMotor = true;
    // A negative motor speed turns the wheel clockwise, which rolls it towards +x.
    driven->motor.motorSpeed = -speed * engine().input().axis(axis);
}

}  // namespace hr
