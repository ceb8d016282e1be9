#include "game/art/car_designs.h"

#include <stdexcept>
#include <string>

namespace hillrace::art {

namespace {

// left, right, top, bottom; rear and front wheel x; wheel radius.
const CarGeometry kGeometry[kCarDesigns] = {
    {-2.29f, 2.16f, -1.44f, 0.04f, -1.25f, 1.3f, 0.5f},    // jeep
    {-2.08f, 2.12f, -1.35f, 0.02f, -1.3f, 1.36f, 0.45f},   // pickup
    {-2.02f, 2.06f, -1.54f, -0.01f, -1.22f, 1.4f, 0.48f},  // buggy
    {-2.1f, 2.16f, -1.7f, 0.05f, -1.35f, 1.35f, 0.7f},     // monster
    {-2.0f, 2.1f, -1.34f, 0.22f, -1.25f, 1.3f, 0.4f},      // rally
    {-2.09f, 2.11f, -1.34f, -0.01f, -1.32f, 1.38f, 0.4f},  // sports
    {-2.04f, 2.19f, -1.6f, -0.02f, -1.3f, 1.32f, 0.47f},   // police
    {-2.04f, 2.12f, -1.68f, 0.0f, -1.25f, 1.3f, 0.55f},    // racingTruck
};

}  // namespace

const CarGeometry& carGeometry(int design) {
    if (design < 0 || design >= kCarDesigns)
        throw std::out_of_range("car design " + std::to_string(design) + " is not in 0.." +
                                std::to_string(kCarDesigns - 1));
    return kGeometry[design];
}

CarLayout carLayout(int design) {
    const CarGeometry& g = carGeometry(design);
    float cx = (g.left + g.right) / 2, cy = (g.top + g.bottom) / 2;
    return {g.rearX - cx, g.frontX - cx, cy, g.wheelRadius};
}

}  // namespace hillrace::art
