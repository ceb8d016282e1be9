#pragma once
// A fuel drum: the player's car sets it off; it blows up with a moment of slow motion and goes.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hillrace {

class DrumBlast_Controller final : public hr::Component {
    HR_COMPONENT(DrumBlast_Controller)
  public:
    float timescaleValue = 0.5f;
    float waitTimeValue1 = 0.15f;
    float waitTimeValue2 = 2.0f;
    hr::Ref<hr::GameObject> fire;
    hr::Ref<hr::GameObject> drum;

    static void describe(hr::TypeBuilder<DrumBlast_Controller>& type);

    void onTriggerEnter(hr::Collider2D& other) override;
    void onDestroy() override;

  private:
    hr::Routine blast();

    // Blasts between their slow motion and its end; the first blast's removal cuts the others short.
    int slowBlasts_ = 0;
};

}  // namespace hillrace
