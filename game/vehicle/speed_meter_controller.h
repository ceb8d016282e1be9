#pragma once
// The speedometer dial: turns its needle 4 degrees clockwise per unit of the player's signed speed.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/tag_lookup.h"

namespace hillrace {

class SpeedMeter_Controller final : public hr::Component {
    HR_COMPONENT(SpeedMeter_Controller)
  public:
    hr::Ref<hr::GameObject> needleTransform;
    float maxSpeed = 0.0f;
    float CheckSpeedo = 0.0f;

    void SpeedUp() { updateNeedle(); }
    void SpeedDown() { updateNeedle(); }
    void SpeedRelease() { updateNeedle(); }

    static void describe(hr::TypeBuilder<SpeedMeter_Controller>& type);

  protected:
    void onStart() override { maxSpeed = 100.0f; }

  private:
    void updateNeedle();

    hr::TagLookup car_{"Car"};
};

}  // namespace hillrace
