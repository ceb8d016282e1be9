// The ad manager on the scripted back end: its set-up and switches, the three banners, the connectivity
// freeze, analytics, the interstitial slots, the rewarded formats and their reward event, and the
// app-open ad, as a script and a player see them.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/services/ads_fixture.h"

namespace hillrace::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AdsManagerSetUp = AdsFixture;

// The manager is built with its switch on and then driven through banner, interstitial, rewarded,
// app-open and analytics calls. The back end's own state is what gets compared, so a call that
// quietly created an advert or queued a load would show even if the manager's fields looked right.
TEST_F(AdsManagerSetUp, WithoutAdsNothingIsCreatedShownOrSent) {
    startGame(R"("withoutAds": true)");
    openAds(false);
    // A non-zero status is the wanted result: the scripted back end refuses to answer a start that
    // nobody requested.
    EXPECT_NE(game().runScript("ads init ok"), 0) << "the ads service was never asked to start";
    for (std::string_view call :
         {"ShowBannerTop", "HideBannerAdTop", "ShowMediumBanner", "ShowMediumBannerLeft",
          "ShowInterstitialAd", "LoadRewardedVideo", "ShowAppOpenAd"})
        game().run("call *AdsManager:AdsManager." + std::string(call));
    game().run("call *AdsManager:AdsManager.LogEvent \"Level Won\"");
    bool rewarded = false;
    manager().ShowRewardedAdsBoth([&] { rewarded = true; });
    game().run("ads foreground");
    game().frames(3);
    hr::Value all = state();
    // Walks every format the back end reports instead of a fixed list, so a format added to that
    // report is checked here as well.
    for (const auto& [name, entry] : all["ads"].items()) {
        EXPECT_FALSE(entry["exists"].get<bool>()) << name;
        EXPECT_EQ(entry["pendingLoads"].get<int>(), 0) << name;
    }
    EXPECT_THAT(events(), IsEmpty());
    // Reading this event gives its number of subscribers. Zero means the callback passed to
    // ShowRewardedAdsBoth was not kept for a later reward.
    EXPECT_EQ(game().get("*AdsManager:AdsManager.OnAdCompleted").get<int>(), 0);
    // The manager in scene "Other" is written without the withoutAds field. Reading false
    // afterwards therefore proves that the new scene's manager is the one found, not the
    // switched-off one carried over.
    game().run("load Other");
    EXPECT_FALSE(game().flag("*AdsManager:AdsManager.withoutAds")) << "not kept: the next scene's manager is";
}

// Both scenes contain a manager, so loading "Other" brings in a second one. The rewarded video is
// loaded beforehand as a mark: only the surviving first manager and its untouched back end can
// still report it ready.
TEST_F(AdsManagerSetUp, OnlyTheFirstManagerStaysAndKeepsItsStateAcrossScenes) {
    startGame();
    openAds();
    load("rewarded");
    game().run("load Other");
    game().frames(1);
    EXPECT_EQ(game().countNamed("AdsManager"), 1);
    EXPECT_TRUE(ready("rewarded")) << "the manager of the first scene lives on";
    EXPECT_TRUE(manager().isRewardedVideoAvailable());
}

// One device: whether the low-end switch is on, the memory it reports, and whether the manager
// must then treat it as low-end.
struct LowEndCase {
    bool flag;
    int megabytes;
    bool lowEnd;
};

// AdsFixture already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class LowEndRule : public AdsFixture, public ::testing::WithParamInterface<LowEndCase> {};

