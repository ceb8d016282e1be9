#pragma once
// The map-content components, one in each race scene: each builds the level object of the stored level
// from its own eight ("<prefix>1" to "<prefix>8"), and is its map, in the map screens' order.

#include "game/menus/map_road.h"

namespace hillrace {

class Green_Road final : public MapRoad {
    HR_COMPONENT(Green_Road)
  public:
    Green_Road() : MapRoad(1, "GreenRoad_Level") {}
    static void describe(hr::TypeBuilder<Green_Road>&) {}
};

class City_Road1 final : public MapRoad {
    HR_COMPONENT(City_Road1)
  public:
    City_Road1() : MapRoad(2, "CityRoad_Level") {}
    static void describe(hr::TypeBuilder<City_Road1>&) {}
};

class City_Road2 final : public MapRoad {
    HR_COMPONENT(City_Road2)
  public:
    City_Road2() : MapRoad(3, "CityRoad2_Level") {}
    static void describe(hr::TypeBuilder<City_Road2>&) {}
};

class City_Road3 final : public MapRoad {
    HR_COMPONENT(City_Road3)
  public:
    City_Road3() : MapRoad(4, "CityRoad3_Level") {}
    static void describe(hr::TypeBuilder<City_Road3>&) {}
};

class NightMood_Road final : public MapRoad {
    HR_COMPONENT(NightMood_Road)
  public:
    NightMood_Road() : MapRoad(5, "NightModeRoad_Level") {}
    static void describe(hr::TypeBuilder<NightMood_Road>&) {}
};

// Maps 6 and 7, in the same pattern.
class Desert_Road final : public MapRoad {
    HR_COMPONENT(Desert_Road)
  public:
    Desert_Road() : MapRoad(6, "DesertRoad_Level") {}
    static void describe(hr::TypeBuilder<Desert_Road>&) {}
};

class Snow_Road final : public MapRoad {
    HR_COMPONENT(Snow_Road)
  public:
    Snow_Road() : MapRoad(7, "SnowRoad_Level") {}
    static void describe(hr::TypeBuilder<Snow_Road>&) {}
};

}  // namespace hillrace
