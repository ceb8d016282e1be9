/*
 * Passes pedal presses to the player's car as a throttle of 1, -1 or 0 and keeps the speed text
 * and dial in step with it. The pedal handlers set flags that onFrame reads, so the display keeps
 * changing while a pedal is held. The car reference is fetched by a routine shortly after the
 * start, and until then every use of it is guarded. Gas and Brake reach the car only once the
 * start grid has released the race; an early gas press is remembered and replayed from onFrame.
 */
#include "game/vehicle/car_input.h"

#include <cmath>

#include "game/race/start_point.h"
#include "game/race/start_point1.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/speed_meter_controller.h"
#include "platform/engine/engine.h"

namespace hillrace {

void CarInput::describe(hr::TypeBuilder<CarInput>& type) {
    type.HR_FIELD(SpeedMeter_Controller)
        .HR_FIELD(isSpeedUp)
        .HR_FIELD(isSpeedDown)
        .HR_FIELD(SpeedText)
        .HR_FIELD(mspeed)
        .HR_FIELD(carController)
        .HR_OPERATION(Gas)
        .HR_OPERATION(Brake)
        .HR_OPERATION(ReleaseGasBrake);
}

int CarInput::nearestEven(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4, while 2.6 gives 3.
    return static_cast<int>(std::nearbyint(value));
}

void CarInput::onStart() {
    startRoutine(findCar(), "findCar");
}

hr::Routine CarInput::findCar() {
    // carController stays as it was for these 0.3 seconds, and for good if the scene has no start
    // point by then.
    co_await hr::wait(0.3);
    if (engine().activeScene().name() == "Main_Menu") {
        if (StartPoint1::instance) carController = StartPoint1::instance->playerCar;
    } else if (StartPoint::instance) {
        carController = StartPoint::instance->playerCar;
    }
}

void CarInput::Gas() {
    StartPoint* grid = StartPoint::instance.get();
    if (grid && grid->isRace) {
        isSpeedUp = true;
        if (carController) carController->HoriTemp = 1.0f;
        grid->IsRacePress = true;
    } else if (grid) {
        // A finger already on the gas when the race opens drives the car from that moment.
        gasWaiting_ = true;
    }
}

void CarInput::Brake() {
    StartPoint* grid = StartPoint::instance.get();
    if (grid && grid->isRace) {
        if (carController) carController->HoriTemp = -1.0f;
        isSpeedDown = true;
    }
}

void CarInput::ReleaseGasBrake() {
    StartPoint* grid = StartPoint::instance.get();
    if (!grid) return;
    if (grid->isRace) {
        if (carController) carController->HoriTemp = 0.0f;
        isSpeedUp = false;
        isSpeedDown = false;
    }
    grid->IsRacePress = false;
    // Dropped whether or not the race is open, so a pedal let go before the start does not set the
    // car off later.
    gasWaiting_ = false;
}

bool CarInput::needleClockwise() const {
    if (!SpeedMeter_Controller || !SpeedMeter_Controller->needleTransform) return false;
    float z = SpeedMeter_Controller->needleTransform->transform().localEulerAngles().z;
    return z > -360.0f && z < 0.0f;
}

void CarInput::show(float factor, float speed) {
    // A car at rest still rocks on its springs a little; a standing car reads 0.
    constexpr float kStanding = 0.75f;
    // The test is on the raw speed, before the factor: 0.7 reads 0, while 0.8 with a factor of 5
    // reads 4. Reversing faster than this shows a negative number.
    if (std::fabs(speed) < kStanding) speed = 0.0f;
    if (SpeedText) SpeedText->text = std::to_string(nearestEven(factor * speed));
}

void CarInput::onFrame() {
    // Waiting for the car as well as the race matters: Gas without a car would raise isSpeedUp but
    // lose the throttle command.
    if (gasWaiting_ && StartPoint::instance && StartPoint::instance->isRace && carController) {
        // Gas does not clear the flag once the race is open, so it has to be cleared here or the
        // press would be replayed every frame.
        gasWaiting_ = false;
        Gas();
    }
    if (isSpeedUp) {
        if (SpeedMeter_Controller) SpeedMeter_Controller->SpeedUp();
        if (carController) {
            mspeed = carController->speed;
            show(5.0f, mspeed);
        }
    } else {
        if (needleClockwise() && SpeedMeter_Controller) SpeedMeter_Controller->SpeedRelease();
        if (carController) {
            mspeed = carController->speed;
            show(7.0f, mspeed);
        }
    }
    if (isSpeedDown) {
        if (needleClockwise() && SpeedMeter_Controller) SpeedMeter_Controller->SpeedDown();
        // Comes after the readout above and replaces it: braking with the gas released at speed 10
        // writes 70 first, then 50, and 50 is what stays. At zero or in reverse the first value
        // stands.
        if (mspeed > 0.0f && carController) {
            mspeed = carController->speed;
            show(5.0f, mspeed);
        }
    }
}

}  // namespace hillrace
