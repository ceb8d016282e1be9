#pragma once
// Switches the in-race display on and off and runs the end-of-race sequence that opens the
// level-complete screen.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"
#include "platform/ui/text.h"

namespace hillrace {

class Active_Level;
class GameManager;

class BubbleLoad final : public hr::Component {
    HR_COMPONENT(BubbleLoad)
  public:
    static inline hr::Ref<BubbleLoad> instance;
    std::vector<hr::Ref<hr::GameObject>> UiObject;
    int _coinCount = 0;
    int _coinCount1 = 0;
    // Coins the double-coins reward paid on top of the tally; part of what the race won.
    int doubledCoins = 0;
    hr::Ref<hr::Text> _cointText;
    hr::Ref<hr::Text> coin_textWin;
    hr::Ref<hr::GameObject> levelText;
    hr::Ref<Active_Level> active_Level;
    hr::Ref<hillrace::GameManager> GameManager;
    hr::TemplateRef coin_part;
    hr::Ref<hr::GameObject> Back_Data;

    void OnCheckDisableObj();
    void OnCheckEnableObj();
    // Starts the end-of-race sequence. It runs on the race manager's object, the race it ends (on this
    // object when no manager is set).
    void pointLoadBubble();
    // Writes the coins won (the tally and any doubling) and the stored balance on the level-complete
    // screen. Called whenever either changes: the car rolls on after the finish and may still take
    // coins with the screen up.
    void showRaceCoins();

    static void describe(hr::TypeBuilder<BubbleLoad>& type);

  protected:
    void onStart() override;

  private:
    hr::Routine endOfRace();
};

}  // namespace hillrace
