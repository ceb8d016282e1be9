#pragma once
// The window remembers where the player left it: its place and size while windowed and whether it was
// full screen are stored as they change ("WindowX", "WindowY", "WindowWidth", "WindowHeight",
// "WindowFullscreen") and put back when the game starts, through the render module's placement, which
// centres a window whose place is off every display now. Headless runs have no window and store
// nothing.

#include <optional>

#include "game/data/saved_data.h"
#include "platform/engine/engine.h"
#include "platform/render/window_placement.h"

namespace hillrace {

class WindowMemory final : public hr::Subsystem {
  public:
    // Puts the window back where it was stored, if it was.
    explicit WindowMemory(hr::Engine& engine);

    // Stores the window's state when it has changed since last stored.
    void beginFrame() override;
    void sceneChanged() override;

    // The stored state; nothing unless a size of at least one pixel each way and the place were stored.
    static std::optional<hr::WindowState> remembered(const SavedData& saved);
    static void remember(SavedData& saved, const hr::WindowState& state);

  private:
    hr::Engine& engine_;
    std::optional<hr::WindowState> stored_;
};

}  // namespace hillrace
