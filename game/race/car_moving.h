#pragma once
// A decoration that glides across the screen each time it is shown and hides itself again.

#include "platform/engine/component.h"
#include "platform/engine/tweens.h"

namespace hillrace {

class Car_Moving final : public hr::Component {
    HR_COMPONENT(Car_Moving)
  public:
    static void describe(hr::TypeBuilder<Car_Moving>&) {}

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    hr::Routine hideLater();
    hr::TweenHandle glide_;
    hr::RoutineHandle hiding_;
};

}  // namespace hillrace
