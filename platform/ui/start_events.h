#pragma once
// Calls made once, when the object first runs: a scene's opening step wired as data (for example a
// loader started as soon as the screen is up).

#include "platform/engine/component.h"
#include "platform/ui/event_list.h"

namespace hr {

class StartEvents final : public Component {
    HR_COMPONENT(StartEvents)
  public:
    EventList calls;

    static void describe(TypeBuilder<StartEvents>& type);

  protected:
    void onStart() override;
};

}  // namespace hr
