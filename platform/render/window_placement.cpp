/*
 * Turns a remembered window rectangle into one that fits the current displays. The first display
 * that the window grips on both axes supplies the size limits and leaves the position alone; when
 * none qualifies, the first display is used and the window is centred there.
 */
#include "platform/render/window_placement.h"

#include <algorithm>

namespace hr {

namespace {

// Shared length of two spans on one axis, 0 when they are apart: 0..800 against 760..1760 gives
// 800 - 760 = 40, below kWindowGrip.
int overlap(int start, int length, int otherStart, int otherLength) {
    return std::max(0, std::min(start + length, otherStart + otherLength) - std::max(start, otherStart));
}

bool grips(const WindowRect& window, const WindowRect& display) {
    return overlap(window.x, window.width, display.x, display.width) >= kWindowGrip &&
           overlap(window.y, window.height, display.y, display.height) >= kWindowGrip;
}

}  // namespace

WindowPlacement placeWindow(const WindowRect& remembered, std::span<const WindowRect> displays) {
    WindowPlacement placement{remembered, false};
    WindowRect& rect = placement.rect;
    // Raised before the grip test, so a remembered size of zero can still match a display.
    rect.width = std::max(rect.width, kMinimumWindowWidth);
    rect.height = std::max(rect.height, kMinimumWindowHeight);
    if (displays.empty()) return placement;
    auto on = std::find_if(displays.begin(), displays.end(),
                           [&](const WindowRect& display) { return grips(rect, display); });
    const WindowRect& display = on != displays.end() ? *on : displays.front();
    // The lower bound drops to the display's width when that is under the minimum, because
    // std::clamp needs low <= high: a 400 wide display gives 400.
    rect.width = std::clamp(rect.width, std::min(kMinimumWindowWidth, display.width), display.width);
    rect.height = std::clamp(rect.height, std::min(kMinimumWindowHeight, display.height), display.height);
    if (on == displays.end()) {
        placement.centred = true;
        rect.x = display.x + (display.width - rect.width) / 2;
        rect.y = display.y + (display.height - rect.height) / 2;
    }
    return placement;
}

}  // namespace hr
