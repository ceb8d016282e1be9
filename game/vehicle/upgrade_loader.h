#pragma once
// Writes the stored upgrade levels of a car's index into its controller when the car is created. The
// race power the start grid sets replaces the engine level's motor speed, so the engine level also
// scales the driven wheel's torque: that is what a bought engine gives on the climbs.

#include <vector>

#include "platform/engine/component.h"

namespace hillrace {

class CarController;

class UpgradeLoader final : public hr::Component {
    HR_COMPONENT(UpgradeLoader)
  public:
    int carID = 0;
    hr::Ref<CarController> carController;
    std::vector<float> engineUpgrade;
    std::vector<float> speedUpgrade;
    std::vector<float> rotateUpgrade;
    std::vector<float> fuelUpgrade;
    // Entry k = the factor on the driven wheel's maximum motor torque at engine level k.
    std::vector<float> torqueUpgrade;

    static void describe(hr::TypeBuilder<UpgradeLoader>& type);

  protected:
    void onCreate() override;

  private:
    // Entry `level` of a table; a stored level outside the table falls back to entry 0 (logged).
    float lookUp(const std::vector<float>& table, int level, const char* what) const;
};

}  // namespace hillrace
