#pragma once
// The races of the home screen and the older item screens: the scene "Level" followed by the chosen
// item's index ("SelectedLevel"), one per map of the home list. A race whose scene is not in this build
// yet is coming soon: its entry can be bought, not played.

#include <string>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"

namespace hillrace {

inline std::string homeRaceScene(int index) {
    return "Level" + std::to_string(index);
}

inline bool homeRaceInBuild(const hr::Engine& engine, int index) {
    return engine.hasScene(homeRaceScene(index));
}

// Chooses the race of entry `index`. Its map is stored too, as the map screen stores the map it opens:
// the race's finish unlocks the levels of the map in "currentTrack", which must be this one.
inline void chooseHomeRace(hr::Engine& engine, int index) {
    SavedData saved(engine.preferences());
    saved.setInt(keys::kSelectedLevel, index);
    saved.setInt(keys::kCurrentTrack, index + 1);
}

}  // namespace hillrace
