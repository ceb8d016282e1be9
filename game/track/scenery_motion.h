#pragma once
// Small motions that keep the scenery alive: drifting upward, spinning about y or z, and an endless
// pulse of the scale. All run in game time, so a pause holds them. The spin about y and the pulse are
// for the eye only (coins, glows): they run while near the camera's view, as a long level has hundreds.

#include "platform/engine/component.h"
#include "platform/render/view_band.h"

namespace hillrace {

// Moves its object 10 units per second upward along its own axes.
class Translate final : public hr::Component {
    HR_COMPONENT(Translate)
  public:
    static void describe(hr::TypeBuilder<Translate>&) {}

  protected:
    void onFrame() override;
};

// Turns about the y axis at `multiple` degrees per second.
class Y final : public hr::Component, public hr::ViewMotion {
    HR_COMPONENT(Y)
  public:
    float speed = 0.0f;
    float multiple = 200.0f;
    static void describe(hr::TypeBuilder<Y>& type);

    void advanceMotion(float seconds) override;

  protected:
    void onEnable() override;
    void onDisable() override;
};

// Turns about the z axis at `multiple` degrees per second, clockwise.
class Z final : public hr::Component {
    HR_COMPONENT(Z)
  public:
    float speed = 0.0f;
    float multiple = 200.0f;
    static void describe(hr::TypeBuilder<Z>& type);

  protected:
    void onFrame() override;
};

// Grows by `Value` and back, each half taking `Scale_Time`, from the scale it has when it is shown.
class Scale_Effect final : public hr::Component, public hr::ViewMotion {
    HR_COMPONENT(Scale_Effect)
  public:
    float Scale_Time = 0.5f;
    float Value = 0.1f;
    static void describe(hr::TypeBuilder<Scale_Effect>& type);

    void advanceMotion(float seconds) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    hr::Vec3 from_;
    // Into the current pulse (one grow and one shrink), seconds.
    double elapsed_ = 0;
};

}  // namespace hillrace
