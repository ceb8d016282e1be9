#pragma once
// How the ad networks of this machine serve: the unit ids they know (the public test unit of each
// format, and the live units), how long loads take and how often a live unit has an advert, how long
// the full-screen formats hold the player, the screens the adverts are shown in (templates) and the
// house adverts they show (pictures of the picture catalogue). Read from assets/ad_network.json:
//
//   {"testUnits": {"banner": "local-test/banner", ...},        // one id per format
//    "liveUnits": {"app/top-banner": "banner", ...},          // id: format
//    "initializeSeconds": 0.4, "loadSeconds": [0.6, 2.4], "liveFillRate": 0.9,
//    "interstitialCloseAfter": 3, "rewardedSeconds": 5, "canvasUnitsPerDp": 1.5,
//    "screens": {"banner-top": "AdScreen_Strip", ...},        // a template per slot
//    "houseAdverts": [{"name": "NAME", "background": "PICTURE", "midground": "PICTURE",
//                      "foreground": "PICTURE", "headline": "TEXT"}, ...]}

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"

namespace hr {

// One of the game's own adverts: three pictures laid over one another, back to front, and its line.
// Each screen template lays them out for its format.
struct HouseAdvert {
    std::string name;
    std::string background;
    std::string midground;
    std::string foreground;
    std::string headline;
};

struct AdNetworkSettings {
    std::map<AdFormat, std::string> testUnits;
    std::map<std::string, AdFormat, std::less<>> liveUnits;
    float initializeSeconds = 0.4f;
    float loadSecondsMin = 0.6f;
    float loadSecondsMax = 2.4f;
    float liveFillRate = 0.9f;
    float interstitialCloseAfter = 3.0f;
    float rewardedSeconds = 5.0f;
    float canvasUnitsPerDp = 1.5f;
    std::map<AdSlot, std::string> screens;
    std::vector<HouseAdvert> houseAdverts;

    // The public test unit of a format ("local-test/" and the format's name unless the file says).
    std::string testUnit(AdFormat format) const;
    bool isTestUnit(const std::string& unitId) const;

    // The file's settings; the defaults above for what it leaves out, or for a missing file. Throws
    // DataError naming the file, line and field for a malformed one.
    static AdNetworkSettings load(const std::filesystem::path& file);
};

}  // namespace hr
