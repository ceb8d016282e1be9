#pragma once
// The speedometer dial reads 0 to kDialMaximum; the needle, pointing straight up at rotation 0, shows 0
// when turned kDialZeroDegrees clockwise and kDialMaximum at kDialFullDegrees. The race turns the
// needle 4 degrees per metre a second and reads out five times the speed under gas, so the dial carries
// 0.8 degrees per unit of the readout: 300 over its 240 degrees.

namespace hillrace::art {

inline constexpr int kDialMaximum = 300;
inline constexpr float kDialZeroDegrees = -120;
inline constexpr float kDialFullDegrees = 120;

}  // namespace hillrace::art
