#pragma once
// Keeps a target at a point of the camera's view (30 % from the left and halfway up by default), at the
// target's own depth, easing there with the engine's critically damped smoothing. For test rigs and the
// sandbox; the game's chase camera does the same with its own rules.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hr {

class CameraFollow final : public Component {
    HR_COMPONENT(CameraFollow)
  public:
    Ref<GameObject> target;
    // Viewport point (0 to 1 from the left and from the bottom) where the target is held.
    Vec2 viewportPoint{0.3f, 0.5f};
    // Seconds the ease takes, roughly; 0 holds the target exactly every frame.
    float smoothTime = 0.15f;

    static void describe(TypeBuilder<CameraFollow>& type);

  protected:
    void onAfterFrame() override;

  private:
    Vec3 velocity_;
};

}  // namespace hr
