#pragma once
// A race control the keyboard and a gamepad reach too: when a key bound to `action` (a driving action
// of the key bindings, such as "Horn") goes down, onPressed is called, as a finger on the control
// would. Not while the race is paused.

#include <string>

#include "platform/engine/component.h"
#include "platform/ui/event_list.h"

namespace hillrace {

class DrivingKey final : public hr::Component {
    HR_COMPONENT(DrivingKey)
  public:
    std::string action;
    hr::EventList onPressed;

    static void describe(hr::TypeBuilder<DrivingKey>& type);

  protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace hillrace
