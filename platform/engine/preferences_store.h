#pragma once
// The persistent key-value store behind saved progress: string keys mapped to a 32-bit integer, a
// 32-bit float or a string. platform/prefs implements it over SQLite and in memory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/enum_codec.h"

namespace hr {

// One stored value; the alternative held is the key's type.
using PreferenceValue = std::variant<int32_t, float, std::string>;

enum class PreferenceType { Int, Float, String };

// As the console prints and takes them.
template <>
struct EnumNames<PreferenceType> {
    static constexpr std::string_view what = "a saved value type";
    static constexpr EnumName<PreferenceType> names[] = {
        {PreferenceType::Int, "int"}, {PreferenceType::Float, "float"}, {PreferenceType::String, "string"}};
};

inline PreferenceType preferenceType(const PreferenceValue& value) {
    return static_cast<PreferenceType>(value.index());
}

class PreferencesStore {
  public:
    virtual ~PreferencesStore() = default;

    // The value under a key, or nothing when the key is absent.
    virtual std::optional<PreferenceValue> get(std::string_view key) const = 0;
    // Writes a value; it is committed before the call returns. A value of another type replaces the
    // old one together with its type.
    virtual void set(std::string_view key, PreferenceValue value) = 0;
    virtual bool has(std::string_view key) const = 0;
    virtual void remove(std::string_view key) = 0;
    virtual void removeAll() = 0;
    // Every key and value, ordered by key.
    virtual std::vector<std::pair<std::string, PreferenceValue>> all() const = 0;
    // A point after which even a power loss keeps every value written so far.
    virtual void checkpoint() {}
    // Where the values live, for messages ("memory" for the in-memory store).
    virtual std::string location() const = 0;
};

}  // namespace hr
