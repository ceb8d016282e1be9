/*
 * Each frame both classes read a car's speed, advance a stored offset through scrollStep and write
 * it to the renderer as the horizontal texture offset. Without a car they return early and the
 * offset stays. ScrollTexture takes its car from StartPoint in a delayed routine;
 * ScrollTexture_Menu uses the reference it was given.
 */
#include "game/track/scroll_texture.h"

#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/engine/engine.h"

namespace hillrace {

namespace {
// One scroll step: the offset grows by the car's signed speed over the divisor, in texture widths.
float scrollStep(float offset, float carSpeed, float divisor, float frameTime) {
    // A larger divisor scrolls more slowly: at speed 10 and divisor 0.5, a frame of 0.02 s adds
    // 0.4.
    return offset + frameTime * carSpeed / divisor;
}
}  // namespace

void ScrollTexture::describe(hr::TypeBuilder<ScrollTexture>& type) {
    type.HR_FIELD(scrollSpeed)
        .HR_FIELD(offset)
        .HR_FIELD(CheckSpeed)
        .HR_FIELD(StartPoint)
        .HR_FIELD(CarController)
        .HR_FIELD(meshRenderer);
}

void ScrollTexture::onStart() {
    startRoutine(takeCar(), "takeCar");
}

hr::Routine ScrollTexture::takeCar() {
    co_await hr::wait(0.1);
    if (StartPoint) CarController = StartPoint->playerCar;
}

void ScrollTexture::onFrame() {
    if (!CarController) return;
    // The grid's present car comes first, so a change of playerCar is followed without running
    // takeCar again; CarController is the fallback.
    CheckSpeed = StartPoint && StartPoint->playerCar ? StartPoint->playerCar->speed : CarController->speed;
    offset = scrollStep(offset, CheckSpeed, scrollSpeed, time().delta());
    if (meshRenderer) meshRenderer->textureOffset = {offset, 0.0f};
}

void ScrollTexture_Menu::describe(hr::TypeBuilder<ScrollTexture_Menu>& type) {
    type.HR_FIELD(scrollSpeed)
        .HR_FIELD(offset)
        .HR_FIELD(CheckSpeed)
        .HR_FIELD(CarController)
        .HR_FIELD(meshRenderer);
}

void ScrollTexture_Menu::onFrame() {
    if (!CarController) return;
    CheckSpeed = CarController->speed;
    offset = scrollStep(offset, CheckSpeed, scrollSpeed, time().delta());
    if (meshRenderer) meshRenderer->textureOffset = {offset, 0.0f};
}

}  // namespace hillrace
