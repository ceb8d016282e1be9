#pragma once
// The typed access to saved progress that every game component uses, over the platform's store. Each
// write is saved before it returns; when values reach the disk for good is the store's business.
//
// A key keeps the type it was last written with, and a later write of another type replaces value and
// type together. A missing key reads the default the reader passes. A read of another type than the key
// holds also gives the reader's default, exactly as if the key were absent: the key table gives each key
// one type, so a mismatch can only be a stale or hand-edited value, and the default is what the reader is
// built to cope with. hasKey still answers true for such a key, because the key is there.

#include <string>
#include <string_view>

#include "platform/engine/preferences_store.h"

namespace hillrace {

class SavedData {
  public:
    explicit SavedData(hr::PreferencesStore& store) : store_(store) {}

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    void setFloat(std::string_view key, float value);
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteAll();

    // Takes `price` from the coin balance and says so; a price above the balance is refused and the
    // balance left as it is, so no purchase takes it below zero. A negative price is a grant.
    bool trySpend(int price);
    // Adds `coins` to the balance, which stops at the top of int however large the stored balance is;
    // a grant of nothing or less leaves the balance as it is (taking coins is a spend).
    void grant(int coins);
    // An unlock flag of a car, a level or a map ("Car" + index, ...): the screens write 3 or 1 for
    // unlocked, and any value but 0 counts, so what one screen unlocks is open on every other.
    bool isUnlocked(std::string_view flag) const;

  private:
    hr::PreferencesStore& store_;
};

}  // namespace hillrace
