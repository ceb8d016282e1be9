#pragma once
// Tracks its object's orientation as continuous angles (counting whole turns) and rights a tilted car:
// a torque of 160 back towards level whenever it leans 40 degrees or more either way.

#include "platform/engine/component.h"

namespace hillrace {

class EulerGet final : public hr::Component {
    HR_COMPONENT(EulerGet)
  public:
    double EulerX = 0, EulerY = 0, EulerZ = 0;
    double last_euler_x = 0, last_euler_y = 0, last_euler_z = 0;
    double euler_x_360_pass = 0, euler_y_360_pass = 0, euler_z_360_pass = 0;
    double eularSimple = 0;

    // The righting torque for an angle reduced to [0, 360).
    static float rightingTorque(double simpleAngle);

    static void describe(hr::TypeBuilder<EulerGet>& type);

  protected:
    void onFrame() override;
};

}  // namespace hillrace
