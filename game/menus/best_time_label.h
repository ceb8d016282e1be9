#pragma once
// A level's best time on its button ("Best 0:23.45"), read each time the button shows; empty until the
// level has been finished once.

#include <string>

#include "platform/engine/component.h"
#include "platform/ui/text.h"

namespace hillrace {

class BestTimeLabel final : public hr::Component {
    HR_COMPONENT(BestTimeLabel)
  public:
    // The map's number, or 0 for the map the map screen chose ("currentTrack").
    int map = 0;
    int level = 0;
    hr::Ref<hr::Text> label;
    std::string prefix = "Best ";
    // What was read: the best time in milliseconds, 0 for none.
    int bestMilliseconds = 0;

    void Refresh();

    static void describe(hr::TypeBuilder<BestTimeLabel>& type);

  protected:
    void onEnable() override { Refresh(); }
};

}  // namespace hillrace
