#pragma once
// The ink of things on the track, in metres: around a part and around small parts; they are drawn in
// metres, y down, like every world picture.

namespace hillrace::art::track {

inline constexpr float kLine = 0.03f;
inline constexpr float kThin = 0.018f;

}  // namespace hillrace::art::track