TEST_P(LowEndRule, MemoryAtOrBelow1500MegabytesIsLowEndOnlyWithTheFlag) {
    const LowEndCase& c = GetParam();
    startGame(std::string(R"("useLowEndDeviceFlag": )") + (c.flag ? "true" : "false"));
    // Set while the empty scene is still open, so the memory size is in place before the manager's
    // scene loads and the manager judges the device.
    game().run("ads memory " + std::to_string(c.megabytes));
    openAds();
    EXPECT_EQ(game().flag("*AdsManager:AdsManager.isLowEndDevice"), c.lowEnd);
    // A low-end device loads only the two rectangles, interstitial slot 1 and the rewarded video.
    int none = c.lowEnd ? 0 : 1;
    EXPECT_EQ(pending("banner-top"), none);
    EXPECT_EQ(pending("interstitial2"), none);
    EXPECT_EQ(pending("rewarded-interstitial"), none);
    EXPECT_EQ(pending("banner-rect"), 1);
    EXPECT_EQ(pending("banner-left"), 1);
    EXPECT_EQ(pending("interstitial1"), 1);
    EXPECT_EQ(pending("rewarded"), 1);
    // The rest concerns low-end devices only: the top banner must stay absent even when asked for,
    // while the centre rectangle still works.
    if (!c.lowEnd) return;
    load("banner-rect");
    game().run("call *AdsManager:AdsManager.ShowBannerTop");
    game().run("call *AdsManager:AdsManager.HideBannerAdTop");
    // Gives a load queued by the show or hide call time to run, so that the missing banner is not
    // merely a late one.
    game().frames(2);
    EXPECT_FALSE(format("banner-top")["exists"].get<bool>()) << "the queued load does nothing either";
    game().run("call *AdsManager:AdsManager.ShowMediumBanner");
    EXPECT_TRUE(visible("banner-rect"));
}

// 1500 and 1501 sit on the two sides of the limit. The 1000 case is well below it but has the
// switch off, so memory alone must not make a device low-end.
INSTANTIATE_TEST_SUITE_P(Memory, LowEndRule,
                         ::testing::Values(LowEndCase{true, 1500, true}, LowEndCase{true, 1501, false},
                                           LowEndCase{false, 1000, false}));

// Two of the ids are given values of their own first, to show that test mode overwrites configured
// ids and does not just fill in blank ones. The service is never started here, so the replacement
// has to happen before the start completes.
TEST_F(AdsManagerSetUp, TestAdsReplaceEveryConfiguredUnitIdIncludingSlot2) {
    startGame(R"("adsType": "TestAds", "InterstitialAdID2": "mine/second", "BannerAdIDLeft": "mine/top")");
    openAds(false);
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"AppOpenAdID", "local-test/app-open"},
        {"BannerAdIDLeft", "local-test/banner"},
        {"RectBannerAdID", "local-test/banner"},
        {"RectBannerAdIDLeft", "local-test/banner"},
        {"InterstitialAdID", "local-test/interstitial"},
        {"InterstitialAdID2", "local-test/interstitial"},
        {"RewardedVideoAdID", "local-test/rewarded"},
        {"RewardedInsterstitialAdID", "local-test/rewarded-interstitial"}};
    for (auto [field, unit] : expected)
        EXPECT_EQ(game().get("*AdsManager:AdsManager." + std::string(field)).get<std::string>(), unit)
            << field;
}

// Here the service answers its start request but hands over no status. The two frames leave room
// for the load-all batch, which must not run: in the ordinary start the same formats have one
// pending load each.
TEST_F(AdsManagerSetUp, AnInitialisationWithoutStatusLoadsNothing) {
    startGame();
    openAds(false);
    game().run("ads init none");
    game().frames(2);
    EXPECT_EQ(pending("interstitial1"), 0);
    EXPECT_EQ(pending("banner-top"), 0);
    EXPECT_TRUE(logged("Initlize ads Not"));
}

using Banners = AdsFixture;

