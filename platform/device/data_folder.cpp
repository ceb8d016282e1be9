/*
 * Picks the data folder from the environment, treating an empty variable like an unset one; it
 * only builds the path and creates nothing.
 */
#include "platform/device/data_folder.h"

#include <cstdlib>

namespace hr {

std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hillrace";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "hillrace";
    }
    return std::filesystem::current_path() / "hillrace-data";
}

}  // namespace hr
