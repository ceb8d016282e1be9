#pragma once
// Small files of the game's own in the data folder, written so that a crash or a power loss at any
// moment leaves either the old file or the new one whole, never a torn mix: the bytes go to a temporary
// file beside it, which is synced, renamed over the old one, and the folder is synced so the rename
// itself is kept.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hr {

// Whether `name` may name a data file: letters, digits, '_', '-' and '.', not starting with '.', so it
// stays a plain file of the folder (no path, no hidden or temporary name).
bool isDataFileName(std::string_view name);

// Writes `bytes` to `file` as described above. On failure returns false, says why in `problem` and
// leaves the old file as it was.
bool writeFileDurably(const std::filesystem::path& file, std::string_view bytes, std::string& problem);

// The whole of `file`, or nothing when it is missing, unreadable or larger than `maxBytes` (said in
// `problem`); a file is never read past that bound.
std::optional<std::string> readFileBounded(const std::filesystem::path& file, size_t maxBytes,
                                           std::string& problem);

}  // namespace hr
