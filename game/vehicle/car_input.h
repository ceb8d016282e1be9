#pragma once
// The on-screen pedals: press and release turn into the player car's throttle command, while the race
// is released (a press made before then takes effect when it opens, if the pedal is still held); every
// frame the speed readout and the dial follow the car.

#include "platform/engine/component.h"
#include "platform/ui/text.h"

namespace hillrace {

class CarController;
class SpeedMeter_Controller;

class CarInput final : public hr::Component {
    HR_COMPONENT(CarInput)
  public:
    hr::Ref<hillrace::SpeedMeter_Controller> SpeedMeter_Controller;
    bool isSpeedUp = false;
    bool isSpeedDown = false;
    hr::Ref<hr::Text> SpeedText;
    float mspeed = 0.0f;
    hr::Ref<CarController> carController;

    void Gas();
    void Brake();
    void ReleaseGasBrake();

    // The readout: the integer nearest to the value, a half going to the even neighbour.
    static int nearestEven(float value);

    static void describe(hr::TypeBuilder<CarInput>& type);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    hr::Routine findCar();
    // The needle stands clockwise of zero: its rotation about z is an angle between -360 and 0.
    bool needleClockwise() const;
    // Shows factor x speed, or 0 while the car stands (rocking on its springs).
    void show(float factor, float speed);

    // The gas was pressed while the race was closed and is still held.
    bool gasWaiting_ = false;
};

}  // namespace hillrace
