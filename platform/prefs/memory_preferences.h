#pragma once
// Preferences that live only as long as the process: the store of tests, the fallback when nothing can be
// saved, and the in-memory view the SQLite store reads from.

#include <functional>
#include <map>

#include "platform/engine/preferences_store.h"

namespace hr {

class MemoryPreferences final : public PreferencesStore {
  public:
    std::optional<PreferenceValue> get(std::string_view key) const override;
    void set(std::string_view key, PreferenceValue value) override;
    bool has(std::string_view key) const override;
    void remove(std::string_view key) override;
    void removeAll() override;
    std::vector<std::pair<std::string, PreferenceValue>> all() const override;
    std::string location() const override { return "memory"; }

  private:
    // std::less<> lets lookups take a string_view without building a string.
    std::map<std::string, PreferenceValue, std::less<>> entries_;
};

}  // namespace hr
