#pragma once
// The geometry of the eight car designs, written here once: the extents each body is drawn into and
// where its wheels go, in design coordinates (metres, x forward, y down, y = 0 on the line through both
// wheel centres). The car pictures are drawn to it, and the layout below, read from it, says where the
// wheels sit against the body picture.

namespace hillrace::art {

inline constexpr int kCarDesigns = 8;

struct CarGeometry {
    // The extents the body draws into.
    float left, right, top, bottom;
    // The wheel centres along x.
    float rearX, frontX;
    // The tyre's rolling radius, its ink outline included.
    float wheelRadius;
};

// Where the wheels of a car design go, in metres from the body picture's pivot (its centre), x
// forward, y up.
struct CarLayout {
    float rearWheelX = 0, frontWheelX = 0, wheelY = 0;
    float wheelRadius = 0;
};

// Both throw std::out_of_range for a design outside 0..kCarDesigns-1.
const CarGeometry& carGeometry(int design);
CarLayout carLayout(int design);

}  // namespace hillrace::art
