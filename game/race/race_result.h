#pragma once
// The race's outcome on the level-complete screen. The player's place is taken when the player's car
// crosses the finish: one plus the opponents ahead of it then (an opponent that got there first stands
// at the finish, ahead). The stars read that place: three for first, two for second, one for third.
// After a map's last level the title says the map is complete and the buttons left on the screen are
// spaced evenly about its middle.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/tag_lookup.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hillrace {

class RaceResult final : public hr::Component {
    HR_COMPONENT(RaceResult)
  public:
    // The level-complete screen; its buttons are laid out while it shows.
    hr::Ref<hr::GameObject> screen;
    hr::Ref<hr::Text> titleText;
    hr::Ref<hr::Text> placeText;
    // Earned stars show in earnedColor, the others in missedColor, first star first.
    std::vector<hr::Ref<hr::Image>> stars;
    hr::Color earnedColor{1, 1, 1, 1};
    hr::Color missedColor{0.35f, 0.4f, 0.5f, 0.35f};
    // The screen's buttons in their order; those shown (active and not scaled away) share the row.
    std::vector<hr::Ref<hr::GameObject>> buttons;
    float buttonSpacing = 170.0f;
    std::string mapCompleteTitle = "Map Complete!";
    // 1 to 3 once the player has finished, 0 before.
    int place = 0;
    int starCount = 0;
    bool mapComplete = false;

    static void describe(hr::TypeBuilder<RaceResult>& type);

  protected:
    void onFrame() override;

  private:
    void takePlace();
    void show();
    void layOutButtons();

    hr::TagLookup manager_{"GameManager"};
};

}  // namespace hillrace
