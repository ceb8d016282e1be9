#pragma once
// An opponent's way out of lying on its roof or side: no one presses a flip button for it, so once it
// has stood tipped over as long as the player waits for the button, it sets itself back on its wheels
// where it lies, square to the road, as the flip button sets the player's car, and drives on. Every car
// carries it switched off; the start grid switches it on for the two opponents it spawns.

#include "platform/engine/component.h"

namespace hillrace {

class OpponentRighting final : public hr::Component {
    HR_COMPONENT(OpponentRighting)
  public:
    // Tipped further than this either way (degrees), the car lies on its side or roof.
    float tippedAngle = 75.0f;
    // Slower than this (metres per second), it stands.
    float standingSpeed = 2.0f;
    // So long (seconds of game time) tipped over and standing before it is righted.
    float stuckTime = 3.0f;
    // How long the car has stood tipped over so far.
    float timeTipped = 0.0f;
    // How often it has been righted in this race.
    int timesRighted = 0;

    // Sets the car on its wheels on the road below it, at rest.
    void Right();

    static void describe(hr::TypeBuilder<OpponentRighting>& type);

  protected:
    void onFrame() override;
};

}  // namespace hillrace
