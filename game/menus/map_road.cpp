#include "game/menus/map_road.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"

namespace hillrace {

std::string MapRoad::levelObjectName(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= kLevels) return {};
    return levelPrefix_ + std::to_string(levelIndex + 1);
}

hr::TemplateRef MapRoad::storedLevel() {
    int level = SavedData(engine().preferences()).getInt(keys::kSelectedLevel);
    if (level < 0 || level >= kLevels) {
        // A race without its track would drop the cars into the void and never finish; the level
        // loader races level 1 for such a value, so the track is level 1's.
        engine().log().warning("{}: saved level {} is not among the {} levels of this map; building level 1",
                               typeInfo().name, level, kLevels);
        level = 0;
    }
    std::string name = levelObjectName(level);
    std::shared_ptr<const hr::Template> found;
    try {
        found = engine().resources().loadCheckedTemplate(name);
    } catch (const hr::DataError& e) {
        throw hr::ValueError("the level object " + name + " is broken: " + e.what());
    }
    if (!found) throw hr::ValueError("no level object named " + name);
    return {name, std::move(found)};
}

void MapRoad::onSceneBuilt() {
    level_ = storedLevel();
}

void MapRoad::onStart() {
    // A map content made during play, not with its scene, picks its level now.
    if (!level_) level_ = storedLevel();
    engine().instantiate(level_);
    level_ = {};  // the copy is made; the reclaim below may let the template go
    engine().reclaimMemory();
}

}  // namespace hillrace
