/*
 * Loads the preference into the toggle at the start and writes it back on each SetVibration call,
 * with the toggle's state inverted in both directions.
 */
#include "game/menus/vibration_setting.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/engine.h"

namespace hillrace {

void VibrationSetting::describe(hr::TypeBuilder<VibrationSetting>& type) {
    type.HR_FIELD(toggle).HR_OPERATION(SetVibration);
}

void VibrationSetting::onStart() {
    // Without notice, so opening the panel writes nothing.
    if (toggle) toggle->setIsOnWithoutNotify(SavedData(engine().preferences()).getInt(keys::kVibration) == 0);
}

void VibrationSetting::SetVibration() {
    // Mirrors the test in onStart; the two must change together.
    if (toggle) SavedData(engine().preferences()).setInt(keys::kVibration, toggle->isOn() ? 0 : 1);
}

}  // namespace hillrace
