#pragma once
// The one ad manager of the game: it owns every advert (the top banner, the two medium rectangles, two
// interstitial slots, the rewarded video, the rewarded interstitial and the app-open ad) and every
// analytics event. The first manager created registers itself in `instance` and lives across scene
// loads; copies in later scenes destroy themselves. Screens reach it through `instance`, directly or
// through their scene's ad facade. A caller learns of an earned reward only through `OnAdCompleted`.
//
// Its switches and unit ids are scene data; `adNetwork` picks the ads service's back end when the run
// did not (--ads), and a run started without adverts (--ads off, --no-ads) sets `withoutAds`.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/display_rules.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/engine/component.h"
#include "platform/engine/enum_codec.h"
#include "platform/engine/object.h"
#include "platform/ui/event_list.h"

namespace hr {
class AdsService;
}

namespace hillrace {

enum class AdsType : int32_t { TestAds = 0, LiveAds = 1 };

}  // namespace hillrace

template <>
struct hr::EnumNames<hillrace::AdsType> {
    static constexpr std::string_view what = "an ads type";
    static constexpr EnumName<hillrace::AdsType> names[] = {{hillrace::AdsType::TestAds, "TestAds"},
                                                            {hillrace::AdsType::LiveAds, "LiveAds"}};
};

namespace hillrace {

class AdsManager final : public hr::Component {
    HR_COMPONENT(AdsManager)
  public:
    // A device with at most this much memory is low-end (when useLowEndDeviceFlag is set).
    static constexpr int kLowEndMemoryMegabytes = 1500;
    static constexpr std::chrono::hours kAppOpenLifetime{4};

    bool withoutAds = false;
    bool useLowEndDeviceFlag = false;
    bool useInternetChecker = false;
    AdsType adsType = AdsType::TestAds;
    bool enableLogs = true;
    hr::AdBackEnd adNetwork = hr::AdBackEnd::Automatic;
    // Ad Ids
    bool UseAppOpenAd = false;
    std::string AppOpenAdID;
    static inline const ShowIfTrueAttribute AppOpenAdIDRule{"UseAppOpenAd"};
    std::string BannerAdIDLeft;
    std::string RectBannerAdID;
    std::string RectBannerAdIDLeft;
    std::string InterstitialAdID;
    bool Use2ndInstAD = false;
    std::string InterstitialAdID2;
    static inline const ShowIfTrueAttribute InterstitialAdID2Rule{"Use2ndInstAD"};
    std::string RewardedVideoAdID;
    std::string RewardedInsterstitialAdID;
    hr::Ref<hr::GameObject> adloadingImage;
    hr::Ref<hr::GameObject> InterIsNotAvailImg;

    std::unique_ptr<hr::BannerView> bannerAdObjLeft;
    std::unique_ptr<hr::BannerView> rectBannerObj;
    std::unique_ptr<hr::BannerView> rectBannerObjLeft;
    std::unique_ptr<hr::FullScreenAd> appOpenAd;
    std::unique_ptr<hr::FullScreenAd> interstitialAdObj;
    std::unique_ptr<hr::FullScreenAd> interstitial2AdObj;
    std::unique_ptr<hr::FullScreenAd> rewardAdObj;
    std::unique_ptr<hr::FullScreenAd> rewardInstAdObj;
    bool canshowAppOpenAd = true;
    static inline hr::Ref<AdsManager> instance;
    // The reward event: callbacks in subscription order (with the ids that unsubscribe them), one
    // callback possibly several times.
    std::vector<std::pair<int, std::function<void()>>> OnAdCompleted;
    int a = 0;
    bool isLowEndDevice = false;
    std::optional<std::chrono::system_clock::time_point> AppOpenExpireTime;

    void ShowBannerTop();
    void HideBannerAdTop();
    void LoadBannerTop();
    void ShowMediumBanner();
    void HideMediumBannerEvent();
    void LoadRectBanner();
    void ShowMediumBannerLeft();
    void HideMediumBannerEventLeft();
    void LoadRectBannerLeft();
    void LogEvent(std::string eventName);
    void InterntIsNotAvailable();

    void ShowInterstitialAd();
    void LoadInterstitial_1();
    void LoadInterstitial_2();
    void ShowRewardedAdsBoth(std::function<void()> callback);
    bool isRewardedVideoAvailable() const;
    void LoadRewardedVideo();
    void LoadRewardedInterstitial();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    // Returns an id for unsubscribing; a callback subscribed twice has two ids.
    int subscribeOnAdCompleted(std::function<void()> callback);
    void unsubscribeOnAdCompleted(int id);

    // Run by name after a delay.
    void makeAppOpenAdBoolTrue();
    void nullifyEvent();

    static void describe(hr::TypeBuilder<AdsManager>& type);

    // Whether a registered manager serves adverts in this run. An offer of a rewarded video that cannot
    // be kept (no manager, a run without adverts, or an ads service that failed to start, after which no
    // rewarded format is ever loaded) is not shown to the player.
    static bool servesAdverts();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

  private:
    hr::AdsService* service() const;
    void showLog(std::string_view text) const;
    void queue(void (AdsManager::*operation)());
    void loadAll();
    void useTestUnits();
    void analyticsChecked(const std::string& status);
    void initializeAnalytics();
    void createBanner(std::unique_ptr<hr::BannerView>& view, hr::AdSlot slot, const std::string& unitId,
                      hr::AdSize size, hr::AdPosition position, bool top);
    bool ready(const std::unique_ptr<hr::FullScreenAd>& ad) const;
    std::unique_ptr<hr::FullScreenAd>& slotObject(hr::AdSlot slot);
    void beginLoad(hr::AdSlot slot, const std::string& unitId, hr::AdRequest request);
    void loaded(hr::AdSlot slot, std::unique_ptr<hr::FullScreenAd> ad, std::optional<hr::AdError> error);
    void attachHandlers(hr::AdSlot slot, hr::FullScreenAd& ad);
    void closeSteps(hr::AdSlot slot, std::string_view line);
    hr::Routine showInstAd(int slot);
    void showRewardedVideo();
    void ShowRewardedInterstitialAd();
    void sentCallforReward();
    void OnAppStateChanged(hr::AppState state);
    std::chrono::system_clock::time_point localTime() const;
    // The console's form of ShowRewardedAdsBoth: the callback is a list of operation calls, as a
    // button's, e.g. [{"target": "/Canvas/Double:RewardVideoAdCaller_Qx", "operation": "VideoWatches"}].
    void showRewardedAdsBothCalling(hr::EventList calls);

    // A copy that found a manager registered: it does nothing until it is gone.
    bool duplicate_ = false;
    // The ads service reported no status when it started: nothing was loaded, and the rewarded formats,
    // which only their own close reloads, never will be.
    bool initializationFailed_ = false;
    int appStateListener_ = 0;
    int nextSubscriber_ = 1;
};

}  // namespace hillrace
