#pragma once
// One item of an older list (cars or levels): while it stands within 100 units of the centre point,
// it is the list's current item.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hillrace {

class CarSelect;
class LevelSelect;

class CurrentSelected final : public hr::Component {
    HR_COMPONENT(CurrentSelected)
  public:
    int id = 0;
    hr::Ref<hr::GameObject> centerPoint;
    float Dist = 0.0f;
    hr::Ref<hillrace::CarSelect> carSelect;
    hr::Ref<hillrace::LevelSelect> levelSelect;

    static void describe(hr::TypeBuilder<CurrentSelected>& type);

  protected:
    void onFrame() override;
};

}  // namespace hillrace
