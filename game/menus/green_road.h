#pragma once
// The map content of the Green Road race scene: builds "GreenRoad_Level1" to "GreenRoad_Level8".

#include "game/menus/map_road.h"

namespace hillrace {

class Green_Road final : public MapRoad {
    HR_COMPONENT(Green_Road)
  public:
    Green_Road() : MapRoad("GreenRoad_Level") {}
    static void describe(hr::TypeBuilder<Green_Road>&) {}
};

}  // namespace hillrace