// Follows one banner through its states: the early show call only leads to a load, the finished
// load leaves the banner hidden, and the second show call finally draws it. Code that wants the
// banner on screen must therefore ask again after the load.
TEST_F(Banners, TheTopBannerShownBeforeTheStartIsLoadedHiddenAndNeedsASecondShow) {
    startGame();
    openAds(false);
    game().run("call *AdsManager:AdsManager.ShowBannerTop");
    game().frames(1);
    EXPECT_EQ(pending("banner-top"), 1);
    load("banner-top");
    EXPECT_FALSE(visible("banner-top"));
    game().run("call *AdsManager:AdsManager.ShowBannerTop");
    EXPECT_TRUE(visible("banner-top"));
    EXPECT_EQ(game().countNamed("AdScreen_banner-top"), 1) << "drawn";
    // Drawn with one of the house adverts: its three pictures, back to front, in place of the template's.
    auto shown = [&](const std::string& layer) {
        // Two reads are needed: the screen's field names the object holding the picture, and that
        // object's Image component names the sprite.
        std::string image = game().get("*AdScreen:AdScreen." + layer).get<std::string>();
        return game().get(image + ":Image.sprite").get<std::string>();
    };
    const std::vector<std::string> drawn{shown("background"), shown("midground"), shown("foreground")};
    std::ifstream file(std::filesystem::path(HILLRACE_ASSETS_DIR) / "ad_network.json");
    // The last two arguments make the parser throw on bad input and skip comments in the file. The
    // fixture copies this same file into the test game, so both sides read the same adverts.
    const nlohmann::json network = nlohmann::json::parse(file, nullptr, true, true);
    bool advert = false;
    // Any house advert will do, since the test does not fix which one is picked. All three layers
    // must come from the same entry, though; a mix of two adverts fails.
    for (const auto& each : network["houseAdverts"])
        advert = advert ||
                 drawn == std::vector<std::string>{each["background"], each["midground"], each["foreground"]};
    EXPECT_TRUE(advert) << drawn[0] << ", " << drawn[1] << ", " << drawn[2];
}

TEST_F(Banners, TheCentreRectangleTakesThePlaceOfTheTopBannerAndThePlaceholderAndGivesThemBack) {
    startGame();
    openAds();
    load("banner-top");
    load("banner-rect");
    load("banner-left");
    // Hidden on purpose before the rectangle opens. The check after the rectangle closes then
    // shows that the top banner is shown unconditionally, not restored to its earlier state.
    game().run("call *AdsManager:AdsManager.HideBannerAdTop");
    game().run("call *AdsManager:AdsManager.ShowMediumBanner");
    EXPECT_TRUE(visible("banner-rect"));
    EXPECT_FALSE(visible("banner-top"));
    EXPECT_FALSE(game().flag("/Placeholder.active"));
    game().run("call *AdsManager:AdsManager.HideMediumBannerEvent");
    EXPECT_FALSE(visible("banner-rect"));
    EXPECT_TRUE(visible("banner-top")) << "shown again, though it was hidden before";
    EXPECT_TRUE(game().flag("/Placeholder.active"));
    // The left rectangle does the same with the top banner and leaves the placeholder alone.
    game().run("set /Placeholder.active false");
    game().run("call *AdsManager:AdsManager.ShowMediumBannerLeft");
    EXPECT_TRUE(visible("banner-left"));
    EXPECT_FALSE(visible("banner-top"));
    game().run("call *AdsManager:AdsManager.HideMediumBannerEventLeft");
    EXPECT_TRUE(visible("banner-top"));
    EXPECT_FALSE(game().flag("/Placeholder.active"));
}

// Three rounds of show and hide would leave up to six extra loads if either call queued one. The
// two frames let queued work run before the count is read, and the banner must still hold its
// first load.
TEST_F(Banners, ShowingOrHidingNeverReloadsAnExistingBanner) {
    startGame();
    openAds();
    load("banner-top");
    for (int i = 0; i < 3; ++i) {
        game().run("call *AdsManager:AdsManager.ShowBannerTop");
        game().run("call *AdsManager:AdsManager.HideBannerAdTop");
    }
    game().frames(2);
    EXPECT_EQ(pending("banner-top"), 0);
    EXPECT_TRUE(ready("banner-top"));
}

