#pragma once
// A trigger zone that shows the first child of a "Player" object while it is inside.

#include "platform/engine/component.h"

namespace hillrace {

class Detect_Player final : public hr::Component {
    HR_COMPONENT(Detect_Player)
  public:
    static void describe(hr::TypeBuilder<Detect_Player>&) {}

    void onTriggerEnter(hr::Collider2D& other) override { react(other, true); }
    void onTriggerExit(hr::Collider2D& other) override { react(other, false); }

  private:
    void react(hr::Collider2D& other, bool inside);
};

}  // namespace hillrace
