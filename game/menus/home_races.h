#pragma once
// The races of the home screen and the older item screens: the scene "Level" followed by the chosen
// item's index ("SelectedLevel"), one per map of the home list. A race whose scene is not in this build
// yet is coming soon: its entry can be bought, not played.

#include <string>

#include "platform/engine/engine.h"

namespace hillrace {

inline std::string homeRaceScene(int index) {
    return "Level" + std::to_string(index);
}

inline bool homeRaceInBuild(const hr::Engine& engine, int index) {
    return engine.hasScene(homeRaceScene(index));
}

}  // namespace hillrace
