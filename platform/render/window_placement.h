#pragma once
// Where a window the player placed in an earlier run goes now: the displays may have changed since
// (a monitor unplugged, a smaller screen), so a window that would land off every display is centred on
// the first one, and a size that no longer fits the display it lands on is shrunk to fit. No SDL here,
// so the rules are tested without a display.

#include <span>

namespace hr {

struct WindowRect {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// What is remembered of a window: where it stood and its size while windowed, and whether it was full
// screen.
struct WindowState {
    WindowRect rect;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

struct WindowPlacement {
    WindowRect rect;
    bool centred = false;  // the remembered position was off every display
};

// The smallest window the game lays its canvas out in.
inline constexpr int kMinimumWindowWidth = 480;
inline constexpr int kMinimumWindowHeight = 270;
// How much of a window must lie on a display for the player to see it and take hold of it.
inline constexpr int kWindowGrip = 64;

// `displays` are the usable bounds of each display, the first being the primary one; with none the
// remembered rectangle is kept as it is.
WindowPlacement placeWindow(const WindowRect& remembered, std::span<const WindowRect> displays);

}  // namespace hr
