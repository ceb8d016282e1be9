#pragma once
// The root of a user interface: its object's subtree is laid out on the 1920×1080 reference canvas,
// which the render module letterboxes into the window. Canvases draw over the world in sortingOrder
// (then scene order), each over the ones before it.

#include "platform/engine/component.h"

namespace hr {

class Canvas final : public Component {
    HR_COMPONENT(Canvas)
  public:
    int sortingOrder = 0;
    // Lays out over the whole window, also where a banner holds the top strip (UserInterface::topInset).
    bool ignoresTopInset = false;

    static void describe(TypeBuilder<Canvas>& type);

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace hr
