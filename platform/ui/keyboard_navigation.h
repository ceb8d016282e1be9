#pragma once
// Marks a screen or a panel whose controls the keyboard and a gamepad reach: arrows (d-pad, stick) move
// a visible focus between them, Tab and Shift+Tab go through them in reading order, Return or Space
// (A) presses the focused one, Escape (B) makes the calls of onBack of the topmost such object that has
// any: a screen's goes back, a panel's closes it. firstSelected is focused first when the screen opens.
// Controls a panel covers, off the canvas or switched off are passed over. Where onLeft or onRight has
// calls (a carousel), Left or Right makes them instead of moving the focus sideways. A panel's navigation
// remembers the control that opened it, which takes the focus back when the panel closes.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/event_list.h"

namespace hr {

class KeyboardNavigation final : public Component {
    HR_COMPONENT(KeyboardNavigation)
  public:
    Ref<GameObject> firstSelected;
    EventList onBack;
    EventList onLeft;
    EventList onRight;

    static void describe(TypeBuilder<KeyboardNavigation>& type);

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace hr