using Services = AdsFixture;

TEST_F(Services, AnEventNameIsSentWithUnderscoresAndLoggedAsPassed) {
    startGame();
    openAds();
    // Reading the log also empties it, so the later search sees only lines written from here on.
    game().logLines();
    game().run("call *AdsManager:AdsManager.LogEvent \" Level  Won \"");
    // Each space becomes its own underscore: the leading and trailing ones are not trimmed, and
    // the double space gives two.
    EXPECT_THAT(events(), ElementsAre("_Level__Won_"));
    EXPECT_TRUE(logged("Logging an Event:  Level  Won "));
}

// The two identical commands answer two different checks. The first answer makes the
// initialisation begin another check, and only the answer to that one sends the event.
TEST_F(Services, FirstOpenIsSentOnceBothDependencyChecksAreAvailable) {
    startGame();
    openAds();
    game().run("ads analytics available");
    EXPECT_THAT(events(), IsEmpty()) << "the initialisation checks again first";
    game().run("ads analytics available");
    EXPECT_THAT(events(), ElementsAre("First_Open"));
}

TEST_F(Services, AnUnavailableDependencyKeepsFirstOpenBack) {
    startGame();
    openAds();
    game().logLines();
    game().run("ads analytics \"no folder\"");
    // After a failed first check the manager must not begin the second, so the back end has
    // nothing to answer and refuses the command.
    EXPECT_NE(game().runScript("ads analytics available"), 0) << "no second check was begun";
    EXPECT_THAT(events(), IsEmpty());
}

// The network is taken away before the manager's scene loads, and 0.6 s is enough for the checker
// to notice. Retry is pressed twice, offline and then online, because the press itself must test
// the network again and not simply close the panel.
TEST_F(Services, TheConnectivityFreezeStopsTheGameUntilRetryFindsANetwork) {
    startGame(R"("useInternetChecker": true)");
    game().run("ads reachability none");
    openAds(false);
    game().seconds(0.6);
    game().run("timescale");
    EXPECT_EQ(hr::Value::parse(game().lines().at(0))["timescale"].get<float>(), 0.0f);
    EXPECT_TRUE(game().flag("/AdsManager/Canvas/NoInternet.active"));
    game().run("press /AdsManager/Canvas/NoInternet/Box/Retry");
    EXPECT_TRUE(game().flag("/AdsManager/Canvas/NoInternet.active")) << "still offline";
    game().run("ads reachability carrier");
    game().run("press /AdsManager/Canvas/NoInternet/Box/Retry");
    EXPECT_FALSE(game().flag("/AdsManager/Canvas/NoInternet.active"));
    game().run("timescale");
    EXPECT_EQ(hr::Value::parse(game().lines().at(0))["timescale"].get<float>(), 1.0f);
}

using Interstitials = AdsFixture;

// The parameter is the time scale of the game while the advert is awaited.
class InterstitialDelay : public AdsFixture, public ::testing::WithParamInterface<float> {};

// Run at normal speed and with game time stopped. The frame counts must hold in both runs, so a
// delay measured in game time would never end in the second one and the test would fail.
TEST_P(InterstitialDelay, TheCoverComesAtOnceAndTheAdAFifthOfARealSecondLater) {
    startGame();
    openAds();
    load("interstitial1");
    game().engine().time().setTimeScale(GetParam());
    game().run("call *AdsManager:AdsManager.ShowInterstitialAd");
    EXPECT_TRUE(game().flag("/AdsManager/Canvas/AdLoading.active"));
    EXPECT_FALSE(game().flag("*AdsManager:AdsManager.canshowAppOpenAd"));
    // The checks stand on both sides of the delay: still hidden after 11 frames, visible after 13.
    // That fits frames of 1/60 s, where 0.2 s is 12 frames.
    game().frames(11);
    EXPECT_FALSE(visible("interstitial1"));
    game().frames(2);
    EXPECT_TRUE(visible("interstitial1"));
    event("interstitial1", "close");
    EXPECT_FALSE(game().flag("/AdsManager/Canvas/AdLoading.active"));
    game().frames(1);
    EXPECT_EQ(pending("interstitial1"), 1) << "the slot loads again";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, InterstitialDelay, ::testing::Values(1.0f, 0.0f));

