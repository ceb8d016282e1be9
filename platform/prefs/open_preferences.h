#pragma once
// Chooses the store that holds saved progress for this run.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"

namespace hr {

inline constexpr std::string_view kPreferencesFileName = "prefs.sqlite";

// Opens "<folder>/prefs.sqlite", creating the folder when needed. A file that is not usable saved progress
// (not a database, damaged, an unknown schema version) is moved aside, together with its WAL and SHM
// files, as "prefs.sqlite.corrupt-<UTC time>", logged with both names, and the game starts fresh. When the
// folder cannot be created or written, one error names the folder and the game runs on an in-memory
// store: it plays normally but saves nothing.
std::unique_ptr<PreferencesStore> openPreferences(const std::filesystem::path& folder, Log& log);

}  // namespace hr
