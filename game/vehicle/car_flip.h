#pragma once
// The way out for a car that lies on its roof or side: once the player's car has stood tipped over
// for a few seconds the flip button shows, and pressing it sets the car back on its wheels where it
// lies, square to the road. The righting aid (EulerGet) keeps working as before; this is for the car
// it cannot turn back.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/tag_lookup.h"

namespace hillrace {

class CarController;

class CarFlip final : public hr::Component {
    HR_COMPONENT(CarFlip)
  public:
    // The flip button, shown while the car is stuck.
    hr::Ref<hr::GameObject> flipButton;
    // Tipped further than this either way (degrees), the car lies on its side or roof.
    float tippedAngle = 75.0f;
    // Slower than this (metres per second), it stands.
    float standingSpeed = 2.0f;
    // So long (seconds of game time) before the button shows.
    float stuckTime = 3.0f;
    // How long the car has stood tipped over so far.
    float timeTipped = 0.0f;

    // Sets the player's car on its wheels on the road below it, at rest.
    void Flip();

    static void describe(hr::TypeBuilder<CarFlip>& type);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    CarController* playerCar() const;
    bool raceOver();
    void showButton(bool show);

    hr::TagLookup manager_{"GameManager"};
};

}  // namespace hillrace
