#pragma once
// Backgrounds whose texture scrolls with a car's speed: the race's (the start grid's player car, taken
// 0.1 s after start) and a menu's (a car set in the scene).

#include "platform/engine/component.h"
#include "platform/render/quad_renderer.h"

namespace hillrace {

class CarController;
class StartPoint;

class ScrollTexture final : public hr::Component {
    HR_COMPONENT(ScrollTexture)
  public:
    float scrollSpeed = 0.5f;
    float offset = 0.0f;
    float CheckSpeed = 0.0f;
    hr::Ref<hillrace::StartPoint> StartPoint;
    hr::Ref<hillrace::CarController> CarController;
    hr::Ref<hr::QuadRenderer> meshRenderer;

    static void describe(hr::TypeBuilder<ScrollTexture>& type);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    hr::Routine takeCar();
};

class ScrollTexture_Menu final : public hr::Component {
    HR_COMPONENT(ScrollTexture_Menu)
  public:
    float scrollSpeed = 0.5f;
    float offset = 0.0f;
    float CheckSpeed = 0.0f;
    hr::Ref<hillrace::CarController> CarController;
    hr::Ref<hr::QuadRenderer> meshRenderer;

    static void describe(hr::TypeBuilder<ScrollTexture_Menu>& type);

  protected:
    void onFrame() override;
};

}  // namespace hillrace
