/*
 * Turns the levels stored for carID into values on the car's controller, once, when the component
 * is created. Each level is an index into a table read through lookUp, and a part whose table is
 * empty leaves the controller's value as it stands. The engine level is used twice, for the motor
 * power and for the wheel's torque.
 */
#include "game/vehicle/upgrade_loader.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/vehicle/car_controller.h"
#include "platform/engine/engine.h"
#include "platform/physics/wheel_joint_2d.h"

namespace hillrace {

void UpgradeLoader::describe(hr::TypeBuilder<UpgradeLoader>& type) {
    type.HR_FIELD(carID)
        .HR_FIELD(carController)
        .HR_FIELD(engineUpgrade)
        .HR_FIELD(speedUpgrade)
        .HR_FIELD(rotateUpgrade)
        .HR_FIELD(fuelUpgrade)
        .HR_FIELD(torqueUpgrade);
}

float UpgradeLoader::lookUp(const std::vector<float>& table, int level, const char* what) const {
    if (table.empty()) return 0.0f;
    if (level >= 0 && level < static_cast<int>(table.size())) return table[static_cast<size_t>(level)];
    engine().log().warning("car {}: stored {} level {} is outside its table of {}; using level 0", carID,
                           what, level, table.size());
    return table.front();
}

void UpgradeLoader::onCreate() {
    if (!carController) return;
    SavedData saved(engine().preferences());
    const int engineLevel = saved.getInt(keys::engine(carID));
    if (!engineUpgrade.empty()) carController->motorPower = lookUp(engineUpgrade, engineLevel, "engine");
    if (!torqueUpgrade.empty() && carController->motorWheel) {
        // The entry is a factor on the torque the wheel already has: with 1.2 at the stored level,
        // 50 becomes 60. The other tables replace their value outright.
        carController->motorWheel->motor.maxMotorTorque *= lookUp(torqueUpgrade, engineLevel, "engine");
    }
    if (!speedUpgrade.empty())
        carController->maxSpeed = lookUp(speedUpgrade, saved.getInt(keys::speed(carID)), "speed");
    if (!rotateUpgrade.empty()) {
        carController->RotateForce =
            lookUp(rotateUpgrade, saved.getInt(keys::suspension(carID)), "suspension");
    }
}

}  // namespace hillrace
