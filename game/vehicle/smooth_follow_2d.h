#pragma once
// The chase camera: keeps the player's car at 30 % from the left edge and halfway up the view.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hillrace {

class SmoothFollow2D final : public hr::Component {
    HR_COMPONENT(SmoothFollow2D)
  public:
    hr::Vec3 velocity;
    hr::Ref<hr::GameObject> target;
    std::string targetTag = "Car";
    hr::Vec2 position{0.3f, 0.5f};

    static void describe(hr::TypeBuilder<SmoothFollow2D>& type);

  protected:
    void onStart() override;
    void onAfterFrame() override;

  private:
    hr::Routine findTarget();
};

}  // namespace hillrace
