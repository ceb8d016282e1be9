/*
 * Opens the levels the player has unlocked on the chosen map and stores the one picked.
 * LoadSelectedMap only opens buttons and locks none, so they have to start out locked.
 * LoadCarSelection stores the choice before it shows the loading object, whose active state then
 * blocks further presses.
 */
#include "game/menus/level_selection.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/ui/image.h"

namespace hillrace {

void Level_Selection::describe(hr::TypeBuilder<Level_Selection>& type) {
    type.HR_FIELD(levelButtons)
        .HR_FIELD(lockImages)
        .HR_FIELD(levelTextColor)
        .HR_FIELD(unLockColor)
        .HR_FIELD(unLock_Image)
        .HR_FIELD(loading)
        .HR_FIELD(unlockedLevel)
        .HR_OPERATION(LoadCarSelection);
}

// The unlocked value is the highest open index, not a count: 2 opens buttons 0, 1 and 2, and 0
// opens just the first. A map number outside 1 to kMaps, or a negative value, leaves the buttons
// as the scene set them.
void Level_Selection::LoadSelectedMap() {
    SavedData saved(engine().preferences());
    int map = saved.getInt(keys::kCurrentTrack);
    if (map < 1 || map > keys::kMaps) return;
    unlockedLevel = saved.getInt(keys::mapUnlockedLevels(map));
    if (unlockedLevel < 0) return;
    // A stored value past the last button opens every button there is, not memory beyond them.
    for (int i = 0; i <= unlockedLevel; ++i) {
        auto index = static_cast<size_t>(i);
        if (index < levelButtons.size() && levelButtons[index]) {
            hr::Button& button = *levelButtons[index];
            button.interactable = true;
            // Only map 1 swaps the button picture.
            if (map == 1) {
                if (auto* picture = button.gameObject().getComponent<hr::Image>())
                    picture->sprite = unLock_Image;
            }
        }
        if (index < lockImages.size() && lockImages[index]) lockImages[index]->setActive(false);
        if (index < levelTextColor.size() && levelTextColor[index])
            levelTextColor[index]->color = unLockColor;
    }
}

void Level_Selection::LoadCarSelection(int a) {
    // The level is chosen once; a second press while the vehicle screen loads changes nothing.
    if (loading && loading->activeSelf()) return;
    // Buttons count from 1 and the saved level from 0: button 3 stores 2.
    SavedData(engine().preferences()).setInt(keys::kSelectedLevel, a - 1);
    if (auto* click = gameObject().getComponent<hr::AudioSource>()) click->Play();
    if (loading) loading->setActive(true);
}

}  // namespace hillrace
