/*
 * Starts a routine that sets the coin sound's volume, when a source is assigned, before its first
 * wait.
 */
#include "game/menus/settings_loader.h"

#include "platform/engine/engine.h"

namespace hillrace {

void SettingsLoader::describe(hr::TypeBuilder<SettingsLoader>& type) {
    type.HR_FIELD(coinAudio);
}

void SettingsLoader::onStart() {
    startRoutine(settle(), "settle");
}

hr::Routine SettingsLoader::settle() {
    if (coinAudio) coinAudio->setVolume(1.0f);
    co_await hr::wait(0.1);
}

}  // namespace hillrace
