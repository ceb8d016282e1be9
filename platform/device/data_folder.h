#pragma once
// The per-user folder where the game keeps its saved progress, log and screenshots.

#include <filesystem>

namespace hr {

// $XDG_DATA_HOME/hillrace, else ~/.local/share/hillrace, else ./hillrace-data when no home is known.
std::filesystem::path defaultDataFolder();

}  // namespace hr
