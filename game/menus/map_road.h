#pragma once
// What the map-content components of the race scenes share: when the scene first runs, create the
// level object of the stored level ("<prefix>1" to "<prefix>8"; the first for a level outside them).

#include <string>

#include "platform/engine/component.h"

namespace hillrace {

class MapRoad : public hr::Component {
  public:
    static constexpr int kLevels = 8;

    // The packaged level object for a level index, or "" outside 0..7.
    std::string levelObjectName(int levelIndex) const;

  protected:
    explicit MapRoad(std::string levelPrefix) : levelPrefix_(std::move(levelPrefix)) {}
    void onStart() override;

  private:
    std::string levelPrefix_;
};

}  // namespace hillrace
