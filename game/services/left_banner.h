#pragma once
// Shows the left medium rectangle while its object is active.

#include "platform/engine/component.h"

namespace hillrace {

class Left_banner final : public hr::Component {
    HR_COMPONENT(Left_banner)
  public:
    static void describe(hr::TypeBuilder<Left_banner>& type);

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace hillrace
