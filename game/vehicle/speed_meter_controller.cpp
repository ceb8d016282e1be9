/*
 * Copies the car's speed to CheckSpeedo and the needle whenever one of the three operations is
 * called.
 */
#include "game/vehicle/speed_meter_controller.h"

#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/engine/engine.h"

namespace hillrace {

void SpeedMeter_Controller::describe(hr::TypeBuilder<SpeedMeter_Controller>& type) {
    type.HR_FIELD(needleTransform)
        .HR_FIELD(maxSpeed)
        .HR_FIELD(CheckSpeedo)
        .HR_OPERATION(SpeedUp)
        .HR_OPERATION(SpeedDown)
        .HR_OPERATION(SpeedRelease);
}

void SpeedMeter_Controller::updateNeedle() {
    // Until the car data has been read, the needle stays where it is.
    if (!StartPoint::isReadCarData) return;
    hr::GameObject* car = car_.find(engine());
    if (!car) return;
    auto* controller = car->getComponent<CarController>();
    if (!controller) return;
    CheckSpeedo = controller->speed;
    // A positive z angle turns anticlockwise, hence the minus: speed 30 gives -120 degrees, speed
    // -5 gives 20.
    if (needleTransform) needleTransform->transform().setLocalEulerAngles({0.0f, 0.0f, -4.0f * CheckSpeedo});
}

}  // namespace hillrace
