#pragma once
// The menu counterpart of the start grid: one random car that drives itself as a demo.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"

namespace hillrace {

class CarController;

class StartPoint1 final : public hr::Component {
    HR_COMPONENT(StartPoint1)
  public:
    static inline hr::Ref<StartPoint1> instance;
    std::vector<hr::TemplateRef> cars;
    hr::Ref<CarController> playerCar;

    static void describe(hr::TypeBuilder<StartPoint1>& type);

  protected:
    void onStart() override;
};

}  // namespace hillrace
