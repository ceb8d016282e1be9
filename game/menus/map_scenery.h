#pragma once
// A menu backdrop dressed in the chosen map's look ("currentTrack"), so the screens between the map
// screen and the race show the road the player is about to drive: each layer takes its map's picture,
// the name of the layer's picture followed by the map's theme ("sky_" + "city1"), and the map's own
// extras (a sun, clouds, the moon and stars) show while every other map's are hidden. A map number
// outside the list shows the first map.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/quad_renderer.h"

namespace hillrace {

class MapScenery final : public hr::Component {
    HR_COMPONENT(MapScenery)
  public:
    // Each map's picture theme, in map order.
    std::vector<std::string> themes;
    std::vector<hr::Ref<hr::QuadRenderer>> layers;
    // The start of each layer's picture name.
    std::vector<std::string> layerPictures;
    // Each map's extras, in map order; an empty entry shows none.
    std::vector<hr::Ref<hr::GameObject>> extras;
    // The map shown, 1 to the number of themes.
    int map = 1;

    void ShowMap(int number);

    static void describe(hr::TypeBuilder<MapScenery>& type);

  protected:
    void onStart() override;
};

}  // namespace hillrace
