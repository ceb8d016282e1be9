// The typed layer the game reads and writes saved progress through.

#include "game/data/saved_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/prefs/memory_preferences.h"

namespace hillrace {
namespace {

// Checks the typed get and set calls of SavedData, and its spending and granting of coins, against
// an in-memory store. The fixture gives each test its own empty store, with data_ working on top
// of it. Tests write through data_ and read back through it, or go to store_ directly where a
// default could hide what is really stored. store_ has to stay declared before data_, because
// members are built in that order and data_ is handed store_. The parameterised fixtures derive
// from this one, so no row sees values left by another.
class SavedDataTest : public ::testing::Test {
  protected:
    hr::MemoryPreferences store_;
    SavedData data_{store_};
};

TEST_F(SavedDataTest, AbsentKeysReadTheReadersDefault) {
    EXPECT_EQ(0, data_.getInt("Coins"));
    // The default differs from 0, so this tells a returned default from a fixed zero.
    EXPECT_EQ(7, data_.getInt("Coins", 7));
    EXPECT_EQ(0.0f, data_.getFloat("MusicVolume"));
    EXPECT_EQ(0.5f, data_.getFloat("MusicVolume", 0.5f));
    EXPECT_EQ("", data_.getString("FirstRun"));
    EXPECT_EQ("0", data_.getString("UnlockedCars", "0"));
    // Comes after both reads of the key, so it also shows that handing out a default does not
    // store it.
    EXPECT_FALSE(data_.hasKey("Coins"));
}

TEST_F(SavedDataTest, StoredValuesWinOverTheDefault) {
    data_.setInt("Coins", -40);
    data_.setFloat("EngineVolume", 0.74f);
    data_.setString("UnlockedCars", "0,2,2");
    EXPECT_EQ(-40, data_.getInt("Coins", 9));
    // An exact comparison of floats is fine here: the same float must come back unrounded.
    EXPECT_EQ(0.74f, data_.getFloat("EngineVolume", 1.0f));
    EXPECT_EQ("0,2,2", data_.getString("UnlockedCars", "0"));
    // 0 and "" are values, not absence.
    data_.setInt("Ad", 0);
    data_.setString("FirstRun", "");
    // If a stored 0 were taken for a missing key, this would read 5.
    EXPECT_EQ(0, data_.getInt("Ad", 5));
    EXPECT_EQ("", data_.getString("FirstRun", "x"));
}

// Each row stores one value and reads it back with the other two types.
struct WrongTypeRead {
    const char* name;
    hr::PreferenceValue stored;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of the
// struct; failures then show the row's name instead of raw bytes.
void PrintTo(const WrongTypeRead& row, std::ostream* out) {
    *out << row.name;
}

class SavedDataWrongTypeTest : public SavedDataTest, public ::testing::WithParamInterface<WrongTypeRead> {};

TEST_P(SavedDataWrongTypeTest, ReadsTheDefaultAsIfAbsentButTheKeyIsThere) {
    // Written past the typed layer, so one line can store whichever type the row holds.
    store_.set("Key", GetParam().stored);
    auto type = hr::preferenceType(GetParam().stored);
    if (type != hr::PreferenceType::Int) {
        // The defaults 42, 0.25 and "fallback" match no row's value, even converted. A getInt that
        // turned 3.0f or "3" into 3 would fail here.
        EXPECT_EQ(42, data_.getInt("Key", 42));
    }
    if (type != hr::PreferenceType::Float) {
        EXPECT_EQ(0.25f, data_.getFloat("Key", 0.25f));
    }
    if (type != hr::PreferenceType::String) {
        EXPECT_EQ("fallback", data_.getString("Key", "fallback"));
    }
    // Presence does not depend on type: the key counts as there even for a getter that returned
    // its default.
    EXPECT_TRUE(data_.hasKey("Key"));
    // A wrong-type read changes nothing.
    EXPECT_EQ(GetParam().stored, store_.get("Key"));
}

INSTANTIATE_TEST_SUITE_P(EveryType, SavedDataWrongTypeTest,
                         ::testing::Values(WrongTypeRead{"Int", int32_t{3}},
                                           WrongTypeRead{"IntZero", int32_t{0}}, WrongTypeRead{"Float", 1.0f},
                                           WrongTypeRead{"FloatWholeNumber", 3.0f},
                                           WrongTypeRead{"NumericString", std::string("3")},
                                           WrongTypeRead{"EmptyString", std::string()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key holds one value whatever its type, so setting an int drops the earlier float instead of
// keeping both.
TEST_F(SavedDataTest, LaterSetOfAnotherTypeTakesOverTheKey) {
    data_.setFloat("Coins", 2.5f);
    data_.setInt("Coins", 12);
    EXPECT_EQ(12, data_.getInt("Coins"));
    EXPECT_EQ(-1.0f, data_.getFloat("Coins", -1.0f));
    data_.setString("Coins", "many");
    EXPECT_EQ("many", data_.getString("Coins"));
    EXPECT_EQ(-1, data_.getInt("Coins", -1));
}

TEST_F(SavedDataTest, DeleteAllMakesTheNextStartAFirstRun) {
    data_.setString("FirstRun", "True");
    data_.setInt("Coins", 500);
    data_.setFloat("EngineVolume", 0.74f);
    data_.deleteAll();
    EXPECT_FALSE(data_.hasKey("FirstRun"));
    EXPECT_NE("True", data_.getString("FirstRun"));
    EXPECT_EQ(0, data_.getInt("Coins"));
    EXPECT_EQ(0.0f, data_.getFloat("EngineVolume"));
    // Asks the store itself, so a leftover under a key not named above would fail too.
    EXPECT_TRUE(store_.all().empty());
}

// A spend takes the price when the balance holds it and otherwise leaves the balance, stored or absent,
// exactly as it was.
struct SpendCase {
    const char* name;
    std::optional<int> balance;  // nothing: no balance stored yet
    int price;
    bool paid;
    // Nothing here means the key must still be absent afterwards, which is not the same as a
    // stored 0.
    std::optional<int> after;
};

void PrintTo(const SpendCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedDataSpendTest : public SavedDataTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(SavedDataSpendTest, TakesThePriceOnlyWhenTheBalanceHoldsIt) {
    const SpendCase& c = GetParam();
    // A row without a balance skips the write, so trySpend meets a key that was never set.
    if (c.balance) data_.setInt("Coins", *c.balance);
    EXPECT_EQ(data_.trySpend(c.price), c.paid);
    if (c.after) {
        // Read from the store because getInt would return 0 for a missing key as well as for a
        // stored 0.
        EXPECT_EQ(store_.get("Coins"), hr::PreferenceValue{int32_t{*c.after}});
    } else {
        EXPECT_FALSE(data_.hasKey("Coins"));
    }
}

constexpr int kTop = std::numeric_limits<int>::max();

// A paid spend writes the balance even when the price is 0, so the free item turns an absent key
// into a stored 0, while a refused one creates no key. In the last row, taking -10 from kTop - 1
// would give kTop + 9, beyond int, so the result is held at kTop.
INSTANTIATE_TEST_SUITE_P(
    Balances, SavedDataSpendTest,
    ::testing::Values(SpendCase{"ExactlyThePriceLeavesZero", 2400, 2400, true, 0},
                      SpendCase{"OneCoinShortIsRefused", 2399, 2400, false, 2399},
                      SpendCase{"NoBalanceYetIsRefused", std::nullopt, 1, false, std::nullopt},
                      SpendCase{"AFreeItemNeedsNoCoins", std::nullopt, 0, true, 0},
                      SpendCase{"ANegativeBalancePaysNothingPositive", -5, 1, false, -5},
                      SpendCase{"ANegativePriceGrantsAndHoldsAtTheTop", kTop - 1, -10, true, kTop}),
    [](const auto& info) { return std::string(info.param.name); });

// A grant adds to the balance, stored or absent, and stops at the top of int however near it the
// (cheated or hand-edited) balance already is.
struct GrantCase {
    const char* name;
    std::optional<int> balance;
    int coins;
    std::optional<int> after;
};

void PrintTo(const GrantCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedDataGrantTest : public SavedDataTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(SavedDataGrantTest, AddsAndStopsAtTheTop) {
    const GrantCase& c = GetParam();
    if (c.balance) data_.setInt("Coins", *c.balance);
    data_.grant(c.coins);
    if (c.after) {
        EXPECT_EQ(store_.get("Coins"), hr::PreferenceValue{int32_t{*c.after}});
    } else {
        EXPECT_FALSE(data_.hasKey("Coins"));
    }
}

// The rows sit on both sides of the limit: kTop - 500 plus 500 is exactly kTop, while kTop - 499
// plus 500 would be one too many and stops at kTop. Adding first and comparing afterwards would
// overflow int, which is undefined behaviour. Grants below zero are ignored, so 37 stays 37 even
// for the lowest int, whose negation does not fit in an int. A negative balance is still added to
// normally: -5 plus 500 gives 495.
INSTANTIATE_TEST_SUITE_P(Balances, SavedDataGrantTest,
                         ::testing::Values(GrantCase{"NoBalanceYetStartsFromZero", std::nullopt, 500, 500},
                                           GrantCase{"ReachingTheTopExactly", kTop - 500, 500, kTop},
                                           GrantCase{"OneCoinPastTheTopStops", kTop - 499, 500, kTop},
                                           GrantCase{"AtTheTopStaysThere", kTop, 10000, kTop},
                                           GrantCase{"TheLargestGrantOnALargeBalance", kTop - 1, kTop, kTop},
                                           GrantCase{"ANegativeBalanceRises", -5, 500, 495},
                                           GrantCase{"NothingLeavesTheBalance", 37, 0, 37},
                                           GrantCase{"ANegativeGrantTakesNothing", 37, -10, 37},
                                           GrantCase{"TheLowestIntTakesNothing", 37,
                                                     std::numeric_limits<int>::min(), 37}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hillrace
