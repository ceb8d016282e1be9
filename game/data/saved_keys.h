#pragma once
// Every key of saved progress, built in one place, and the one table of the type each key is stored with.
// Composed keys are a fixed prefix followed by a decimal number (plain digits, no leading zeros) or by
// the name of a scene object; an index beyond a scene's lists still makes a valid key, which reads 0.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/preferences_store.h"

namespace hillrace::keys {

// Progress and selections (integers).
inline constexpr std::string_view kCoins = "Coins";
inline constexpr std::string_view kSelectedCar = "SelectedCar";      // car index to drive
inline constexpr std::string_view kSelectedLevel = "SelectedLevel";  // level index to race
inline constexpr std::string_view kCurrentTrack = "currentTrack";    // map number, 0 before any is chosen
inline constexpr std::string_view kCarId = "CarID";                  // where the car selector reopens
inline constexpr std::string_view kLevelId = "LevelID";              // where the level selector reopens
inline constexpr std::string_view kSetPanel = "SetPanel";            // where the vehicle settings reopen
inline constexpr std::string_view kAllScoreTemp = "AllScoreTemp";    // the coins when a race starts

// String: comma-separated car indexes, read with the default "0".
inline constexpr std::string_view kUnlockedCars = "UnlockedCars";

// Flags and toggles (integers; flags are 1 for yes, toggles kOn for on and 0 for off).
inline constexpr std::string_view kAd = "Ad";                  // the current race has finished
inline constexpr std::string_view kVibration = "Vibration";    // 0 vibrates, anything else is silent
inline constexpr std::string_view kGamePlayDv = "GamePlayDv";  // use the alternative gameplay objects
inline constexpr std::string_view kShowDistance = "ShowDistance";
inline constexpr std::string_view kCoinAudio = "CoinAudio";
inline constexpr std::string_view kAssistance = "Assistance";
inline constexpr std::string_view kLoaded = "Loaded";  // menu reload toggle: 3, then 7
inline constexpr std::string_view kClickSound = "ClickSound";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kPrivacyPolicy = "PrivacyPolicy";
inline constexpr std::string_view kPp = "pp";  // the privacy panel was accepted

// Settings: volumes are floats from 0 to 1, the others integers.
inline constexpr std::string_view kEngineVolume = "EngineVolume";
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kResolution = "Resolution";  // 0 "500", 1 "720P", 2 "1080P"
inline constexpr std::string_view kQuality = "Quality";        // 0 low, 3 medium, 5 high
// The ghost of a level's best run drives beside the player: kOn (or never set) shows it, 0 hides it.
inline constexpr std::string_view kGhost = "Ghost";

// Desktop settings. The window's place and size while windowed (integers, pixels) and 1 when it was
// full screen; 0 stops the race pausing when the window loses focus (absent: it pauses).
inline constexpr std::string_view kWindowX = "WindowX";
inline constexpr std::string_view kWindowY = "WindowY";
inline constexpr std::string_view kWindowWidth = "WindowWidth";
inline constexpr std::string_view kWindowHeight = "WindowHeight";
inline constexpr std::string_view kWindowFullscreen = "WindowFullscreen";
inline constexpr std::string_view kPauseOnFocusLoss = "PauseOnFocusLoss";
// Strings: the keys bound to each driving action, comma-separated key names ("Right,D"); absent or
// empty for the default keys.
inline constexpr std::string_view kKeyGas = "KeyGas";
inline constexpr std::string_view kKeyBrake = "KeyBrake";
inline constexpr std::string_view kKeyPause = "KeyPause";
inline constexpr std::string_view kKeyHorn = "KeyHorn";

// String: "True" once the first-run defaults have been written.
inline constexpr std::string_view kFirstRun = "FirstRun";

// Map numbers ("currentTrack", mapUnlockedLevels) run from 1 to kMaps; the last map's levels unlock no
// further map.
inline constexpr int kMaps = 7;
// A toggle that is on, and the unlock state the older screens write for a car or a level.
inline constexpr int kOn = 3;

// "Map" + map number + "UnlockedLevels": the highest unlocked level index of that map.
std::string mapUnlockedLevels(int map);
// "UnlockTrack" + lock overlay name: 1 = that map is unlocked.
std::string unlockTrack(std::string_view objectName);
// "Car" + car index: unlock state, written kOn by the older screens and 1 by the home lists; any value
// but 0 is unlocked on every screen (SavedData::isUnlocked).
std::string car(int index);
// "Level" + level index: unlock state, same two conventions as car().
std::string level(int index);
// "PurchasedCar" + lock overlay name: 1 = that car is owned.
std::string purchasedCar(std::string_view objectName);
// Upgrade levels of a car's parts, 0 = not upgraded.
std::string engine(int carIndex);
std::string suspension(int carIndex);
std::string speed(int carIndex);
std::string fuel(int carIndex);
// "BestDistance" + item index: the best distance shown under a level item; for the map list's item of
// map number n (index n - 1), the longest level distance completed on that map, in metres.
std::string bestDistance(int index);
// "Map" + map number + "Level" + level index + "BestTime": the fastest finish of that level, in
// milliseconds from the release of the cars to the finish; never set before the first finish.
std::string levelBestTime(int map, int levelIndex);

// The type a key is stored with according to the table, for the literal keys and every key the builders
// above make; nothing for any other key (the names of rewarded-video lock objects are scene data).
std::optional<hr::PreferenceType> typeOf(std::string_view key);

}  // namespace hillrace::keys
