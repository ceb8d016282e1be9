/*
 * Builds the key strings of saved progress and tells which type a key is stored with. The builder
 * functions and typeOf share the same family descriptions, so a key made by a builder is also
 * recognised by the lookup. A builder joins a family's prefix, a number or object name, and a
 * tail; typeOf takes such a key apart again and checks the middle. All tables are compile-time
 * constants, so the calls share no changing state and need no order.
 */
#include "game/data/saved_keys.h"

#include <algorithm>
#include <charconv>

namespace hillrace::keys {

namespace {

using hr::PreferenceType;

// A key that is compared as a whole. The view owns no text; it points at the string constants of
// the header, which last for the whole run.
struct LiteralKey {
    std::string_view key;
    PreferenceType type;
};

// typeOf knows a fixed key by its row here, so a constant added to the header also needs a row,
// with the type its readers and writers use.
constexpr LiteralKey kLiteralKeys[] = {
    {kCoins, PreferenceType::Int},
    {kSelectedCar, PreferenceType::Int},
    {kSelectedLevel, PreferenceType::Int},
    {kCurrentTrack, PreferenceType::Int},
    {kCarId, PreferenceType::Int},
    {kLevelId, PreferenceType::Int},
    {kUnlockedCars, PreferenceType::String},
    {kAd, PreferenceType::Int},
    {kVibration, PreferenceType::Int},
    {kGamePlayDv, PreferenceType::Int},
    {kEngineVolume, PreferenceType::Float},
    {kMusicVolume, PreferenceType::Float},
    {kShowDistance, PreferenceType::Int},
    {kCoinAudio, PreferenceType::Int},
    {kResolution, PreferenceType::Int},
    {kQuality, PreferenceType::Int},
    {kFirstRun, PreferenceType::String},
    {kLoaded, PreferenceType::Int},
    {kClickSound, PreferenceType::Int},
    {kMusic, PreferenceType::Int},
    {kPrivacyPolicy, PreferenceType::Int},
    {kPp, PreferenceType::Int},
    {kAllScoreTemp, PreferenceType::Int},
    {kAssistance, PreferenceType::Int},
    {kSetPanel, PreferenceType::Int},
    {kGhost, PreferenceType::Int},
    {kWindowX, PreferenceType::Int},
    {kWindowY, PreferenceType::Int},
    {kWindowWidth, PreferenceType::Int},
    {kWindowHeight, PreferenceType::Int},
    {kWindowFullscreen, PreferenceType::Int},
    {kPauseOnFocusLoss, PreferenceType::Int},
    {kKeyGas, PreferenceType::String},
    {kKeyBrake, PreferenceType::String},
    {kKeyPause, PreferenceType::String},
    {kKeyHorn, PreferenceType::String},
};

// What follows the prefix of a composed key.
enum class Part { Number, ObjectName };

// A family of composed keys: prefix, then the varying part, then a fixed tail (often empty). With an
// infix, the varying part is two numbers with the infix between them.
struct ComposedKey {
    std::string_view prefix;
    Part part;
    // An empty tail matches the end of any key, so such a family is told by its prefix and middle
    // alone.
    std::string_view tail;
    PreferenceType type;
    std::string_view infix = {};
};

// Map 3 gives "Map3UnlockedLevels".
constexpr ComposedKey kMapUnlockedLevels{"Map", Part::Number, "UnlockedLevels", PreferenceType::Int};
// An object name may be any text of at least one character, so the prefix alone has no type.
constexpr ComposedKey kUnlockTrack{"UnlockTrack", Part::ObjectName, "", PreferenceType::Int};
// "Car0" belongs here, while "CarID" does not, as "ID" is no number; that one is found among the
// literal keys.
constexpr ComposedKey kCar{"Car", Part::Number, "", PreferenceType::Int};
constexpr ComposedKey kLevel{"Level", Part::Number, "", PreferenceType::Int};
constexpr ComposedKey kPurchasedCar{"PurchasedCar", Part::ObjectName, "", PreferenceType::Int};
constexpr ComposedKey kEngine{"Engine", Part::Number, "", PreferenceType::Int};
constexpr ComposedKey kSuspension{"Suspension", Part::Number, "", PreferenceType::Int};
constexpr ComposedKey kSpeed{"Speed", Part::Number, "", PreferenceType::Int};
constexpr ComposedKey kFuel{"Fuel", Part::Number, "", PreferenceType::Int};
constexpr ComposedKey kBestDistance{"BestDistance", Part::Number, "", PreferenceType::Int};
// Shares the prefix "Map" with kMapUnlockedLevels; the different tails keep the two families
// apart.
constexpr ComposedKey kLevelBestTime{"Map", Part::Number, "BestTime", PreferenceType::Int, "Level"};

// The families typeOf searches. One left out here could still build keys, but typeOf would return
// nothing for them.
constexpr const ComposedKey* kComposedKeys[] = {
    &kMapUnlockedLevels, &kUnlockTrack, &kCar,  &kLevel,        &kPurchasedCar, &kEngine,
    &kSuspension,        &kSpeed,       &kFuel, &kBestDistance, &kLevelBestTime};

// Does not add the infix: for a family that has one, the caller passes both numbers already joined
// by it.
std::string compose(const ComposedKey& family, std::string_view part) {
    std::string key;
    key.reserve(family.prefix.size() + part.size() + family.tail.size());
    key.append(family.prefix).append(part).append(family.tail);
    return key;
}

// A negative number keeps its sign, as in "Car-1", and isDecimal accepts that form too.
std::string compose(const ComposedKey& family, int number) {
    return compose(family, std::to_string(number));
}

// True for exactly the text std::to_string makes of some int: no leading zeros, no "+", no "-0".
bool isDecimal(std::string_view text) {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing must use up the whole text and fit an int; printing the number again then rejects
    // other spellings. "007" parses as 7 but prints as "7", so it fails.
    return error == std::errc() && end == text.data() + text.size() && std::to_string(number) == text;
}

bool matches(const ComposedKey& family, std::string_view key) {
    // Demands at least one character between prefix and tail, and keeps the subtraction below from
    // wrapping round. "MapUnlockedLevels" has 17 characters, 3 + 14, and is rejected.
    if (key.size() <= family.prefix.size() + family.tail.size()) return false;
    if (!key.starts_with(family.prefix) || !key.ends_with(family.tail)) return false;
    // For "Map2Level5BestTime" this leaves "2Level5".
    auto part = key.substr(family.prefix.size(), key.size() - family.prefix.size() - family.tail.size());
    if (family.part == Part::ObjectName) return true;
    if (family.infix.empty()) return isDecimal(part);
    // The first number has no letters, so the infix follows its digits.
    size_t split = part.find(family.infix);
    // With "2Level5" the split is at 1, leaving "2" and "5" to check. A middle without the infix
    // fails here.
    return split != std::string_view::npos && isDecimal(part.substr(0, split)) &&
           isDecimal(part.substr(split + family.infix.size()));
}

}  // namespace

std::string mapUnlockedLevels(int map) {
    return compose(kMapUnlockedLevels, map);
}
std::string unlockTrack(std::string_view objectName) {
    return compose(kUnlockTrack, objectName);
}
std::string car(int index) {
    return compose(kCar, index);
}
std::string level(int index) {
    return compose(kLevel, index);
}
std::string purchasedCar(std::string_view objectName) {
    return compose(kPurchasedCar, objectName);
}
std::string engine(int carIndex) {
    return compose(kEngine, carIndex);
}
std::string suspension(int carIndex) {
    return compose(kSuspension, carIndex);
}
std::string speed(int carIndex) {
    return compose(kSpeed, carIndex);
}
std::string fuel(int carIndex) {
    return compose(kFuel, carIndex);
}
std::string bestDistance(int index) {
    return compose(kBestDistance, index);
}
// Map 2 and level 5 give the middle "2Level5" and so the key "Map2Level5BestTime".
std::string levelBestTime(int map, int levelIndex) {
    return compose(kLevelBestTime,
                   std::to_string(map) + std::string(kLevelBestTime.infix) + std::to_string(levelIndex));
}

// Tries the literal keys first, then the composed families, and gives the type of the first match.
std::optional<hr::PreferenceType> typeOf(std::string_view key) {
    auto literal = std::find_if(std::begin(kLiteralKeys), std::end(kLiteralKeys),
                                [key](const LiteralKey& entry) { return entry.key == key; });
    if (literal != std::end(kLiteralKeys)) return literal->type;
    for (const ComposedKey* family : kComposedKeys) {
        if (matches(*family, key)) return family->type;
    }
    return std::nullopt;
}

}  // namespace hillrace::keys
