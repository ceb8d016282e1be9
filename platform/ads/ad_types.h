#pragma once
// The words of the ads service: formats, the slots a game loads them into, banner sizes and positions,
// requests, errors, rewards, the app's state and the back end that serves the adverts.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/enum_codec.h"

namespace hr {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

template <>
struct EnumNames<AdFormat> {
    static constexpr std::string_view what = "an ad format";
    static constexpr EnumName<AdFormat> names[] = {{AdFormat::Banner, "banner"},
                                                   {AdFormat::Interstitial, "interstitial"},
                                                   {AdFormat::Rewarded, "rewarded"},
                                                   {AdFormat::RewardedInterstitial, "rewardedInterstitial"},
                                                   {AdFormat::AppOpen, "appOpen"}};
};

// Where an advert goes in the game: each load and each banner view names its slot, so that scripts and
// reports can tell two adverts of one format apart (the test unit ids of a format are all one id).
enum class AdSlot {
    BannerTop,
    BannerRect,
    BannerLeft,
    Interstitial1,
    Interstitial2,
    Rewarded,
    RewardedInterstitial,
    AppOpen
};

template <>
struct EnumNames<AdSlot> {
    static constexpr std::string_view what = "an ad slot";
    static constexpr EnumName<AdSlot> names[] = {{AdSlot::BannerTop, "banner-top"},
                                                 {AdSlot::BannerRect, "banner-rect"},
                                                 {AdSlot::BannerLeft, "banner-left"},
                                                 {AdSlot::Interstitial1, "interstitial1"},
                                                 {AdSlot::Interstitial2, "interstitial2"},
                                                 {AdSlot::Rewarded, "rewarded"},
                                                 {AdSlot::RewardedInterstitial, "rewarded-interstitial"},
                                                 {AdSlot::AppOpen, "app-open"}};
};

constexpr AdFormat formatOf(AdSlot slot) {
    switch (slot) {
        case AdSlot::BannerTop:
        case AdSlot::BannerRect:
        case AdSlot::BannerLeft:
            return AdFormat::Banner;
        case AdSlot::Interstitial1:
        case AdSlot::Interstitial2:
            return AdFormat::Interstitial;
        case AdSlot::Rewarded:
            return AdFormat::Rewarded;
        case AdSlot::RewardedInterstitial:
            return AdFormat::RewardedInterstitial;
        case AdSlot::AppOpen:
            return AdFormat::AppOpen;
    }
    return AdFormat::Banner;
}

// A banner's size in density-independent pixels, as ad networks measure them; the screen is
// AdsService::kScreenWidth × kScreenHeight of them.
struct AdSize {
    int width = 0;
    int height = 0;
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, Center, TopLeft, TopRight, BottomLeft, BottomRight };

// What an ad request carries; a plain request carries nothing.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    int amount = 0;
};

// What initialisation reports: the network that serves, and whether it is ready.
struct InitializationStatus {
    std::string network;
    bool ready = false;
};

enum class AppState { Foreground, Background };

// Who serves the adverts: the local ad network that plays them in the window, a script that decides
// every load and event, or nobody (a run without adverts). Automatic: scripted headless, local in a
// window.
enum class AdBackEnd { Automatic, Local, Scripted, Off };

template <>
struct EnumNames<AdBackEnd> {
    static constexpr std::string_view what = "an ad back end";
    static constexpr EnumName<AdBackEnd> names[] = {{AdBackEnd::Automatic, "automatic"},
                                                    {AdBackEnd::Local, "local"},
                                                    {AdBackEnd::Scripted, "scripted"},
                                                    {AdBackEnd::Off, "off"}};
};

}  // namespace hr
