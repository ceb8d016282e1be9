#pragma once
// Drives a wheel joint's motor from an input axis, for test rigs and the sandbox: every physics step
// the motor speed becomes -speed × axis, so pressing right (+1) drives the body towards +x.

#include <string>

#include "platform/engine/component.h"
#include "platform/physics/wheel_joint_2d.h"

namespace hr {

class AxisMotorDriver final : public Component {
    HR_COMPONENT(AxisMotorDriver)
  public:
    Ref<WheelJoint2D> joint;
    std::string axis = "Horizontal";
    float speed = 1000.0f;  // motor speed at a full axis, degrees per second

    static void describe(TypeBuilder<AxisMotorDriver>& type);

  protected:
    void onPhysicsStep() override;
};

}  // namespace hr
