/*
 * Loads, shows and reloads the game's adverts through the engine's ads service and tells analytics
 * about them. onCreate settles whether this run has adverts and registers the one instance;
 * onStart starts the service, whose answer queues loadAll. A full-screen advert then goes round a
 * loop: beginLoad asks for it, loaded puts it in its slot, a show method displays it and
 * closeSteps queues the next load. withoutAds also stands for a missing service, so methods that
 * have tested it use service() without a null check.
 */
#include "game/services/ads_manager.h"

#include <algorithm>
#include <ctime>

#include "game/services/assign_ad_ids_qx.h"
#include "platform/ads/ads_service.h"
#include "platform/analytics/analytics.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

namespace {

// The one keyword the rewarded interstitial's request carries.
constexpr std::string_view kRewardedInterstitialKeyword = "racing game";
// The sign-up method analytics is told; the game has no accounts, so players come by the store.
constexpr std::string_view kSignUpProvider = "app store";

// Console text for a slot: a banner gives its unit id, a full-screen advert its response info, and
// an empty slot null.
hr::Value unitOf(const std::unique_ptr<hr::BannerView>& view) {
    return view ? hr::Value(view->unitId()) : hr::Value(nullptr);
}

hr::Value unitOf(const std::unique_ptr<hr::FullScreenAd>& ad) {
    return ad ? hr::Value(ad->responseInfo()) : hr::Value(nullptr);
}

// The text takes 19 characters for a four-digit year, so it fits the buffer. strftime returns the
// length without the terminator, which is what the string is built from.
std::string localTimeText(std::chrono::system_clock::time_point at) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

}  // namespace

void AdsManager::describe(hr::TypeBuilder<AdsManager>& type) {
    type.HR_FIELD(withoutAds)
        .HR_FIELD(useLowEndDeviceFlag)
        .HR_FIELD(useInternetChecker)
        .HR_FIELD(adsType)
        .HR_FIELD(enableLogs)
        .HR_FIELD(adNetwork)
        .HR_FIELD(UseAppOpenAd)
        .HR_FIELD(AppOpenAdID)
        .HR_FIELD(BannerAdIDLeft)
        .HR_FIELD(RectBannerAdID)
        .HR_FIELD(RectBannerAdIDLeft)
        .HR_FIELD(InterstitialAdID)
        .HR_FIELD(Use2ndInstAD)
        .HR_FIELD(InterstitialAdID2)
        .HR_FIELD(RewardedVideoAdID)
        .HR_FIELD(RewardedInsterstitialAdID)
        .HR_FIELD(adloadingImage)
        .HR_FIELD(InterIsNotAvailImg)
        .readOnly("bannerAdObjLeft", [](const AdsManager& m) { return unitOf(m.bannerAdObjLeft); })
        .readOnly("rectBannerObj", [](const AdsManager& m) { return unitOf(m.rectBannerObj); })
        .readOnly("rectBannerObjLeft", [](const AdsManager& m) { return unitOf(m.rectBannerObjLeft); })
        .readOnly("appOpenAd", [](const AdsManager& m) { return unitOf(m.appOpenAd); })
        .readOnly("interstitialAdObj", [](const AdsManager& m) { return unitOf(m.interstitialAdObj); })
        .readOnly("interstitial2AdObj", [](const AdsManager& m) { return unitOf(m.interstitial2AdObj); })
        .readOnly("rewardAdObj", [](const AdsManager& m) { return unitOf(m.rewardAdObj); })
        .readOnly("rewardInstAdObj", [](const AdsManager& m) { return unitOf(m.rewardInstAdObj); })
        .HR_FIELD(canshowAppOpenAd)
        .HR_STATIC_FIELD(instance)
        .readOnly("OnAdCompleted",
                  [](const AdsManager& m) { return static_cast<int>(m.OnAdCompleted.size()); })
        .HR_FIELD(a)
        .HR_FIELD(isLowEndDevice)
        .readOnly("AppOpenExpireTime",
                  [](const AdsManager& m) {
                      // Null until an app-open advert has loaded for the first time.
                      return m.AppOpenExpireTime ? hr::Value(localTimeText(*m.AppOpenExpireTime))
                                                 : hr::Value(nullptr);
                  })
        .readOnly("isRewardedVideoAvailable",
                  [](const AdsManager& m) { return m.isRewardedVideoAvailable(); })
        .readOnly("IsAppOpenAdAvailable", [](const AdsManager& m) { return m.IsAppOpenAdAvailable(); })
        .readOnly("initializationFailed", [](const AdsManager& m) { return m.initializationFailed_; })
        .readOnly("servesAdverts", [](const AdsManager&) { return servesAdverts(); })
        .HR_OPERATION(ShowBannerTop)
        .HR_OPERATION(HideBannerAdTop)
        .HR_OPERATION(LoadBannerTop)
        .HR_OPERATION(ShowMediumBanner)
        .HR_OPERATION(HideMediumBannerEvent)
        .HR_OPERATION(LoadRectBanner)
        .HR_OPERATION(ShowMediumBannerLeft)
        .HR_OPERATION(HideMediumBannerEventLeft)
        .HR_OPERATION(LoadRectBannerLeft)
        .HR_OPERATION(LogEvent)
        .HR_OPERATION(InterntIsNotAvailable)
        .HR_OPERATION(ShowInterstitialAd)
        .HR_OPERATION(LoadInterstitial_1)
        .HR_OPERATION(LoadInterstitial_2)
        .operation("ShowRewardedAdsBoth", &AdsManager::showRewardedAdsBothCalling)
        .HR_OPERATION(LoadRewardedVideo)
        .HR_OPERATION(LoadRewardedInterstitial)
        .HR_OPERATION(LoadAppOpenAd)
        .HR_OPERATION(ShowAppOpenAd)
        .HR_OPERATION(makeAppOpenAdBoolTrue)
        .HR_OPERATION(nullifyEvent);
}

