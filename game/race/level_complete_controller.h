#pragma once
// The level-complete screen: registers itself and offers the rate-the-game button.

#include "platform/engine/component.h"

namespace hillrace {

class LevelComplete_Controller final : public hr::Component {
    HR_COMPONENT(LevelComplete_Controller)
  public:
    static inline hr::Ref<LevelComplete_Controller> instance;

    // Opens the game's store page (the address the scene's ad facade holds).
    void RateUsLoad();

    static void describe(hr::TypeBuilder<LevelComplete_Controller>& type);

  protected:
    void onStart() override { instance = this; }
};

}  // namespace hillrace
