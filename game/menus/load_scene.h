#pragma once
// A button-driven loader: opens a named scene 0.3 s after the press, optionally asking for an
// interstitial at once. A second press while it waits or loads changes nothing.

#include <string>

#include "platform/engine/component.h"

namespace hillrace {

class Load_Scene final : public hr::Component {
    HR_COMPONENT(Load_Scene)
  public:
    std::string scene_string;
    bool Ad_Play = false;

    void OnCheckLoad();

    static void describe(hr::TypeBuilder<Load_Scene>& type);

  private:
    hr::Routine LoadScene();

    bool loading_ = false;
};

// The asynchronous load the menus start after their 0.3 s lead-in, followed by a memory reclaim.
hr::Routine loadAfterLeadIn(hr::Engine& engine, std::string scene);

}  // namespace hillrace
