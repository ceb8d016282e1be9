#pragma once
// The settings panel's "Ghost" switch: it shows the stored setting when the panel starts (on when never
// set) and stores every change at once.

#include "platform/engine/component.h"
#include "platform/ui/toggle.h"

namespace hillrace {

class GhostSetting final : public hr::Component {
    HR_COMPONENT(GhostSetting)
  public:
    hr::Ref<hr::Toggle> toggle;

    void SetGhost();

    static void describe(hr::TypeBuilder<GhostSetting>& type);

  protected:
    void onStart() override;
};

}  // namespace hillrace
