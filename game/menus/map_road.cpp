#include "game/menus/map_road.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"

namespace hillrace {

std::string MapRoad::levelObjectName(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= kLevels) return {};
    return levelPrefix_ + std::to_string(levelIndex + 1);
}

void MapRoad::onStart() {
    int level = SavedData(engine().preferences()).getInt(keys::kSelectedLevel);
    if (level < 0 || level >= kLevels) {
        // A race without its track would drop the cars into the void and never finish; the level
        // loader races level 1 for such a value, so the track is level 1's.
        engine().log().warning("{}: saved level {} is not among the {} levels of this map; building level 1",
                               typeInfo().name, level, kLevels);
        level = 0;
    }
    std::string name = levelObjectName(level);
    hr::TemplateRef source{name, engine().resources().loadTemplate(name)};
    if (!source) {
        engine().log().error("{}: no level object named {}", typeInfo().name, name);
        return;
    }
    engine().instantiate(source);
    engine().reclaimMemory();
}

}  // namespace hillrace
