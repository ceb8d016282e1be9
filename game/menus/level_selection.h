#pragma once
// The level screen: the eight levels of the chosen map, every one locked in the scene and the unlocked
// ones opened when it first runs; a level button stores the level and leaves for the vehicle screen
// through the loading screen.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hillrace {

class Level_Selection final : public hr::Component {
    HR_COMPONENT(Level_Selection)
  public:
    std::vector<hr::Ref<hr::Button>> levelButtons;
    std::vector<hr::Ref<hr::GameObject>> lockImages;
    std::vector<hr::Ref<hr::Text>> levelTextColor;
    hr::Color unLockColor{1, 1, 1, 1};
    hr::Sprite unLock_Image;
    hr::Ref<hr::GameObject> loading;
    int unlockedLevel = 0;

    void LoadCarSelection(int a);

    static void describe(hr::TypeBuilder<Level_Selection>& type);

  protected:
    void onStart() override { LoadSelectedMap(); }

  private:
    void LoadSelectedMap();
};

}  // namespace hillrace
