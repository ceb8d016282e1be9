/*
 * Opens the store at start, not construction, because opening needs the engine's log.
 */
#include "platform/prefs/prefs_module.h"

#include "platform/engine/engine.h"
#include "platform/prefs/open_preferences.h"

namespace hr {

void PrefsModule::start(Engine& engine) {
    engine.setPreferences(openPreferences(dataFolder_, engine.log()));
}

}  // namespace hr
