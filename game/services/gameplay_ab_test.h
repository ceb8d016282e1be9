#pragma once
// Shows one of two object sets of a scene by the saved "GamePlayDv": 1 the alternative, anything else
// the default. Nothing in the game writes the key.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hillrace {

class GameplayAbTest final : public hr::Component {
    HR_COMPONENT(GameplayAbTest)
  public:
    hr::Ref<hr::GameObject> AbTest_Data;
    hr::Ref<hr::GameObject> Default_Data;

    static void describe(hr::TypeBuilder<GameplayAbTest>& type);

  protected:
    void onStart() override;
};

}  // namespace hillrace
