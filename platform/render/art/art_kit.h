#pragma once
// The catalogue of every picture hillrace shows, drawn by code at load time (the repository holds no
// binary art). World pictures are drawn at about 100 pixels per metre, vehicles facing +x; ui_ pictures
// are sized for a 1920x1080 reference raster.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/art/bitmap.h"
#include "platform/render/art/sprite_info.h"

namespace hr::art {

// Where the wheels of a car design go, in metres from the body's pivot (its centre), x forward, y up.
struct CarLayout {
    float rearWheelX = 0, frontWheelX = 0, wheelY = 0;
    float wheelRadius = 0;
};

class ArtKit {
  public:
    static constexpr int kCarDesigns = 8;
    // The speedometer dial reads 0 to kDialMaximum; the needle, pointing straight up at rotation 0,
    // shows 0 when turned kDialZeroDegrees clockwise and kDialMaximum at kDialFullDegrees. The race turns
    // the needle 4 degrees per metre a second and reads out five times the speed under gas, so the dial
    // carries 0.8 degrees per unit of the readout: 300 over its 240 degrees.
    static constexpr int kDialMaximum = 300;
    static constexpr float kDialZeroDegrees = -120;
    static constexpr float kDialFullDegrees = 120;

    // Every catalogued name, in a stable order: cars, track objects, scenery, particles, interface.
    static const std::vector<std::string>& names();
    static bool has(std::string_view name);
    // Draws the picture anew on every call; throws std::out_of_range for a name not in the catalogue.
    static Bitmap draw(std::string_view name);
    // Throws std::out_of_range for a name not in the catalogue.
    static SpriteInfo info(std::string_view name);
    // Throws std::out_of_range for a design outside 0..kCarDesigns-1.
    static CarLayout carLayout(int design);
};

}  // namespace hr::art
