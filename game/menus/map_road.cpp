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
    std::string name = levelObjectName(level);
    if (name.empty()) return;
    hr::TemplateRef source{name, engine().resources().loadTemplate(name)};
    if (!source) {
        engine().log().error("{}: no level object named {}", typeInfo().name, name);
        return;
    }
    engine().instantiate(source);
    engine().reclaimMemory();
}

}  // namespace hillrace
