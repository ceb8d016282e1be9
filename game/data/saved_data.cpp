/*
 * Getters share one template that asks the store for a value and checks its held type; setters
 * pass the type that template later looks for. Coins and unlock flags are plain ints on top, so a
 * missing one reads as 0. Nothing is cached here.
 */
#include "game/data/saved_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/saved_keys.h"

namespace hillrace {

namespace {

static_assert(sizeof(int) == sizeof(int32_t), "saved integers are 32-bit");

// The value under key when it holds a T; the default otherwise (absent or of another type).
template <class T, class Default>
T read(const hr::PreferencesStore& store, std::string_view key, Default defaultValue) {
    auto value = store.get(key);
    if (value) {
        // The match is exact, with no conversion: an int32_t read as float yields the default.
        if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
    }
    return T(defaultValue);
}

}  // namespace

int SavedData::getInt(std::string_view key, int defaultValue) const {
    return read<int32_t>(store_, key, defaultValue);
}

void SavedData::setInt(std::string_view key, int value) {
    store_.set(key, int32_t{value});
}

float SavedData::getFloat(std::string_view key, float defaultValue) const {
    return read<float>(store_, key, defaultValue);
}

void SavedData::setFloat(std::string_view key, float value) {
    store_.set(key, value);
}

std::string SavedData::getString(std::string_view key, std::string_view defaultValue) const {
    return read<std::string>(store_, key, defaultValue);
}

void SavedData::setString(std::string_view key, std::string_view value) {
    store_.set(key, std::string(value));
}

bool SavedData::hasKey(std::string_view key) const {
    return store_.has(key);
}

void SavedData::deleteAll() {
    store_.removeAll();
}

bool SavedData::trySpend(int price) {
    const int coins = getInt(keys::kCoins);
    // Testing the sign first lets a grant through on a negative balance: with -50 coins, price -10
    // gives -40.
    if (price > 0 && price > coins) return false;
    // A grant holds at the top of int.
    const int64_t after = static_cast<int64_t>(coins) - price;
    // Only the top needs a clamp, since an accepted positive price leaves at least 0.
    setInt(keys::kCoins, static_cast<int>(std::min<int64_t>(after, std::numeric_limits<int>::max())));
    return true;
}

void SavedData::grant(int coins) {
    // Negating a positive int cannot overflow.
    if (coins > 0) trySpend(-coins);
}

bool SavedData::isUnlocked(std::string_view flag) const {
    return getInt(flag) != 0;
}

}  // namespace hillrace
