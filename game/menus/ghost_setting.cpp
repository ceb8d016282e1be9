/*
 * Ties a toggle to the stored ghost switch, reading it on start, where a missing value counts as
 * on.
 */
#include "game/menus/ghost_setting.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"

namespace hillrace {

void GhostSetting::describe(hr::TypeBuilder<GhostSetting>& type) {
    type.HR_FIELD(toggle).HR_OPERATION(SetGhost);
}

void GhostSetting::onStart() {
    // Without notice, so opening the panel writes nothing.
    if (toggle)
        toggle->setIsOnWithoutNotify(SavedData(engine().preferences()).getInt(keys::kGhost, keys::kOn) != 0);
}

void GhostSetting::SetGhost() {
    // Writes kOn (3) or 0, though any value but 0 reads as on.
    if (toggle) SavedData(engine().preferences()).setInt(keys::kGhost, toggle->isOn() ? keys::kOn : 0);
}

}  // namespace hillrace
