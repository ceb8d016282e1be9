#pragma once
// The input module's face: the input system, which fills the engine's input state from the window's
// events. It adds no component types; the console drives the input state with its own `key` and
// `axis`, and the user interface's `press`, `down` and `up`.

#include "platform/engine/module.h"

namespace hr {

class InputModule final : public Module {
  public:
    void start(Engine& engine) override;
};

}  // namespace hr
