/*
 * Dresses the backdrop from a map number that counts from 1, read from the save at the start or
 * handed to ShowMap later. ShowMap settles the number first, because both the theme and the extras
 * are looked up with it.
 */
#include "game/menus/map_scenery.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace hillrace {

void MapScenery::describe(hr::TypeBuilder<MapScenery>& type) {
    type.HR_FIELD(themes)
        .HR_FIELD(layers)
        .HR_FIELD(layerPictures)
        .HR_FIELD(extras)
        .HR_FIELD(map)
        .HR_OPERATION(ShowMap);
}

void MapScenery::onStart() {
    ShowMap(SavedData(engine().preferences()).getInt(keys::kCurrentTrack));
}

void MapScenery::ShowMap(int number) {
    if (themes.empty()) return;
    // With seven themes, 7 is kept, while 0 and 8 both become 1.
    map = number >= 1 && number <= static_cast<int>(themes.size()) ? number : 1;
    const std::string& theme = themes[static_cast<size_t>(map - 1)];
    auto* render = engine().subsystem<hr::RenderSystem>();
    for (size_t i = 0; i < layers.size() && i < layerPictures.size(); ++i) {
        if (!layers[i] || !render) continue;
        std::string name = layerPictures[i] + theme;
        // A theme without a picture for this layer keeps the one it has.
        if (render->pictures().has(name)) layers[i]->sprite = render->sprites().find(name);
    }
    hr::GameObject* shown =
        static_cast<size_t>(map) <= extras.size() ? extras[static_cast<size_t>(map - 1)].get() : nullptr;
    // Compared by object, not by position, so a group listed for two maps stays on when either of
    // them is shown.
    for (const auto& group : extras) {
        if (group && group.get() != shown) group->setActive(false);
    }
    if (shown) shown->setActive(true);
}

}  // namespace hillrace
