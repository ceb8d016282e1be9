/*
 * Serves every call from one sorted map, so all() returns copies in byte order of the keys,
 * whatever order they were set in.
 */
#include "platform/prefs/memory_preferences.h"

namespace hr {

std::optional<PreferenceValue> MemoryPreferences::get(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferences::set(std::string_view key, PreferenceValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // Only a new key costs a string; replacing a value reuses the stored one.
        entries_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool MemoryPreferences::has(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void MemoryPreferences::remove(std::string_view key) {
    auto it = entries_.find(key);
    // An absent key is ignored, since erasing end() would be undefined.
    if (it != entries_.end()) entries_.erase(it);
}

void MemoryPreferences::removeAll() {
    entries_.clear();
}

std::vector<std::pair<std::string, PreferenceValue>> MemoryPreferences::all() const {
    return {entries_.begin(), entries_.end()};
}

}  // namespace hr