hr::AdsService* AdsManager::service() const {
    return engine().subsystem<hr::AdsService>();
}

// Silent unless enableLogs is set. The two initialisation lines in onStart go straight to the
// engine's log and appear either way.
void AdsManager::showLog(std::string_view text) const {
    if (enableLogs) engine().log().info(text);
}

// Hands a member function to the service to run on the main thread. The Ref lets the call lapse if
// the manager is destroyed in between, and without a service the operation is dropped. The
// operation tests its own switches when it runs, not when it is queued.
void AdsManager::queue(void (AdsManager::*operation)()) {
    hr::AdsService* ads = service();
    if (!ads) return;
    hr::Ref<AdsManager> self(this);
    ads->runOnMainThread([self, operation] {
        if (AdsManager* manager = self.get()) (manager->*operation)();
    });
}

// The expiry stamp in loaded and the test in IsAppOpenAdAvailable both read this clock, so the two
// times can be compared.
std::chrono::system_clock::time_point AdsManager::localTime() const {
    if (const auto* device = engine().subsystem<hr::Device>()) return device->localTime();
    return std::chrono::system_clock::now();
}

// ---- set-up ----

void AdsManager::onCreate() {
    // A second manager, as when a scene that holds one is loaded again, removes its own object and
    // leaves the registered one in place. duplicate_ keeps its onEnable and onStart from doing any
    // set-up should they still run.
    if (AdsManager* registered = instance.get(); registered && registered != this) {
        duplicate_ = true;
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    hr::AdsService* ads = service();
    // A run without adverts, or a game without the ads service, is a run of this switch.
    if (!ads || ads->offForRun()) withoutAds = true;
    if (withoutAds) return;
    // A back end that is off is treated just like a run without adverts, so later code has a
    // single switch to test.
    hr::AdBackEnd backEnd = ads->chooseBackEnd(adNetwork);
    if (backEnd == hr::AdBackEnd::Off) {
        withoutAds = true;
        return;
    }

    const auto* device = engine().subsystem<hr::Device>();
    // Stays false without the flag or without a device to ask. It has to be settled here, because
    // onEnable and the loading methods read it to leave out the formats a low-memory device goes
    // without.
    isLowEndDevice =
        useLowEndDeviceFlag && device && device->systemMemoryMegabytes() <= kLowEndMemoryMegabytes;
    if (useInternetChecker) invoke("InterntIsNotAvailable", 0.5f);
    // Both returns for a run without adverts come before this, so only a manager that serves
    // adverts is kept across scene loads here.
    engine().keepAcrossLoads(gameObject());
    // The unit ids are replaced before onStart starts the service, so no load begun by loadAll
    // uses the ids set in the scene during a test run.
    if (adsType == AdsType::TestAds) useTestUnits();

    auto* analytics = engine().subsystem<hr::Analytics>();
    if (!analytics) return;
    // What a script decides for the adverts it decides for analytics too.
    analytics->setChecksScripted(backEnd == hr::AdBackEnd::Scripted);
    hr::Ref<AdsManager> self(this);
    analytics->checkDependencies([self](const std::string& status) {
        if (AdsManager* manager = self.get()) manager->analyticsChecked(status);
    });
}

// Needs a service: onCreate calls it only after a back end has been chosen.
void AdsManager::useTestUnits() {
    hr::AdsService* ads = service();
    AppOpenAdID = ads->testUnitId(hr::AdFormat::AppOpen);
    BannerAdIDLeft = RectBannerAdID = RectBannerAdIDLeft = ads->testUnitId(hr::AdFormat::Banner);
    InterstitialAdID = InterstitialAdID2 = ads->testUnitId(hr::AdFormat::Interstitial);
    RewardedVideoAdID = ads->testUnitId(hr::AdFormat::Rewarded);
    RewardedInsterstitialAdID = ads->testUnitId(hr::AdFormat::RewardedInterstitial);
}

// Only an available status leads on to initializeAnalytics, which asks for the status once more
// and sets analytics up from that second answer.
void AdsManager::analyticsChecked(const std::string& status) {
    if (status != hr::Analytics::kAvailable) {
        showLog("Could not resolve all analytics dependencies: " + status);
        return;
    }
    initializeAnalytics();
}

void AdsManager::initializeAnalytics() {
    if (withoutAds) return;
    auto* analytics = engine().subsystem<hr::Analytics>();
    if (!analytics) return;
    hr::Ref<AdsManager> self(this);
    analytics->checkDependencies([self](const std::string& status) {
        AdsManager* manager = self.get();
        if (!manager) return;
        // Looked up again, since this runs as a callback and must not rely on the pointer taken
        // before the check.
        auto* service = manager->engine().subsystem<hr::Analytics>();
        if (status != hr::Analytics::kAvailable || !service) {
            manager->showLog("Could not resolve all analytics dependencies: " + status);
            return;
        }
        // Collection is switched on before the first event is logged a few lines below.
        service->setCollectionEnabled(true);
        service->setUserProperty(std::string(hr::Analytics::kSignUpMethod), std::string(kSignUpProvider));
        service->setSessionTimeout(std::chrono::minutes(30));
        manager->LogEvent("First Open");
    });
}

void AdsManager::onEnable() {
    // The listener serves the app-open advert alone, so it is left out where that format is not
    // used. An appStateListener_ of 0 means none is registered; the test keeps a second enable
    // from adding another, which would answer each return to the foreground twice.
    if (duplicate_ || withoutAds || !UseAppOpenAd || isLowEndDevice) return;
    hr::AdsService* ads = service();
    if (!ads || appStateListener_ != 0) return;
    hr::Ref<AdsManager> self(this);
    appStateListener_ = ads->addAppStateListener([self](hr::AppState state) {
        if (AdsManager* manager = self.get()) manager->OnAppStateChanged(state);
    });
}

void AdsManager::onDisable() {
    if (appStateListener_ == 0) return;
    // The id is cleared even if the service is already gone, so the next onEnable can register
    // again.
    if (hr::AdsService* ads = service()) ads->removeAppStateListener(appStateListener_);
    appStateListener_ = 0;
}

void AdsManager::onStart() {
    if (duplicate_ || withoutAds) return;
    hr::AdsService* ads = service();
    hr::Ref<AdsManager> self(this);
    // The service is known to exist here, because onCreate sets withoutAds when it is missing. The
    // answer only queues loadAll, so the loads run on the main thread whichever thread the
    // callback came on.
    ads->initialize([self](std::optional<hr::InitializationStatus> status) {
        AdsManager* manager = self.get();
        if (!manager) return;
        if (status) {
            manager->queue(&AdsManager::loadAll);
            manager->engine().log().info("Initlize ads");
        } else {
            // servesAdverts reads this flag and answers false from now on, although withoutAds
            // stays unset.
            manager->initializationFailed_ = true;
            manager->showLog("The ads service did not start: it gave no initialisation status.");
            manager->engine().log().info("Initlize ads Not");
        }
    });
}

// The app-open advert is not among these: its first load begins when ShowAppOpenAd finds none
// available.
void AdsManager::loadAll() {
    LoadBannerTop();
    LoadRectBanner();
    LoadRectBannerLeft();
    LoadInterstitial_1();
    if (Use2ndInstAD) LoadInterstitial_2();
    LoadRewardedInterstitial();
    LoadRewardedVideo();
}

// ---- banners ----

void AdsManager::createBanner(std::unique_ptr<hr::BannerView>& view, hr::AdSlot slot,
                              const std::string& unitId, hr::AdSize size, hr::AdPosition position, bool top) {
    showLog(top ? "Creating banner view LEFT" : "Creating Rect banner view.");
    // The old view is destroyed before its replacement is created, so two views never share a
    // slot. The top flag chooses only the log texts.
    if (view) {
        showLog(top ? "Destroying banner view LEFT" : "Destroying Rect banner view.");
        view->destroy();
        view.reset();
    }
    view = service()->createBannerView(slot, unitId, size, position);
    showLog(top ? "Banner view created LEFT " : "Rect Banner view created.");
    showLog(top ? "Loading banner ad LEFT" : "Loading Rect banner ad.");
    view->loadAd(hr::AdRequest{});
    // Hidden at once, so a fresh banner stays out of sight until one of the show methods asks for
    // it.
    view->hide();
}

void AdsManager::LoadBannerTop() {
    if (withoutAds || isLowEndDevice) return;
    hr::AdsService* ads = service();
    // The height follows from the screen's width, so the size is worked out anew for each load.
    hr::AdSize size = ads->landscapeAnchoredAdaptiveBannerSize(ads->screenWidth());
    createBanner(bannerAdObjLeft, hr::AdSlot::BannerTop, BannerAdIDLeft, size, hr::AdPosition::Top, true);
}

void AdsManager::LoadRectBanner() {
    if (withoutAds) return;
    createBanner(rectBannerObj, hr::AdSlot::BannerRect, RectBannerAdID, hr::AdSize::mediumRectangle(),
                 hr::AdPosition::Center, false);
}

void AdsManager::LoadRectBannerLeft() {
    if (withoutAds) return;
    createBanner(rectBannerObjLeft, hr::AdSlot::BannerLeft, RectBannerAdIDLeft, hr::AdSize::mediumRectangle(),
                 hr::AdPosition::BottomLeft, false);
}

void AdsManager::ShowBannerTop() {
    if (withoutAds || isLowEndDevice) return;
    // With no view yet, this call only queues a load. The new banner is created hidden, so it
    // takes another call to show it.
    if (!bannerAdObjLeft) {
        queue(&AdsManager::LoadBannerTop);
        return;
    }
    showLog("Showing banner view LEFT");
    bannerAdObjLeft->show();
}

void AdsManager::HideBannerAdTop() {
    if (withoutAds) return;
    // Hiding a banner that does not exist also queues its load. On a low-end device that load
    // returns at once and the slot stays empty.
    if (!bannerAdObjLeft) {
        queue(&AdsManager::LoadBannerTop);
        return;
    }
    bannerAdObjLeft->hide();
}

void AdsManager::ShowMediumBanner() {
    if (withoutAds) return;
    if (!rectBannerObj) {
        queue(&AdsManager::LoadRectBanner);
        return;
    }
    showLog("Showing Rect banner view.");
    // The top banner gives way while the rectangle shows, and HideMediumBannerEvent brings it
    // back. The facade's placeholder picture likewise goes off here and on again there.
    HideBannerAdTop();
    rectBannerObj->show();
    // A scene without a facade has no placeholder to hide.
    if (AssignAdIds_Qx* facade = AssignAdIds_Qx::instance.get(); facade && facade->bannerimage)
        facade->bannerimage->setActive(false);
}

void AdsManager::HideMediumBannerEvent() {
    if (withoutAds) return;
    if (!rectBannerObj) {
        queue(&AdsManager::LoadRectBanner);
        return;
    }
    showLog("Hiding Rect banner view.");
    ShowBannerTop();
    rectBannerObj->hide();
    if (AssignAdIds_Qx* facade = AssignAdIds_Qx::instance.get(); facade && facade->bannerimage)
        facade->bannerimage->setActive(true);
}

void AdsManager::ShowMediumBannerLeft() {
    if (withoutAds) return;
    if (!rectBannerObjLeft) {
        queue(&AdsManager::LoadRectBannerLeft);
        return;
    }
    showLog("Showing Rect banner view.");
    // Trades places with the top banner as the centre rectangle does, but leaves the facade's
    // placeholder alone.
    HideBannerAdTop();
    rectBannerObjLeft->show();
}

void AdsManager::HideMediumBannerEventLeft() {
    if (withoutAds) return;
    if (!rectBannerObjLeft) {
        queue(&AdsManager::LoadRectBannerLeft);
        return;
    }
    showLog("Hiding Rect banner view.");
    ShowBannerTop();
    rectBannerObjLeft->hide();
}

// ---- analytics and the connectivity freeze ----

void AdsManager::LogEvent(std::string eventName) {
    if (withoutAds) return;
    try {
        // Spaces become underscores for analytics, so "First Open" is sent as "First_Open"; the
        // log line keeps the name as it was given.
        std::string sent = eventName;
        std::replace(sent.begin(), sent.end(), ' ', '_');
        if (auto* analytics = engine().subsystem<hr::Analytics>()) analytics->logEvent(sent);
        showLog("Logging an Event: " + eventName);
    } catch (const std::exception& e) {
        // A failure in analytics ends here as a log line, so that the callers, many of them advert
        // callbacks, carry on.
        showLog(std::string("Exception Generated") + e.what());
    }
}

// Stops or releases the game clock together with the notice, so that the player never faces a
// frozen game without an explanation. A missing device counts as unreachable, and without a notice
// object the clock is left alone. When useInternetChecker is set, onCreate schedules one call half
// a second ahead.
void AdsManager::InterntIsNotAvailable() {
    const auto* device = engine().subsystem<hr::Device>();
    hr::NetworkReachability reachability =
        device ? device->reachability() : hr::NetworkReachability::NotReachable;
    hr::GameObject* notice = InterIsNotAvailImg.get();
    if (!notice) return;
    if (reachability != hr::NetworkReachability::NotReachable) {
        time().setTimeScale(1.0f);
        notice->setActive(false);
    } else {
        time().setTimeScale(0.0f);
        notice->setActive(true);
    }
}

// ---- full-screen slots ----

std::unique_ptr<hr::FullScreenAd>& AdsManager::slotObject(hr::AdSlot slot) {
    // Returns the slot itself by reference, so loaded can move an advert into it. The first
    // interstitial is the default case; loaded has already turned the banner slots away.
    switch (slot) {
        case hr::AdSlot::Interstitial2:
            return interstitial2AdObj;
        case hr::AdSlot::Rewarded:
            return rewardAdObj;
        case hr::AdSlot::RewardedInterstitial:
            return rewardInstAdObj;
        case hr::AdSlot::AppOpen:
            return appOpenAd;
        default:
            return interstitialAdObj;
    }
}

bool AdsManager::ready(const std::unique_ptr<hr::FullScreenAd>& ad) const {
    return ad && ad->canShowAd();
}

// Begins a load and returns at once. The slot is captured with the callback, so loaded can tell
// which format an answer belongs to, and ownership of the advert passes along with it.
void AdsManager::beginLoad(hr::AdSlot slot, const std::string& unitId, hr::AdRequest request) {
    hr::Ref<AdsManager> self(this);
    service()->loadFullScreenAd(
        slot, unitId, std::move(request),
        [self, slot](std::unique_ptr<hr::FullScreenAd> ad, std::optional<hr::AdError> error) {
            if (AdsManager* manager = self.get()) manager->loaded(slot, std::move(ad), std::move(error));
        });
}

void AdsManager::LoadInterstitial_1() {
    if (withoutAds) return;
    // The old advert is dropped before the new one is asked for, so the slot is empty until the
    // answer comes. Asked to show in that time, ShowInterstitialAd falls back on the second slot.
    if (interstitialAdObj) {
        showLog("Destroying interstitial ad.");
        interstitialAdObj.reset();
    }
    showLog("Loading interstitial ad.");
    beginLoad(hr::AdSlot::Interstitial1, InterstitialAdID, {});
}

void AdsManager::LoadInterstitial_2() {
    if (withoutAds || isLowEndDevice || !Use2ndInstAD) return;
    if (interstitial2AdObj) {
        showLog("Destroying interstitial ad.");
        interstitial2AdObj.reset();
    }
    showLog("Loading interstitial ad.");
    beginLoad(hr::AdSlot::Interstitial2, InterstitialAdID2, {});
}

void AdsManager::LoadRewardedVideo() {
    if (withoutAds) return;
    if (rewardAdObj) {
        showLog("Destroying rewarded ad.");
        rewardAdObj.reset();
    }
    showLog("Loading rewarded ad.");
    beginLoad(hr::AdSlot::Rewarded, RewardedVideoAdID, {});
}

void AdsManager::LoadRewardedInterstitial() {
    if (withoutAds || isLowEndDevice) return;
    rewardInstAdObj.reset();
    showLog("Loading the rewarded interstitial ad.");
    beginLoad(hr::AdSlot::RewardedInterstitial, RewardedInsterstitialAdID,
              hr::AdRequest{{std::string(kRewardedInterstitialKeyword)}});
}

void AdsManager::LoadAppOpenAd() {
    if (withoutAds || isLowEndDevice || !UseAppOpenAd) return;
    appOpenAd.reset();
    showLog("Loading the app open ad.");
    beginLoad(hr::AdSlot::AppOpen, AppOpenAdID, {});
}

// Takes the answer to a load. A slot is filled only when an advert came and, for the interstitials
// and the app-open format, no error with it; otherwise the method returns before touching the
// slot, and no retry starts from here.
void AdsManager::loaded(hr::AdSlot slot, std::unique_ptr<hr::FullScreenAd> ad,
                        std::optional<hr::AdError> error) {
    std::string errorText = error ? error->message : std::string();
    switch (slot) {
        case hr::AdSlot::Interstitial1:
        case hr::AdSlot::Interstitial2:
            if (error) {
                showLog("Interstitial ad failed to load an ad with error : " + errorText);
                return;
            }
            if (!ad) {
                showLog("Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            showLog("Interstitial ad loaded with response : " + ad->responseInfo());
            break;
        case hr::AdSlot::Rewarded:
            if (!ad) return;
            showLog("Rewarded ad loaded with response : " + ad->responseInfo());
            break;
        case hr::AdSlot::RewardedInterstitial:
            if (!ad) return;
            break;
        case hr::AdSlot::AppOpen:
            if (!ad || error) {
                showLog("app open ad failed to load an ad with error : " + errorText);
                return;
            }
            showLog("App open ad loaded with response : " + ad->responseInfo());
            // The lifetime counts from the moment of loading, not of showing; after it
            // IsAppOpenAdAvailable turns the advert down.
            AppOpenExpireTime = localTime() + kAppOpenLifetime;
            break;
        default:
            return;
    }
    // The handlers go on while ad still owns the advert: after the move below it is null and could
    // not be dereferenced.
    attachHandlers(slot, *ad);
    // A load begun again before the first one came back: the newer advert takes the slot.
    slotObject(slot) = std::move(ad);
}

// Picks the texts for the slot, then sets callbacks that carry them by value. The texts are string
// literals, so the copied pointers stay valid however late a callback comes.
void AdsManager::attachHandlers(hr::AdSlot slot, hr::FullScreenAd& ad) {
    struct Lines {
        const char* impressionEvent;
        const char* clickEvent;
        const char* impression;
        const char* clicked;
        const char* closed;
        const char* failed;
    };
    Lines lines{};
    switch (slot) {
        case hr::AdSlot::Interstitial1:
        case hr::AdSlot::Interstitial2: {
            bool first = slot == hr::AdSlot::Interstitial1;
            lines = {first ? "Interstitial_1_Impression_Recorded" : "Interstitial_2_Impression_Recorded",
                     first ? "Interstitial_1_Ad_Clicked" : "Interstitial_2_Ad_Clicked",
                     "Interstitial ad recorded an impression.",
                     "Interstitial ad was clicked.",
                     "Interstitial ad full screen content closed.",
                     "Interstitial ad failed to open full screen content with error : "};
            break;
        }
        case hr::AdSlot::Rewarded:
            lines = {"RewardedVideo_Ad_Impression_Recorded",
                     "RewardedVideo_Ad_Clicked",
                     "Rewarded ad recorded an impression.",
                     "Rewarded ad was clicked.",
                     "Rewarded ad full screen content closed.",
                     "Rewarded ad failed to open full screen content with error : "};
            break;
        case hr::AdSlot::RewardedInterstitial:
            lines = {"Rewarded_InterstitialAd_Impression_Recorded",
                     "Rewarded_InterstitialAd_Clicked",
                     "Rewarded interstitial ad recorded an impression.",
                     "Rewarded interstitial ad was clicked.",
                     "Rewarded interstitial ad full screen content closed.",
                     "Rewarded interstitial ad failed to open full screen content with error : "};
            break;
        default:
            // The app-open ad reports no impression and no click.
            lines = {nullptr,
                     nullptr,
                     nullptr,
                     nullptr,
                     "App open ad full screen content closed.",
                     "App open ad failed to open full screen content with error : "};
            break;
    }
    hr::Ref<AdsManager> self(this);
    // A null event name means the format has no impression or click handlers, which leaves both
    // callbacks unset.
    if (lines.impressionEvent) {
        ad.onImpressionRecorded = [self, lines] {
            if (AdsManager* manager = self.get()) {
                manager->LogEvent(lines.impressionEvent);
                manager->showLog(lines.impression);
            }
        };
        ad.onClicked = [self, lines] {
            if (AdsManager* manager = self.get()) {
                manager->LogEvent(lines.clickEvent);
                manager->showLog(lines.clicked);
            }
        };
    }
    // A normal close and a failure to open take the same path, so a failed advert is also replaced
    // and its loading picture taken down; only the log line differs.
    ad.onFullScreenContentClosed = [self, slot, lines] {
        if (AdsManager* manager = self.get()) manager->closeSteps(slot, lines.closed);
    };
    ad.onFullScreenContentFailed = [self, slot, lines](const hr::AdError& error) {
        if (AdsManager* manager = self.get())
            manager->closeSteps(slot, std::string(lines.failed) + error.message);
    };
}

// Runs once an advert has left the screen or failed to open. The next load is queued instead of
// called, because the loading methods reset the slot and would destroy the advert whose own
// callback is still running.
void AdsManager::closeSteps(hr::AdSlot slot, std::string_view line) {
    if (slot == hr::AdSlot::AppOpen) {
        queue(&AdsManager::LoadAppOpenAd);
        showLog(line);
        return;
    }
    // The show methods for the other formats turn canshowAppOpenAd off. It comes back 2 s after
    // the close, so returning to the foreground within that time does not bring up an app-open
    // advert straight after this one.
    if (UseAppOpenAd && !isLowEndDevice) invoke("makeAppOpenAdBoolTrue", 2.0f);
    bool interstitial = slot == hr::AdSlot::Interstitial1 || slot == hr::AdSlot::Interstitial2;
    // Only ShowInterstitialAd puts this picture up, so only the interstitial slots take it down.
    if (interstitial && adloadingImage) adloadingImage->setActive(false);
    switch (slot) {
        case hr::AdSlot::Interstitial1:
            queue(&AdsManager::LoadInterstitial_1);
            break;
        case hr::AdSlot::Interstitial2:
            queue(&AdsManager::LoadInterstitial_2);
            break;
        case hr::AdSlot::Rewarded:
            queue(&AdsManager::LoadRewardedVideo);
            break;
        // Only the rewarded interstitial is left for the default case, since the app-open slot
        // returned above.
        default:
            queue(&AdsManager::LoadRewardedInterstitial);
            break;
    }
    showLog(line);
}

// ---- interstitials ----

void AdsManager::ShowInterstitialAd() {
    if (withoutAds) return;
    // 0 means nothing is ready. The first interstitial is preferred, and the second is used only
    // when it is enabled, ready and the device is not low-end.
    int slot = 0;
    if (ready(interstitialAdObj))
        slot = 1;
    else if (Use2ndInstAD && ready(interstitial2AdObj) && !isLowEndDevice)
        slot = 2;
    if (slot == 0) {
        hr::AdsService* ads = service();
        hr::Ref<AdsManager> self(this);
        ads->runOnMainThread([self] {
            if (AdsManager* manager = self.get()) {
                // Both slots are refilled for a later request; this one shows nothing. The second
                // load returns by itself when that slot is not in use.
                manager->LoadInterstitial_1();
                manager->LoadInterstitial_2();
            }
        });
        showLog("Interstitial ad is not ready yet.");
        return;
    }
    // The loading picture covers the 0.2 s before showInstAd opens the advert, and closeSteps
    // removes it when the advert closes or fails.
    if (adloadingImage) adloadingImage->setActive(true);
    showLog(slot == 1 ? "Showing interstitial ad 1" : "Showing interstitial ad 2");
    canshowAppOpenAd = false;
    startRoutine(showInstAd(slot), "showInstAd");
}

hr::Routine AdsManager::showInstAd(int slot) {
    // Real time, because an interstitial may be asked for while the game clock is stopped, as in
    // the pause menu.
    co_await hr::waitRealtime(0.2);
    if (slot == 1) {
        // Tested again after the wait: a load begun meanwhile may have emptied the slot that was
        // ready when the routine started.
        if (interstitialAdObj) interstitialAdObj->show();
    } else if (Use2ndInstAD && !isLowEndDevice && interstitial2AdObj) {
        interstitial2AdObj->show();
    }
}

// ---- rewarded formats ----

int AdsManager::subscribeOnAdCompleted(std::function<void()> callback) {
    // Each subscription gets a number of its own, so unsubscribing removes just that entry even
    // when the same function was added twice. An unknown id removes nothing.
    int id = nextSubscriber_++;
    OnAdCompleted.emplace_back(id, std::move(callback));
    return id;
}

void AdsManager::unsubscribeOnAdCompleted(int id) {
    std::erase_if(OnAdCompleted, [id](const auto& entry) { return entry.first == id; });
}

void AdsManager::ShowRewardedAdsBoth(std::function<void()> callback) {
    if (withoutAds) return;
    // Subscribed before any advert opens, so the callback is on the list by the time a reward is
    // reported.
    subscribeOnAdCompleted(std::move(callback));
    bool video = ready(rewardAdObj);
    bool interstitial = ready(rewardInstAdObj);
    // Alternates the two rewarded formats and falls back on the other when the one due is not
    // ready. With both ready, a goes 0 to 1 after a video, then 1 to 0 after an interstitial. If a
    // is 1 and only a video is ready, the video plays and a stays 1, so the interstitial is still
    // due next.
    if (a == 0) {
        if (video) {
            showRewardedVideo();
            a = 1;
        } else if (interstitial) {
            ShowRewardedInterstitialAd();
            a = 0;
        }
    } else {
        if (interstitial) {
            ShowRewardedInterstitialAd();
            a = 0;
        } else if (video) {
            showRewardedVideo();
            a = 1;
        }
    }
}

// The console's form: the list of calls moves into the callback, which keeps it alive until the
// reward comes, long after this method has returned.
void AdsManager::showRewardedAdsBothCalling(hr::EventList calls) {
    hr::Ref<AdsManager> self(this);
    ShowRewardedAdsBoth([self, calls = std::move(calls)] {
        if (AdsManager* manager = self.get()) calls.invoke(manager->engine());
    });
}

// Static, so code without a reference to the manager can ask. True means only that adverts are
// switched on and the service has not failed to start; before a manager has registered it is
// false, and it says nothing about an advert being loaded.
bool AdsManager::servesAdverts() {
    const AdsManager* manager = instance.get();
    return manager && !manager->withoutAds && !manager->initializationFailed_;
}

// Either rewarded format is enough, not just the video, which matches what ShowRewardedAdsBoth can
// fall back on.
bool AdsManager::isRewardedVideoAvailable() const {
    return !withoutAds && (ready(rewardAdObj) || ready(rewardInstAdObj));
}

void AdsManager::showRewardedVideo() {
    if (!ready(rewardAdObj)) {
        queue(&AdsManager::LoadRewardedVideo);
        showLog("Rewarded ad is not ready yet.");
        return;
    }
    // Keeps the app-open advert from showing until closeSteps has this one behind it.
    canshowAppOpenAd = false;
    showLog("Showing rewarded ad.");
    hr::Ref<AdsManager> self(this);
    // The reward's own contents are not used; its arrival alone sets off the subscribers.
    rewardAdObj->show([self](const hr::AdReward&) {
        if (AdsManager* manager = self.get()) manager->sentCallforReward();
    });
}

void AdsManager::ShowRewardedInterstitialAd() {
    if (withoutAds || isLowEndDevice) return;
    if (!ready(rewardInstAdObj)) {
        queue(&AdsManager::LoadRewardedInterstitial);
        showLog("Rewarded INST ad is not ready yet.");
        return;
    }
    canshowAppOpenAd = false;
    hr::Ref<AdsManager> self(this);
    rewardInstAdObj->show([self](const hr::AdReward&) {
        if (AdsManager* manager = self.get()) manager->sentCallforReward();
    });
}

// Runs the subscribers on the main thread, since the reward may be reported from another.
void AdsManager::sentCallforReward() {
    hr::Ref<AdsManager> self(this);
    service()->runOnMainThread([self] {
        AdsManager* manager = self.get();
        if (!manager) return;
        // Copied: a callback may subscribe another, which waits for a later reward.
        auto subscribers = manager->OnAdCompleted;
        for (auto& [id, callback] : subscribers) {
            if (callback) callback();
        }
    });
    // The subscribers above are only queued, so the list is cleared a second later; clearing it
    // now could empty it before they ran. Without the clearing, the next reward would call them
    // all again.
    invoke("nullifyEvent", 1.0f);
}

void AdsManager::nullifyEvent() {
    OnAdCompleted.clear();
}

// ---- the app-open ad ----

void AdsManager::OnAppStateChanged(hr::AppState state) {
    // Coming to the foreground is the one state that matters. The switches are tested again
    // because they can change after the listener was added.
    if (state == hr::AppState::Foreground && !withoutAds && !isLowEndDevice && UseAppOpenAd) ShowAppOpenAd();
}

// The expiry is tested for a value before it is read, since it is unset until the first load.
bool AdsManager::IsAppOpenAdAvailable() const {
    return ready(appOpenAd) && AppOpenExpireTime && localTime() < *AppOpenExpireTime;
}

void AdsManager::ShowAppOpenAd() {
    if (withoutAds || isLowEndDevice) return;
    // An advert that is missing or past its expiry is replaced by a new load, and nothing shows
    // this time; the next return to the foreground can use it.
    if (!IsAppOpenAdAvailable()) {
        LoadAppOpenAd();
        showLog("App open ad is not ready yet.");
        return;
    }
    showLog("Showing app open ad.");
    // While another full-screen advert has the flag off, the app-open advert stays loaded and
    // waits for a later call.
    if (canshowAppOpenAd) appOpenAd->show();
}

// Called by name from the delay that closeSteps sets.
void AdsManager::makeAppOpenAdBoolTrue() {
    if (!withoutAds) canshowAppOpenAd = true;
}

}  // namespace hillrace
