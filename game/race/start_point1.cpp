/*
 * Spawns one random car at this object's position when the scene starts and sets its controller,
 * found on the car's first child, to HoriTemp 1 and maxSpeed 30. An empty roster spawns nothing
 * and leaves playerCar unset.
 */
#include "game/race/start_point1.h"

#include "game/vehicle/car_controller.h"
#include "platform/engine/engine.h"

namespace hillrace {

void StartPoint1::describe(hr::TypeBuilder<StartPoint1>& type) {
    type.HR_STATIC_FIELD(instance).HR_FIELD(cars).HR_FIELD(playerCar);
}

void StartPoint1::onStart() {
    instance = this;
    if (cars.empty()) return;
    int pick = engine().random().range(0, static_cast<int>(cars.size()));
    hr::GameObject& car = engine().instantiate(cars[static_cast<size_t>(pick)], transform().position(),
                                               transform().eulerAngles());
    hr::GameObject* body = car.child(0);
    playerCar = body ? body->getComponent<CarController>() : nullptr;
    if (playerCar) {
        playerCar->HoriTemp = 1.0f;
        playerCar->maxSpeed = 30.0f;
    }
}

}  // namespace hillrace
