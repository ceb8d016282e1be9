#pragma once
// The game as the application's last module: every component type of the game, so scenes, templates
// and the console can name them, and the game's pictures and sounds in the render and audio modules'
// catalogues, before the first scene names them; the stored volumes drive the sound buses, the stored
// key bindings the keyboard, and the stored window place the window.

#include "platform/engine/module.h"

namespace hillrace {

class GameModule final : public hr::Module {
  public:
    void registerTypes(hr::TypeRegistry& registry) override;
    void start(hr::Engine& engine) override;
    // `controls` prints every driving action's keys and gamepad control.
    void addCommands(hr::Console& console) override;
};

}  // namespace hillrace
