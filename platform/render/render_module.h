#pragma once
// The render module's face: its component types (camera, renderers, particles, animator, render
// settings), the render system (the window, or headless screenshots) and its console commands
// `screenshot FILE` and `window`: `window` prints {"window":{"open":B,"x":..,"y":..,"width":..,
// "height":..,"fullscreen":B,"focused":B}} (only "open" and "focused" headless); `window focus
// lost|gained` takes the player's attention away or gives it back, as clicking elsewhere does; `window
// place X Y WIDTH HEIGHT [fullscreen]` puts the window there as a remembered place would.

#include <thread>

#include "platform/engine/module.h"
#include "platform/render/render_system.h"

namespace hr {

class RenderModule final : public Module {
  public:
    // Unless headless, SDL starts loading at once (see sdl_library.h).
    explicit RenderModule(RenderOptions options = {});

    void registerTypes(TypeRegistry& types) override;
    // The render system; unless headless, its window opens with the first scene.
    void start(Engine& engine) override;
    void addCommands(Console& console) override;

  private:
    RenderOptions options_;
    std::jthread sdlAhead_;
};

}  // namespace hr
