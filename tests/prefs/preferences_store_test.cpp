// What every preferences store promises, checked on the in-memory store and on the SQLite store. The
// SQLite store is closed and opened again before each check, so each case also proves the file keeps it.

#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "prefs_test_support.h"

namespace hr {
namespace {

// Keeps no file, so reopen() has nothing to do and the same object serves before and after it. The
// function exists so that the fixture can treat both kinds of store alike.
class MemoryStore {
  public:
    PreferencesStore& store() { return store_; }
    void reopen() {}

  private:
    MemoryPreferences store_;
};

// The member order matters: the folder and the log are built before the store that is given them,
// and destroyed after it has closed.
class SqliteStore {
  public:
    SqliteStore() { reopen(); }
    PreferencesStore& store() { return *store_; }
    void reopen() {
        // Closes the old store first. Assigning alone would build the new one while the old still
        // had the same file open.
        store_.reset();
        store_ = std::make_unique<SqlitePreferences>(folder_.path() / "prefs.sqlite", log_.log);
    }

  private:
    test::TemporaryFolder folder_;
    test::CapturedLog log_;
    std::unique_ptr<SqlitePreferences> store_;
};

// Store is a template parameter, so the tests have to reach these members through this->.
template <class Store>
class PreferencesStoreTest : public ::testing::Test {
  protected:
    PreferencesStore& store() { return store_.store(); }
    void reopen() { store_.reopen(); }

    Store store_;
};

using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PreferencesStoreTest, StoreKinds);

// Same type and, for floats, the same bits: 0.0f == -0.0f and NaN != NaN would hide a lossy store.
void expectIdentical(const PreferenceValue& expected, const std::optional<PreferenceValue>& actual,
                     const std::string& key) {
    ASSERT_TRUE(actual.has_value()) << key;
    // A changed type stops here, before std::get could throw on it: int32_t 1 coming back as 1.0f
    // fails on the index.
    ASSERT_EQ(expected.index(), actual->index()) << key;
    if (const auto* real = std::get_if<float>(&expected)) {
        // Compares bit patterns: 0.0f is 0x00000000 and -0.0f is 0x80000000, which == would call
        // equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(*real), std::bit_cast<uint32_t>(std::get<float>(*actual))) << key;
    } else {
        EXPECT_EQ(expected, *actual) << key;
    }
}

// The keys must stay distinct, because a test compares the length of this list with the number of
// entries stored. The string with a NUL gives its length, 3, since the constructor would otherwise
// stop after "a".
std::vector<std::pair<std::string, PreferenceValue>> edgeValues() {
    using Float = std::numeric_limits<float>;
    return {
        {"int zero", int32_t{0}},
        {"int minus one", int32_t{-1}},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int max", std::numeric_limits<int32_t>::max()},
        {"float volume", 0.74f},
        {"float one", 1.0f},
        {"float zero", 0.0f},
        {"float negative zero", -0.0f},
        {"float smallest subnormal", Float::denorm_min()},
        {"float max", Float::max()},
        {"float lowest", Float::lowest()},
        {"float infinity", Float::infinity()},
        {"float negative infinity", -Float::infinity()},
        {"float NaN with payload", std::bit_cast<float>(uint32_t{0x7fc01234})},
        {"float one third", 1.0f / 3.0f},
        {"string empty", std::string()},
        {"string list", std::string("0,2,2,3")},
        {"string unicode", std::string("Gr\xc3\xbcn \xe2\x9c\x93")},
        {"string with NUL", std::string("a\0b", 3)},
        {"string long", std::string(100000, 'x')},
        {"", std::string("the empty key is a key too")},
    };
}

// Keys match whole and by case: neither the prefix "Coin" nor the lower-case "coins" may find
// "Coins".
TYPED_TEST(PreferencesStoreTest, AbsentKeyHasNoValue) {
    this->store().set("Coins", int32_t{5});
    this->reopen();
    EXPECT_FALSE(this->store().get("Coin").has_value());
    EXPECT_FALSE(this->store().has("Coin"));
    EXPECT_FALSE(this->store().has("coins"));
    EXPECT_TRUE(this->store().has("Coins"));
}

TYPED_TEST(PreferencesStoreTest, EveryValueComesBackWithItsTypeAndExactly) {
    for (const auto& [key, value] : edgeValues())
        this->store().set(key, value);
    this->reopen();
    for (const auto& [key, value] : edgeValues())
        expectIdentical(value, this->store().get(key), key);
    // Catches keys that were merged, dropped or added, which looking up the expected keys one by
    // one could miss in part.
    EXPECT_EQ(edgeValues().size(), this->store().all().size());
}

TYPED_TEST(PreferencesStoreTest, LaterSetOfAnotherTypeReplacesTheType) {
    const PreferenceValue sequence[] = {int32_t{3}, 1.5f, std::string("True"), int32_t{7}};
    for (const auto& value : sequence) {
        this->store().set("Key", value);
        this->reopen();
        expectIdentical(value, this->store().get("Key"), "Key");
        // A store that kept one row for each key and type would hold two entries after the second
        // step.
        EXPECT_EQ(1u, this->store().all().size());
    }
}

TYPED_TEST(PreferencesStoreTest, RemoveTakesOneKeyAndRemoveAllTakesEvery) {
    this->store().set("Car0", int32_t{3});
    this->store().set("Car1", int32_t{3});
    this->store().set("FirstRun", std::string("True"));
    this->store().remove("Car0");
    // Removing a key that was never set must leave the others alone.
    this->store().remove("NeverSet");
    this->reopen();
    EXPECT_FALSE(this->store().has("Car0"));
    EXPECT_TRUE(this->store().has("Car1"));
    EXPECT_TRUE(this->store().has("FirstRun"));

    this->store().removeAll();
    this->reopen();
    EXPECT_TRUE(this->store().all().empty());
    // An emptied store must still take new writes and keep them.
    this->store().set("Coins", int32_t{1});
    this->reopen();
    expectIdentical(int32_t{1}, this->store().get("Coins"), "Coins");
}

// The order is by byte value, not by alphabet or number: "B" (0x42) comes before "a" (0x61), and
// "a10" before "a9" because '1' is less than '9'. The entries are set in another order, so a store
// that lists them as they were inserted fails.
TYPED_TEST(PreferencesStoreTest, AllListsEveryEntryOrderedByKey) {
    this->store().set("b", int32_t{2});
    this->store().set("B", 2.0f);
    this->store().set("a", std::string("1"));
    this->store().set("a10", int32_t{10});
    this->store().set("a9", int32_t{9});
    this->reopen();
    std::vector<std::pair<std::string, PreferenceValue>> expected = {
        {"B", 2.0f}, {"a", std::string("1")}, {"a10", int32_t{10}}, {"a9", int32_t{9}}, {"b", int32_t{2}}};
    EXPECT_EQ(expected, this->store().all());
}

}  // namespace
}  // namespace hr
