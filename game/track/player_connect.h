#pragma once
// The player-connection screen: a bar that fills over about three seconds, then the race scene of the
// chosen map loads.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/image.h"

namespace hillrace {

class player_Connect final : public hr::Component {
    HR_COMPONENT(player_Connect)
  public:
    hr::Ref<hr::Image> fill;
    std::vector<std::string> scene;

    static void describe(hr::TypeBuilder<player_Connect>& type);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    hr::Routine connect();
};

}  // namespace hillrace
