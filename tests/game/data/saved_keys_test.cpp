// The key table: every key spelled as the game's saved progress has it, and the type each one holds.

#include "game/data/saved_keys.h"

#include <gtest/gtest.h>

namespace hillrace {
namespace {

using hr::PreferenceType;

// Holds every key name to the spelling that saved progress uses and to the type kept under it.
// Rows of Key feed one parameterized test through two suites: names fixed as constants, and names
// put together from a number or a string. The test compares the built name with a literal written
// out here, then passes the built name to keys::typeOf. A last test gives typeOf names that nearly
// match and expects no type, so the lookup has to match a whole name and not just its beginning.
struct Key {
    // The name as the code under test produces it. The row owns its text, so names returned by
    // value from the key functions stay alive until the test runs.
    std::string built;
    // The expected text, written as a literal and not derived from the constants, so renaming a
    // key fails here instead of silently orphaning values already saved under the old name.
    std::string spelled;
    PreferenceType type;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter,
// so a failing row is reported by its key name instead of as a dump of bytes.
void PrintTo(const Key& key, std::ostream* out) {
    *out << key.spelled;
}

class KeyTableTest : public ::testing::TestWithParam<Key> {};

TEST_P(KeyTableTest, IsSpelledExactlyAndHasItsType) {
    EXPECT_EQ(GetParam().spelled, GetParam().built);
    // typeOf returns an optional, and an empty one is unequal to any type, so a key that the
    // lookup doesn't know fails here as well as one with the wrong type.
    EXPECT_EQ(GetParam().type, keys::typeOf(GetParam().built));
}

// Capitals count: "currentTrack" and "pp" start in lower case, unlike the other rows. A new fixed
// key needs a row here with its type.
INSTANTIATE_TEST_SUITE_P(
    LiteralKeys, KeyTableTest,
    ::testing::Values(Key{std::string(keys::kCoins), "Coins", PreferenceType::Int},
                      Key{std::string(keys::kSelectedCar), "SelectedCar", PreferenceType::Int},
                      Key{std::string(keys::kSelectedLevel), "SelectedLevel", PreferenceType::Int},
                      Key{std::string(keys::kCurrentTrack), "currentTrack", PreferenceType::Int},
                      Key{std::string(keys::kCarId), "CarID", PreferenceType::Int},
                      Key{std::string(keys::kLevelId), "LevelID", PreferenceType::Int},
                      Key{std::string(keys::kUnlockedCars), "UnlockedCars", PreferenceType::String},
                      Key{std::string(keys::kAd), "Ad", PreferenceType::Int},
                      Key{std::string(keys::kVibration), "Vibration", PreferenceType::Int},
                      Key{std::string(keys::kGamePlayDv), "GamePlayDv", PreferenceType::Int},
                      Key{std::string(keys::kEngineVolume), "EngineVolume", PreferenceType::Float},
                      Key{std::string(keys::kMusicVolume), "MusicVolume", PreferenceType::Float},
                      Key{std::string(keys::kShowDistance), "ShowDistance", PreferenceType::Int},
                      Key{std::string(keys::kCoinAudio), "CoinAudio", PreferenceType::Int},
                      Key{std::string(keys::kResolution), "Resolution", PreferenceType::Int},
                      Key{std::string(keys::kQuality), "Quality", PreferenceType::Int},
                      Key{std::string(keys::kFirstRun), "FirstRun", PreferenceType::String},
                      Key{std::string(keys::kLoaded), "Loaded", PreferenceType::Int},
                      Key{std::string(keys::kClickSound), "ClickSound", PreferenceType::Int},
                      Key{std::string(keys::kMusic), "Music", PreferenceType::Int},
                      Key{std::string(keys::kPrivacyPolicy), "PrivacyPolicy", PreferenceType::Int},
                      Key{std::string(keys::kPp), "pp", PreferenceType::Int},
                      Key{std::string(keys::kAllScoreTemp), "AllScoreTemp", PreferenceType::Int},
                      Key{std::string(keys::kAssistance), "Assistance", PreferenceType::Int},
                      Key{std::string(keys::kSetPanel), "SetPanel", PreferenceType::Int},
                      Key{std::string(keys::kGhost), "Ghost", PreferenceType::Int},
                      Key{std::string(keys::kWindowX), "WindowX", PreferenceType::Int},
                      Key{std::string(keys::kWindowY), "WindowY", PreferenceType::Int},
                      Key{std::string(keys::kWindowWidth), "WindowWidth", PreferenceType::Int},
                      Key{std::string(keys::kWindowHeight), "WindowHeight", PreferenceType::Int},
                      Key{std::string(keys::kWindowFullscreen), "WindowFullscreen", PreferenceType::Int},
                      Key{std::string(keys::kPauseOnFocusLoss), "PauseOnFocusLoss", PreferenceType::Int},
                      Key{std::string(keys::kKeyGas), "KeyGas", PreferenceType::String},
                      Key{std::string(keys::kKeyBrake), "KeyBrake", PreferenceType::String},
                      Key{std::string(keys::kKeyPause), "KeyPause", PreferenceType::String},
                      Key{std::string(keys::kKeyHorn), "KeyHorn", PreferenceType::String}));

// The numbers cover zero, one digit and several digits, since typeOf has to read back what the
// functions write. With two numbers the map comes first: levelBestTime(12, 30) gives
// "Map12Level30BestTime".
INSTANTIATE_TEST_SUITE_P(
    ComposedKeys, KeyTableTest,
    ::testing::Values(Key{keys::mapUnlockedLevels(1), "Map1UnlockedLevels", PreferenceType::Int},
                      Key{keys::mapUnlockedLevels(7), "Map7UnlockedLevels", PreferenceType::Int},
                      Key{keys::unlockTrack("lock2"), "UnlockTracklock2", PreferenceType::Int},
                      Key{keys::car(0), "Car0", PreferenceType::Int},
                      Key{keys::car(12), "Car12", PreferenceType::Int},
                      Key{keys::car(100), "Car100", PreferenceType::Int},
                      Key{keys::level(0), "Level0", PreferenceType::Int},
                      Key{keys::level(10), "Level10", PreferenceType::Int},
                      Key{keys::purchasedCar("Lock_Jeep"), "PurchasedCarLock_Jeep", PreferenceType::Int},
                      Key{keys::engine(3), "Engine3", PreferenceType::Int},
                      Key{keys::suspension(20), "Suspension20", PreferenceType::Int},
                      Key{keys::speed(0), "Speed0", PreferenceType::Int},
                      Key{keys::fuel(9), "Fuel9", PreferenceType::Int},
                      Key{keys::bestDistance(5), "BestDistance5", PreferenceType::Int},
                      Key{keys::levelBestTime(1, 0), "Map1Level0BestTime", PreferenceType::Int},
                      Key{keys::levelBestTime(7, 7), "Map7Level7BestTime", PreferenceType::Int},
                      Key{keys::levelBestTime(12, 30), "Map12Level30BestTime", PreferenceType::Int}));

TEST(KeyTypeTest, KeysOutsideTheTableHaveNoType) {
    // Each entry breaks one part of a pattern: wrong case, a missing number or suffix, a sign or
    // space, or extra text at the end. "Car01" is refused because car(1) writes "Car1"; accepting
    // both would give one car two keys.
    const char* unknown[] = {
        "",
        "coins",
        "Car",
        "Car01",
        "Car+1",
        "Car1x",
        "CarX",
        "Level",
        "Map",
        "Map0x",
        "MapUnlockedLevels",
        "Map1Unlocked",
        "Map01UnlockedLevels",
        "UnlockTrack",
        "PurchasedCar",
        "Engine",
        "EngineVolume2",
        "Fuel 1",
        "Speed-0",
        "MapLevel0BestTime",
        "Map1LevelBestTime",
        "Map1Level01BestTime",
        "Map1Level0Best",
        "Map1Level0BestTimes",
        "RewardLock3",
    };
    // The quotes make an empty name or an inner space visible in the failure text, and EXPECT lets
    // the loop go on to the remaining names.
    for (const char* key : unknown)
        EXPECT_EQ(std::nullopt, keys::typeOf(key)) << '"' << key << '"';
}

}  // namespace
}  // namespace hillrace
