#pragma once
// Writes the stored upgrade levels of a car's index into its controller when the car is created.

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

    static void describe(hr::TypeBuilder<UpgradeLoader>& type);

  protected:
    void onCreate() override;

  private:
    // Entry `level` of a table; a stored level outside the table falls back to entry 0 (logged).
    float lookUp(const std::vector<float>& table, int level, const char* what) const;
};

}  // namespace hillrace
