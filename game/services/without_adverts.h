#pragma once
// How a control reads and where it sits in a run that offers no rewarded video (see
// AdsManager::servesAdverts): a message that would offer a video says `text` instead, and a button left
// alone once the video button beside it hides moves to `position`. Applied whenever the object is
// switched on, so a panel opened later looks the same.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hillrace {

class WithoutAdverts final : public hr::Component {
    HR_COMPONENT(WithoutAdverts)
  public:
    // Put in the object's label when not empty.
    std::string text;
    // Whether the object then moves, and to which anchored position.
    bool moves = false;
    hr::Vec2 position;

    // Changes the object as above when the run offers no video; nothing otherwise.
    void Apply();

    static void describe(hr::TypeBuilder<WithoutAdverts>& type);

  protected:
    void onEnable() override;
};

}  // namespace hillrace