// Slot 1 is made to fail so that the choice falls to slot 2. The analytics names carry the slot
// number, which shows that the callbacks belong to the slot that was really opened.
TEST_F(Interstitials, SlotTwoServesWhenOnlyItIsReady) {
    startGame();
    openAds();
    load("interstitial1", false);
    load("interstitial2");
    game().logLines();
    game().run("call *AdsManager:AdsManager.ShowInterstitialAd");
    // Longer than the fifth of a second between the cover and the advert; the other tests that
    // open an interstitial wait the same way.
    game().seconds(0.25);
    EXPECT_TRUE(visible("interstitial2"));
    EXPECT_TRUE(logged("Showing interstitial ad 2"));
    event("interstitial2", "impression");
    event("interstitial2", "click");
    EXPECT_THAT(events(), ElementsAre("Interstitial_2_Impression_Recorded", "Interstitial_2_Ad_Clicked"));
}

// Both start-up loads fail, so the show call finds nothing. The cover must not stay up, as no
// advert would ever close it, and the one pending load in each slot is new because the failures
// used up the first ones.
TEST_F(Interstitials, NothingReadyShowsNothingAndReloadsBothSlots) {
    startGame();
    openAds();
    load("interstitial1", false);
    load("interstitial2", false);
    game().logLines();
    game().run("call *AdsManager:AdsManager.ShowInterstitialAd");
    game().frames(2);
    EXPECT_FALSE(game().flag("/AdsManager/Canvas/AdLoading.active"));
    EXPECT_EQ(pending("interstitial1"), 1);
    EXPECT_EQ(pending("interstitial2"), 1);
    EXPECT_TRUE(logged("Interstitial ad is not ready yet."));
}

// A failed opening must run the same ending as a close: cover removed, slot loading again, and the
// app-open advert allowed once 2 s have passed. Without it the player would be left behind the
// cover.
TEST_F(Interstitials, OneThatFailsToOpenEndsLikeAClosedOne) {
    startGame();
    openAds();
    load("interstitial1");
    game().run("call *AdsManager:AdsManager.ShowInterstitialAd");
    game().seconds(0.25);
    game().logLines();
    event("interstitial1", "fail-open");
    EXPECT_FALSE(game().flag("/AdsManager/Canvas/AdLoading.active"));
    EXPECT_TRUE(logged(
        "Interstitial ad failed to open full screen content with error : the script failed the advert"));
    EXPECT_EQ(pending("interstitial1"), 1);
    game().seconds(2.1);
    EXPECT_TRUE(game().flag("*AdsManager:AdsManager.canshowAppOpenAd")) << "2 s of game time after the end";
}

// Shared steps for the rewarded tests: a callback that counts its runs, a way to finish whichever
// loads are waiting, and a request that reports the format it opened.
class Rewards : public AdsFixture {
  protected:
    int granted = 0;
    std::function<void()> grant = [this] { ++granted; };
    // Loads both rewarded formats (once each pending load).
    void loadRewarded() {
        // The pending count is checked first because a format may have no load waiting: it may
        // still be loaded from an earlier round, or the device may never load it.
        if (pending("rewarded") > 0) load("rewarded");
        if (pending("rewarded-interstitial") > 0) load("rewarded-interstitial");
    }
    // The format a request showed, by what is on the screen.
    std::string request() {
        // The screen is read straight after the call with no frame in between, so a rewarded
        // advert has to open at once, unlike an interstitial.
        manager().ShowRewardedAdsBoth(grant);
        if (visible("rewarded")) return "rewarded";
        if (visible("rewarded-interstitial")) return "rewarded-interstitial";
        return "none";
    }
};

