#pragma once
// The eight car designs: the car template each is drawn for, and the extents its body is drawn into,
// in design coordinates (metres, x forward, y down, y = 0 on the line through both wheel centres).
//
// Where the wheels go is the car's own: its template's values rearWheelX, frontWheelX, wheelY and
// wheelRadius (metres from the body's centre, x forward, y up), which its physics reads too. The
// pictures are drawn to that layout: the wheel arches stand over the wheels, and the body picture is
// centred on the body's centre, so it reaches as far below the wheel line as its top and the layout's
// height put the centre.

#include <array>
#include <filesystem>
#include <string>

namespace hr {
class Resources;
}

namespace hillrace::art {

inline constexpr int kCarDesigns = 8;

struct CarGeometry {
    // The car template ("Car_Jeep") whose layout the design is drawn to.
    const char* carTemplate;
    // The extents the body draws into, left to right and its top; its bottom follows from the layout.
    double left, right, top;
};

// Where the wheels of a car go, in metres from the body's centre (its picture's pivot), x forward,
// y up.
struct CarLayout {
    double rearWheelX = 0, frontWheelX = 0, wheelY = 0;
    double wheelRadius = 0;
};

using CarLayouts = std::array<CarLayout, kCarDesigns>;

// Throws std::out_of_range for a design outside 0..kCarDesigns-1.
const CarGeometry& carGeometry(int design);

// Every design's layout, read from its car template (or a template it is based on). Throws
// hr::DataError naming the file and the value when a template lacks one or gives something else than
// a number, and std::runtime_error when a design's template does not exist.
CarLayouts readCarLayouts(hr::Resources& templates);
// The same from the templates under an asset folder's templates/, for the tools and tests that draw
// the cars without a running game.
CarLayouts readCarLayouts(const std::filesystem::path& templateFolder);

}  // namespace hillrace::art
