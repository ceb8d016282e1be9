#pragma once
// Switches the whole engine log on or off when it first runs, the ad manager's lines included.

#include "platform/engine/component.h"

namespace hillrace {

class DisableLogs final : public hr::Component {
    HR_COMPONENT(DisableLogs)
  public:
    bool ShowLogs = true;

    static void describe(hr::TypeBuilder<DisableLogs>& type);

  protected:
    void onStart() override;
};

}  // namespace hillrace