// Three rounds are needed to see the turn pass to the other format and come back. Without the wait
// at the end of a round, earlier callbacks would run again with each reward and the total would be
// 1 + 2 + 3 = 6, not 3.
TEST_F(Rewards, TheFormatsAlternateWhileBothAreReadyStartingWithTheVideo) {
    startGame();
    openAds();
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        loadRewarded();
        std::string format = request();
        shown.push_back(format);
        event(format, "reward");
        event(format, "close");
        game().seconds(1.1);  // the subscribers are cleared a second after each reward
    }
    EXPECT_THAT(shown, ElementsAre("rewarded", "rewarded-interstitial", "rewarded"));
    EXPECT_EQ(granted, 3);
}

// A script cannot pass a function, so it passes a list of calls, each with a target and an
// operation. The banner is loaded but not shown, which makes its visibility the sign that the call
// was made.
TEST_F(Rewards, TheConsoleAsksForAVideoWithTheCallsToMakeOnceItIsEarned) {
    startGame();
    openAds();
    load("banner-top");
    loadRewarded();
    game().run(R"(call *AdsManager:AdsManager.ShowRewardedAdsBoth )"
               R"([{"target": "/AdIds:AssignAdIds_Qx", "operation": "ShowBanner"}])");
    EXPECT_TRUE(visible("rewarded"));
    EXPECT_FALSE(visible("banner-top"));
    event("rewarded", "close");
    EXPECT_FALSE(visible("banner-top")) << "left before the reward: no call";
    loadRewarded();
    // request() also subscribes the counting callback, so this one reward runs two subscribers:
    // the waiting banner call and the counter. Whichever format opened gets the reward event.
    event(request(), "reward");
    EXPECT_TRUE(visible("banner-top")) << "the next earned reward made the waiting call";
    EXPECT_EQ(granted, 1);
}

// With 1024 megabytes and the switch on, the rewarded interstitial is never loaded. Passing the
// turn to it would leave every second request empty, so both rounds must open the video.
TEST_F(Rewards, ALowEndDeviceStaysOnTheVideo) {
    startGame(R"("useLowEndDeviceFlag": true)");
    game().run("ads memory 1024");
    openAds();
    for (int i = 0; i < 2; ++i) {
        loadRewarded();
        EXPECT_EQ(request(), "rewarded");
        event("rewarded", "close");
        EXPECT_EQ(game().get("*AdsManager:AdsManager.a").get<int>(), 1);
    }
}

// A request that opens nothing still leaves its callback subscribed. The second request adds
// another, so the single reward makes the count 2.
TEST_F(Rewards, ACallbackWithNothingReadyRunsWithTheNextEarnedReward) {
    startGame();
    openAds();
    EXPECT_EQ(request(), "none");
    EXPECT_EQ(pending("rewarded"), 1) << "only the start-up load; nothing more was queued";
    loadRewarded();
    EXPECT_EQ(request(), "rewarded");
    event("rewarded", "reward");
    EXPECT_EQ(granted, 2) << "both requests' callbacks";
}

// Closing is not earning: the callback does not run, but it stays subscribed and will run with the
// next reward, so callers must not take a closed advert as the end of their request.
TEST_F(Rewards, LeavingBeforeTheRewardGrantsNothingAndKeepsTheCallback) {
    startGame();
    openAds();
    loadRewarded();
    EXPECT_EQ(request(), "rewarded");
    event("rewarded", "close");
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(game().get("*AdsManager:AdsManager.OnAdCompleted").get<int>(), 1);
}

