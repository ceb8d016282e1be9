/*
 * Carries the window's state between the render system and the preferences. The constructor
 * restores a stored state, sceneChanged takes the opening state as the baseline, and beginFrame
 * compares the live state with that baseline and writes only on a difference. The baseline,
 * stored_, is what keeps the preferences from being written in every frame.
 */
#include "game/menus/window_memory.h"

#include "game/data/saved_keys.h"
#include "platform/render/render_system.h"

namespace hillrace {

WindowMemory::WindowMemory(hr::Engine& engine) : engine_(engine) {
    auto* render = engine_.subsystem<hr::RenderSystem>();
    if (!render || !render->windowed()) return;
    SavedData saved(engine_.preferences());
    if (std::optional<hr::WindowState> state = remembered(saved)) render->restoreWindow(*state);
}

std::optional<hr::WindowState> WindowMemory::remembered(const SavedData& saved) {
    // A missing key would read as 0 and pass for a real coordinate, so all four must exist. The
    // full screen key is not required: without it the window comes back windowed.
    for (std::string_view key : {keys::kWindowX, keys::kWindowY, keys::kWindowWidth, keys::kWindowHeight}) {
        if (!saved.hasKey(key)) return std::nullopt;
    }
    hr::WindowState state;
    state.rect = {saved.getInt(keys::kWindowX), saved.getInt(keys::kWindowY),
                  saved.getInt(keys::kWindowWidth), saved.getInt(keys::kWindowHeight)};
    if (state.rect.width <= 0 || state.rect.height <= 0) return std::nullopt;
    state.fullscreen = saved.getInt(keys::kWindowFullscreen) == 1;
    return state;
}

void WindowMemory::remember(SavedData& saved, const hr::WindowState& state) {
    saved.setInt(keys::kWindowX, state.rect.x);
    saved.setInt(keys::kWindowY, state.rect.y);
    saved.setInt(keys::kWindowWidth, state.rect.width);
    saved.setInt(keys::kWindowHeight, state.rect.height);
    saved.setInt(keys::kWindowFullscreen, state.fullscreen ? 1 : 0);
}

void WindowMemory::beginFrame() {
    auto* render = engine_.subsystem<hr::RenderSystem>();
    if (!render) return;
    std::optional<hr::WindowState> now = render->windowState();
    if (!now || now == stored_) return;
    SavedData saved(engine_.preferences());
    remember(saved, *now);
    stored_ = now;
}

void WindowMemory::sceneChanged() {
    // The window opens with the first scene, where it was remembered or where the system put it: only a
    // move from there is the player's to store.
    auto* render = engine_.subsystem<hr::RenderSystem>();
    // Only an empty baseline is filled. Overwriting it at a later scene change would make a move
    // that beginFrame has not seen yet look already stored.
    if (render && !stored_) stored_ = render->windowState();
}

}  // namespace hillrace
