#pragma once
// The user-interface module's face: its component types (canvas, layout, text, images, controls), the
// user interface that lays them out, draws them and routes pointers, and the console commands `press
// TARGET` (a click over two frames), `down TARGET` and `up TARGET` (a held control, one frame each).
// They put a finger at the centre of the control into the input state, routed like a real one, so a
// control covered by another raycast target, inactive or not interactable is a script error (status 2)
// that names what is wrong. `focus` prints {"focus":PATH|null,"shown":B}: the control the keyboard and
// gamepad focus is on and whether its outline shows.

#include "platform/engine/module.h"

namespace hr {

class UserInterfaceModule final : public Module {
  public:
    void registerTypes(TypeRegistry& types) override;
    // Draws over the render module's frame, so it starts after it.
    void start(Engine& engine) override;
    void addCommands(Console& console) override;
};

}  // namespace hr