// Clearing waits one second of game time after a reward, so callbacks can run more than once. Here
// the first reward makes the count 1; the second runs the kept callback and the new one, making it
// 3.
TEST_F(Rewards, CallbacksRunAgainWithinASecondOfGameTimeAndAreClearedAfter) {
    startGame();
    openAds();
    loadRewarded();
    EXPECT_EQ(request(), "rewarded");
    event("rewarded", "reward");
    EXPECT_EQ(granted, 1);
    // Stops the game clock so that the clearing cannot come due while the second advert is loaded
    // and shown.
    game().engine().time().setTimeScale(0.0f);
    event("rewarded", "close");
    game().frames(1);
    loadRewarded();
    EXPECT_EQ(request(), "rewarded-interstitial");
    event("rewarded-interstitial", "reward");
    EXPECT_EQ(granted, 3) << "the first callback again, with the second";
    game().engine().time().setTimeScale(1.0f);
    game().seconds(1.1);
    EXPECT_EQ(game().get("*AdsManager:AdsManager.OnAdCompleted").get<int>(), 0);
    event("rewarded-interstitial", "close");
}

// The callback stays subscribed for a second after the first reward, so a second reward event let
// through would raise the count to 2. The guard has to be per show, not the clearing of
// subscribers.
TEST_F(Rewards, OneRewardPerShow) {
    startGame();
    openAds();
    loadRewarded();
    EXPECT_EQ(request(), "rewarded");
    event("rewarded", "reward");
    event("rewarded", "reward");
    EXPECT_EQ(granted, 1);
}

using AppOpen = AdsFixture;

// Goes through three returns to the game: the first finds no advert and only starts a load, the
// second comes too soon after an interstitial, and the third shows the advert that has been ready
// since before the second.
TEST_F(AppOpen, TheFirstReturnLoadsItTheNextShowsItUnlessAnAdClosedJustBefore) {
    startGame();
    openAds();
    game().run("ads background");
    game().run("ads foreground");
    game().frames(1);
    EXPECT_EQ(pending("app-open"), 1);
    EXPECT_FALSE(visible("app-open"));
    load("app-open");
    // An interstitial closed less than 2 s of game time ago holds it back.
    load("interstitial1");
    game().run("call *AdsManager:AdsManager.ShowInterstitialAd");
    game().seconds(0.25);
    event("interstitial1", "close");
    game().run("ads foreground");
    game().frames(1);
    EXPECT_FALSE(visible("app-open"));
    game().seconds(2.1);
    game().run("ads foreground");
    game().frames(1);
    EXPECT_TRUE(visible("app-open"));
    event("app-open", "close");
    game().frames(1);
    EXPECT_EQ(pending("app-open"), 1) << "loaded again after its close";
}

// Four hours are 4 x 3600 = 14400 s, so moving the clock by 14401 goes just past the limit. The
// next return must drop the old advert and start a new load without showing anything.
TEST_F(AppOpen, AnAdLoadedMoreThanFourHoursAgoIsReplaced) {
    startGame();
    openAds();
    game().run("ads foreground");
    load("app-open");
    EXPECT_TRUE(game().flag("*AdsManager:AdsManager.IsAppOpenAdAvailable"));
    game().run("ads clock +14401");
    EXPECT_FALSE(game().flag("*AdsManager:AdsManager.IsAppOpenAdAvailable"));
    game().run("ads foreground");
    game().frames(1);
    EXPECT_FALSE(visible("app-open"));
    EXPECT_EQ(pending("app-open"), 1);
}

using AdsConsole = AdsFixture;

TEST_F(AdsConsole, BadCommandsAreRefusedWithTheLineNamed) {
    startGame();
    openAds();
    for (std::string_view line :
         {"ads load banner-middle ok", "ads load rewarded maybe", "ads event rewarded close",
          "ads reachability wifi", "ads memory -3", "ads clock soon", "ads init ok", "ads fly"}) {
        EXPECT_EQ(game().runScript(line), 2) << line;
        EXPECT_THAT(game().errors(), ::testing::HasSubstr("line 1")) << line;
    }
}

}  // namespace
}  // namespace hillrace::testing
