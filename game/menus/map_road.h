#pragma once
// What the map-content components of the race scenes share: when the scene first runs, create the
// level object of the stored level ("<prefix>1" to "<prefix>8"; the first for a level outside them).
// The level object is loaded and checked while the race scene is built: a broken one (a truncated
// file, a ground of one point) refuses the race with its file, line and field, so no race runs
// without its track.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"

namespace hillrace {

class MapRoad : public hr::Component {
  public:
    static constexpr int kLevels = 8;

    // The packaged level object for a level index, or "" outside 0..7.
    std::string levelObjectName(int levelIndex) const;
    // The number of the map this road is ("currentTrack" when the map screen chose it), which keys the
    // records of its levels whichever screen started the race.
    int mapNumber() const { return mapNumber_; }

  protected:
    MapRoad(int mapNumber, std::string levelPrefix)
        : mapNumber_(mapNumber), levelPrefix_(std::move(levelPrefix)) {}
    void onSceneBuilt() override;
    void onStart() override;

  private:
    // The stored level's object, loaded and checked; throws ValueError when there is none or it is
    // broken.
    hr::TemplateRef storedLevel();

    int mapNumber_;
    std::string levelPrefix_;
    hr::TemplateRef level_;
};

}  // namespace hillrace
