#pragma once
// The logical canvas every frame is drawn on: 1920×1080, letterboxed into any window shape. World
// projection, the user interface and screenshots all work in its units.

namespace hr {

inline constexpr int kCanvasWidth = 1920;
inline constexpr int kCanvasHeight = 1080;
inline constexpr float kCanvasAspect = static_cast<float>(kCanvasWidth) / static_cast<float>(kCanvasHeight);

}  // namespace hr
