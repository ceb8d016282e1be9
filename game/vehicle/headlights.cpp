/*
 * Asks the start grid for its cars anew each frame, so a car that appears late is lit on the first
 * frame it is found.
 */
#include "game/vehicle/headlights.h"

#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/engine/object.h"

namespace hillrace {

void Headlights::describe(hr::TypeBuilder<Headlights>& type) {
    type.HR_FIELD(lamp).HR_FIELD(lit);
}

void Headlights::onFrame() {
    StartPoint* grid = StartPoint::instance.get();
    if (!grid) return;
    // The lamp path starts at the car's root, which is the parent of the object holding the
    // controller.
    hr::GameObject* player = grid->playerCar ? grid->playerCar->gameObject().parent() : nullptr;
    int count = 0;
    for (hr::GameObject* car : {player, grid->Newcar.get(), grid->Newcar1.get()}) {
        hr::GameObject* light = car ? car->findDescendant(lamp) : nullptr;
        if (!light) continue;
        if (!light->activeSelf()) light->setActive(true);
        // Lamps that were already on count too.
        ++count;
    }
    lit = count;
}

}  // namespace hillrace
