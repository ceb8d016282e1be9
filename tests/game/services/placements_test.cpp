// Adverts where a player meets them, on the scripted back end: the privacy panel of the first launch
// and the analytics file it gates, the reward buttons (double coins, free coins, reward cars, the video
// lock), the interstitial caller, and the diagnostics: the object-set switch, the log switch, the
// connectivity test and screenshots.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/services/check_internet_connectivity_qx.h"
#include "game/services/disable_logs.h"
#include "game/services/general_script.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/user_interface.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// GoogleTest builds a new fixture for each test, so every test starts with its own session. The
// helpers drive the game by console commands and parse the first reply line as JSON, so a reply
// has to be read before the next command is run.
class Placements : public ::testing::Test {
  protected:
    GameSession game;

    // The two frames after the load let the scene's first updates happen before a test presses or
    // reads anything.
    void open(std::string_view scene) {
        game.run("load " + std::string(scene));
        game.frames(2);
    }
    // The ads service starts and the rewarded video loads.
    void videoReady() {
        // A non-zero result from the init does not stop the helper: the two frames are skipped and
        // the rewarded load is still requested.
        if (game.runScript("ads init ok") == 0) game.frames(2);
        game.run("ads load rewarded ok");
        game.frames(1);
    }
    bool shown(std::string_view format) {
        game.run("ads state");
        return hr::Value::parse(game.lines().at(0))["ads"][std::string(format)]["visible"].get<bool>();
    }
    // The player watches the rewarded video to its end and closes it.
    void watchVideo() {
        // A failed ASSERT here returns from this helper only. The calling test runs on, so its
        // later coin or unlock checks may fail as well; the first failure is the one to read.
        ASSERT_TRUE(shown("rewarded"));
        // The reward comes before the close, each with frames of its own, and callers look at the
        // result only after both.
        game.run("ads event rewarded reward");
        game.frames(1);
        game.run("ads event rewarded close");
        game.frames(2);
    }
    int coins() {
        game.run("prefs get Coins");
        hr::Value value = hr::Value::parse(game.lines().at(0))["value"];
        // A preference that was never stored comes back as null and counts as no coins.
        return value.is_null() ? 0 : value.get<int>();
    }
    std::string text(std::string_view label) {
        return game.get(std::string(label) + ":Text.text").get<std::string>();
    }
    std::filesystem::path dataFolder() { return game.engine().subsystem<hr::Device>()->dataFolder(); }
    // The file holds one JSON object a line, of which only the event's name is kept. When the file
    // does not exist the first getline fails, so the result is an empty list and not an error.
    std::vector<std::string> analyticsLines() {
        std::vector<std::string> lines;
        std::ifstream in(dataFolder() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(hr::Value::parse(line)["name"].get<std::string>());
        return lines;
    }
};

TEST_F(Placements, TheFirstLaunchWaitsForThePrivacyPolicyAndALaterOneGoesStraightThrough) {
    open("Boot");
    EXPECT_TRUE(game.flag("/Canvas/Privacy.active"));
    game.run("press /Canvas/Privacy/Box/Visit");
    EXPECT_EQ(game.engine().subsystem<hr::Device>()->lastOpenedAddress(), "https://hillrace.example/privacy");
    // Four seconds give the loader ample time to start by mistake; a null sceneToLoad then shows
    // that it is still held back.
    game.seconds(4);
    EXPECT_EQ(game.sceneName(), "Boot") << "visiting the page accepts nothing";
    EXPECT_TRUE(game.get("/Boot:Loading_Start.sceneToLoad").is_null());
    game.run("press /Canvas/Privacy/Box/Accept");
    EXPECT_FALSE(game.flag("/Canvas/Privacy.active"));
    game.run("until *Main_Page.name == \"Main_Page\" within 6");
    game.seconds(2);  // the main page reloads itself once on entry
    game.run("prefs get pp");
    EXPECT_EQ(hr::Value::parse(game.lines().at(0))["value"], 1);
    // The stored pp value of 1 outlives the scene, so opening Boot again in the same session
    // stands for a later launch. Half a second is then enough for the loader to have its target
    // scene.
    open("Boot");
    EXPECT_FALSE(game.flag("/Canvas/Privacy.active"));
    game.seconds(0.5);
    EXPECT_FALSE(game.get("/Boot:Loading_Start.sceneToLoad").is_null()) << "the loader runs at once";
}

TEST_F(Placements, TheAnalyticsFileHoldsNothingBeforeConsentAndTheRunsEventsAfter) {
    open("Boot");
    // The service is reported available twice while the panel is still unanswered, and neither
    // report may create the file.
    game.run("ads analytics available\nads analytics available");
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "analytics.jsonl"));
    game.run("press /Canvas/Privacy/Box/Accept");
    game.run("call *AdsManager:AdsManager.LogEvent \"Level Won\"");
    // The match is exact in content and order: First_Open is written once in spite of the two
    // earlier reports, and the space in "Level Won" becomes an underscore.
    EXPECT_THAT(analyticsLines(), ElementsAre("First_Open", "Level_Won"));
}

TEST_F(Placements, DoubleCoinsAddTheRaceCoinsOnceMore) {
    open("GreenRoad");
    videoReady();
    // A target distance below zero counts as reached without any driving, so the level completes
    // within the eight seconds allowed.
    game.run("set *GameManager:GameManager.targetDistance -10");
    game.run("until /Canvas/LevelComplete.active == true within 8");
    // Both values are set after the completion panel is up, so the coins the race itself paid do
    // not enter the sums. With 37 race coins and a balance of 1000, the panel shows 2 x 37 = 74
    // won, while the balance gains only the second 37 and ends at 1037.
    game.run("set *BubbleLoad:BubbleLoad._coinCount1 37");
    game.run("prefs set Coins int 1000");
    game.run("press /Canvas/LevelComplete/DoubleCoins");
    watchVideo();
    EXPECT_EQ(text("/Canvas/LevelComplete/Panel/Won"), "74");
    EXPECT_EQ(coins(), 1037);
    EXPECT_EQ(text("/Canvas/LevelComplete/Panel/Balance"), "1037");
    EXPECT_FALSE(game.flag("/Canvas/LevelComplete/DoubleCoins:Button.interactable"));
    // A fresh video is loaded first, so the refused press comes from the spent button and not from
    // the lack of an advert.
    game.run("ads load rewarded ok");
    EXPECT_EQ(game.runScript("press /Canvas/LevelComplete/DoubleCoins"), 2) << "one doubling per button";
    EXPECT_EQ(coins(), 1037);
}

TEST_F(Placements, TheTopBannerHoldsTheTopStripAndTheRaceControlsStayWithinReach) {
    open("GreenRoad");
    game.run("ads init ok");
    game.frames(2);
    game.run("ads load banner-top ok");
    game.run("call *AssignAdIds_Qx:AssignAdIds_Qx.ShowBanner");
    game.frames(1);
    ASSERT_TRUE(shown("banner-top"));
    game.run("wait 2");  // the race's display comes after the start
    game.run("press /Canvas/PauseButton");
    EXPECT_TRUE(game.flag("/Canvas/PausePanel.active"));
    // The banner was shown through AssignAdIds_Qx but is hidden through AdsManager: both act on
    // the same banner, and hiding it must bring the inset back to exactly zero.
    game.run("call *AdsManager:AdsManager.HideBannerAdTop");
    EXPECT_EQ(game.engine().subsystem<hr::UserInterface>()->topInset(), 0.0f)
        << "the strip is the game's again";
}

// A control's or a title's box on the canvas, y down from the top edge as the painter has it.
struct Box {
    float left, top, right, bottom;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one that ends
    // at 100 and another that starts at 100 are apart.
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// The transform may flip an axis, which would turn the rectangle's min corner into the bottom one,
// so left, top, right and bottom are sorted out again after the mapping.
Box boxOf(const hr::ElementFrame& frame) {
    hr::Vec2 a = frame.toCanvas.apply(frame.rect.min), b = frame.toCanvas.apply(frame.rect.max);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// With the top banner holding its strip, each menu screen lays out below it: no button and no title
// reaches into the strip, and no button stands under a title's words (the map screen's cards once rose
// into its title). A title's words are taken as the middle half of its box, centred as titles are.
struct BannerScreen {
    const char* scene;
    const char* settle;  // console lines until the screen is the player's (the home screen's cover)
};

// GoogleTest finds this by argument lookup and names the scene in a failure message instead of
// dumping the struct's bytes.
void PrintTo(const BannerScreen& screen, std::ostream* out) {
    *out << screen.scene;
}

// This suite does not build on Placements, so the test body makes its own session.
class UnderTheTopBanner : public ::testing::TestWithParam<BannerScreen> {};

TEST_P(UnderTheTopBanner, NoButtonOrTitleSitsInTheStripOrUnderATitle) {
    const BannerScreen& screen = GetParam();
    GameSession game;
    // The banner is loaded in Main_Page and shown only after the scene under test has opened, so
    // the loaded advert has to survive the change of scene.
    game.run(
        "prefs set Loaded int 3\nload Main_Page\nframes 2\nads init ok\nframes 2\nads load banner-top ok");
    // An empty settle text leaves just a blank line in the script. The last two frames let the
    // layout take in the banner's inset before it is read.
    game.run(std::string("load ") + screen.scene + "\nframes 2\ncall *AdsManager:AdsManager.ShowBannerTop\n" +
             screen.settle + "\nframes 2");
    auto& ui = *game.engine().subsystem<hr::UserInterface>();
    const float strip = ui.topInset();
    // Without this guard a banner that failed to appear would give an inset of zero, and the strip
    // checks below would prove nothing.
    ASSERT_GT(strip, 100.0f) << "the banner holds its strip";
    std::vector<std::pair<std::string, Box>> buttons, titles;
    for (const hr::ElementFrame& frame : ui.layout()) {
        hr::GameObject& object = *frame.object;
        std::string path = object.path();
        // The adverts themselves cover the strip.
        if (path.starts_with("/AdScreen_")) continue;
        // Titles are recognised by the exact object name, so a heading under another name is not
        // checked.
        if (object.name() == "Title") titles.emplace_back(path, boxOf(frame));
        // Disabled Button components are left out, whereas a button that is merely not
        // interactable is judged by its enabled state like the others.
        if (auto* button = object.getComponent<hr::Button>(); button && button->enabled())
            buttons.emplace_back(path, boxOf(frame));
    }
    // Empty lists would let the loops below pass without checking anything, so each screen must
    // supply at least one title and one button.
    ASSERT_FALSE(titles.empty());
    ASSERT_FALSE(buttons.empty());
    for (const auto& [button, box] : buttons)
        EXPECT_GE(box.top, strip) << button;
    for (const auto& [title, titleBox] : titles) {
        EXPECT_GE(titleBox.top, strip) << title;
        // A quarter is cut from each side: a title from 400 to 800 has a quarter of 100, and its
        // words are taken to span 500 to 700. A button may therefore stand beside the words inside
        // the title's full box.
        float quarter = (titleBox.right - titleBox.left) / 4;
        Box words{titleBox.left + quarter, titleBox.top, titleBox.right - quarter, titleBox.bottom};
        for (const auto& [button, box] : buttons)
            EXPECT_FALSE(box.overlaps(words)) << button << " under " << title;
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, UnderTheTopBanner,
                         ::testing::Values(BannerScreen{"Main_Page", ""}, BannerScreen{"Map_Setting", ""},
                                           BannerScreen{"Selected_Level", ""},
                                           BannerScreen{"Vehicle_Setting", ""},
                                           BannerScreen{"New_Menu", "wait 5.5"},
                                           BannerScreen{"Main_Menu", ""}),
                         [](const auto& info) { return std::string(info.param.scene); });

struct FreeCoinsCase {
    const char* scene;
    const char* open;  // console lines that bring the button into view
    const char* button;
};

// Placements already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FreeCoins : public Placements, public ::testing::WithParamInterface<FreeCoinsCase> {};

TEST_P(FreeCoins, AWatchedVideoGives500CoinsAndTheLabelShowsThem) {
    const FreeCoinsCase& c = GetParam();
    open(c.scene);
    videoReady();
    // The balance is set after the scene has opened and the video is ready, so 20 + 500 = 520 is
    // exact. The label must follow the new balance without a reload of the scene.
    game.run("prefs set Coins int 20");
    // An empty string starts with its terminator, so a screen whose button is already in view runs
    // no extra command.
    if (*c.open) game.run(c.open);
    game.run(std::string("press ") + c.button);
    watchVideo();
    EXPECT_EQ(coins(), 520);
    EXPECT_EQ(text("/Canvas/CoinBar/Coins"), "520");
}

INSTANTIATE_TEST_SUITE_P(Screens, FreeCoins,
                         ::testing::Values(FreeCoinsCase{"Main_Page", "", "/Canvas/FreeCoins"},
                                           FreeCoinsCase{"Map_Setting", "set /Canvas/NotEnough.active true",
                                                         "/Canvas/NotEnough/Box/Video"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// A press with no video ready pays nothing at once, but its request stays pending. The next reward
// settles both requests, 2 x 500 = 1000, so a change to how requests are queued shows up here.
TEST_F(Placements, AVideoWithNothingReadyGrantsNothingUntilALaterReward) {
    open("Main_Page");
    game.run("ads init ok");
    game.frames(2);
    game.run("prefs set Coins int 0");
    game.run("press /Canvas/FreeCoins");
    EXPECT_EQ(coins(), 0);
    game.run("ads load rewarded ok");
    game.frames(1);
    game.run("press /Canvas/FreeCoins");
    watchVideo();
    EXPECT_EQ(coins(), 1000) << "the earlier press is granted with the watched one";
}

TEST_F(Placements, AVideoLockOpensItsItemForGoodOnceWatched) {
    // The track is chosen before the scene loads, since the level screen is opened on the strength
    // of this preference.
    game.run("prefs set currentTrack int 1");
    open("Selected_Level");
    videoReady();
    const std::string lock = "/Canvas/Level8/VideoLock_Level8";
    EXPECT_FALSE(game.flag("/Canvas/Level8:Button.interactable"));
    game.run("press " + lock);
    EXPECT_TRUE(game.flag("/Canvas/VideoUnlock.active"));
    // Closing the panel without watching does not withdraw the request made by the first press;
    // the second press adds another, which is why the counter below reads 2.
    game.run("press /Canvas/VideoUnlock/Box/Close");
    game.run("press " + lock);
    game.run("press /Canvas/VideoUnlock/Box/Watch");
    watchVideo();
    EXPECT_EQ(game.get("*AdsManager:AdsManager.OnAdCompleted").get<int>(), 2)
        << "two presses of the lock, two listeners, two requests";
    EXPECT_FALSE(game.flag("/Canvas/VideoUnlock.active"));
    EXPECT_TRUE(game.flag("/Canvas/Level8:Button.interactable"));
    EXPECT_EQ(game.countNamed("VideoLock_Level8"), 0);
    // The unlock is stored under the lock object's own name, and it must stay there for the lock
    // to be gone when the scene is opened again.
    game.run("prefs get VideoLock_Level8");
    EXPECT_EQ(hr::Value::parse(game.lines().at(0))["value"], 1);
    open("Selected_Level");
    EXPECT_EQ(game.countNamed("VideoLock_Level8"), 0) << "gone on the next visit";
}

TEST_F(Placements, ARewardCarIsUnlockedByAWatchedVideo) {
    open("Vehicle_Setting");
    videoReady();
    // The purchase is called directly with car number 3, so the test does not depend on which car
    // the screen shows first.
    game.run("call *Car_Selection:Car_Selection.BuyACars 3");
    watchVideo();
    game.run("prefs get UnlockedCars");
    EXPECT_THAT(hr::Value::parse(game.lines().at(0))["value"].get<std::string>(), HasSubstr("3"));
}

struct ReachabilityCase {
    const char* network;
    bool asks;
};

class InterstitialCaller : public Placements, public ::testing::WithParamInterface<ReachabilityCase> {};

TEST_P(InterstitialCaller, TheHomeScreenAsksForAnInterstitialOnlyWhenOnline) {
    // Reachability is set before the first scene loads, so no part of the session has seen another
    // network state.
    game.run(std::string("ads reachability ") + GetParam().network);
    open("Main_Page");
    game.run("ads init ok");
    game.frames(2);
    // The interstitial is loaded in every case, the offline one too. Its absence there can then
    // only come from the network condition and not from a missing advert.
    game.run("ads load interstitial1 ok");
    game.logLines();
    open("New_Menu");
    game.seconds(0.3);
    EXPECT_EQ(shown("interstitial1"), GetParam().asks);
}

INSTANTIATE_TEST_SUITE_P(Networks, InterstitialCaller,
                         ::testing::Values(ReachabilityCase{"none", false}, ReachabilityCase{"carrier", true},
                                           ReachabilityCase{"lan", true}),
                         [](const auto& info) { return std::string(info.param.network); });

struct AbCase {
    int value;
    bool alternative;
};

// The value 2 is among the cases to show that exactly 1 selects the alternative; other non-zero
// values keep the normal set. Monster and Jeep are checked as opposites, so one set is active at a
// time.
class ObjectSets : public Placements, public ::testing::WithParamInterface<AbCase> {};

TEST_P(ObjectSets, GamePlayDvOneShowsTheAlternativeSet) {
    game.run("prefs set GamePlayDv int " + std::to_string(GetParam().value));
    open("Boot");
    EXPECT_EQ(game.flag("/Monster.active"), GetParam().alternative);
    EXPECT_EQ(game.flag("/Jeep.active"), !GetParam().alternative);
}

INSTANTIATE_TEST_SUITE_P(Values, ObjectSets,
                         ::testing::Values(AbCase{0, false}, AbCase{1, true}, AbCase{2, false}));

TEST_F(Placements, TheLogSwitchSilencesEveryLineTheManagersToo) {
    open("Main_Page");
    hr::GameObject& quiet = game.engine().createObject("Quiet");
    // The switch sits on an object of its own, unrelated to the ads manager, and needs a frame to
    // take effect.
    quiet.addComponent<DisableLogs>().ShowLogs = false;
    game.frames(1);
    // Reading the log also empties it, so the lines written while the scene opened do not count in
    // the final check.
    game.logLines();
    game.run("call *AdsManager:AdsManager.ShowBannerTop");
    game.run("call *AdsManager:AdsManager.LogEvent \"Quiet Please\"");
    EXPECT_THAT(game.logLines(), IsEmpty());
}

TEST_F(Placements, ScreenshotsOfOneSecondAreAllKeptUnderZeroPaddedNames) {
    open("Main_Page");
    // The object named by "hide" goes inactive within the call itself and is back once the picture
    // has been taken, within three frames.
    game.run("call *GeneralScript:GeneralScript.TakeScreenShot {\"hide\": \"/Canvas/Play\"}");
    EXPECT_FALSE(game.flag("/Canvas/Play.active"));
    game.frames(3);
    EXPECT_TRUE(game.flag("/Canvas/Play.active"));
    // The second shot will usually fall in the same second as the first and would get the same
    // name; the suffix _2 keeps both files.
    game.run("call *GeneralScript:GeneralScript.TakeScreenShot {}");
    game.frames(3);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder() / "Tarnwick"))
        names.push_back(entry.path().filename().string());
    // A dot sorts before an underscore, so of two shots from one second the plain name comes
    // first. The pattern also accepts the suffixed form.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u) << "the second never replaces the first";
    EXPECT_THAT(names[0], ::testing::MatchesRegex("TempImages[0-9]{8}_[0-9]{6}(_2)?\\.png"));
    // The picture's header: 1920 x 1080, 8 bits a channel, colour type 2 (RGB, no alpha).
    std::ifstream png(dataFolder() / "Tarnwick" / names[0], std::ios::binary);
    // The 26 bytes reach just past the colour type: 8 of signature, 4 of chunk length, 4 of chunk
    // type, 4 each of width and height, then one of depth and one of colour type.
    std::vector<unsigned char> header(26);
    png.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    // PNG stores its numbers with the high byte first: a width of 1920 is the bytes 0, 0, 7, 128,
    // and 7 x 256 + 128 = 1920.
    auto number = [&](size_t at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(number(16), 1920);
    EXPECT_EQ(number(20), 1080);
    EXPECT_EQ(header[24], 8);
    EXPECT_EQ(header[25], 2) << "a 24-bit RGB picture";
}

TEST_F(Placements, TheLastScreenshotIsSavedAgainOnlyUnderPlainNamesOfTheDataFolder) {
    open("Main_Page");
    game.run(
        "call *GeneralScript:GeneralScript.SaveImageForSharing {\"folder\": \"Shared\", \"picture\": "
        "\"Copy\"}");
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "Shared")) << "no screenshot taken yet";
    game.run("call *GeneralScript:GeneralScript.TakeScreenShot {}");
    game.frames(3);
    game.run(
        "call *GeneralScript:GeneralScript.SaveImageForSharing {\"folder\": \"Shared\", \"picture\": "
        "\"Copy\"}");
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "Shared" / "Copy.png"));
    EXPECT_EQ(game.get("*GeneralScript:GeneralScript.imageFinalPath").get<std::string>(),
              (dataFolder() / "Shared" / "Copy.png").string());
    // The four requests are a parent folder, a path inside the picture name, an absolute folder
    // and no folder at all. Joined naively they would land in the data folder's parent, in the
    // data folder itself or in /tmp, so all three places are checked after each one.
    for (const char* names :
         {R"({"folder": "..", "picture": "Out"})", R"({"folder": "Shared", "picture": "../Out"})",
          R"({"folder": "/tmp", "picture": "Out"})", R"({"picture": "Out"})"}) {
        game.run(std::string("call *GeneralScript:GeneralScript.SaveImageForSharing ") + names);
        EXPECT_FALSE(std::filesystem::exists(dataFolder().parent_path() / "Out.png")) << names;
        EXPECT_FALSE(std::filesystem::exists(dataFolder() / "Out.png")) << names;
        EXPECT_FALSE(std::filesystem::exists("/tmp/Out.png")) << names;
    }
}

TEST(ScreenshotNames, DatesThatRanTogetherAreNamedApart) {
    // std::tm counts years from 1900 and months from 0, and a tm_isdst of -1 leaves daylight
    // saving to mktime. The time is built as local time, so dateName must format in local time for
    // the names to agree.
    auto at = [](int year, int month, int day, int hour, int minute, int second) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&local));
    };
    // Without padding, 11 January and 1 November 2025 would both read 2025111; two digits for
    // month and day keep them apart.
    EXPECT_EQ(GeneralScript::dateName(at(2025, 1, 11, 10, 5, 3)), "20250111_100503");
    EXPECT_EQ(GeneralScript::dateName(at(2025, 11, 1, 10, 5, 3)), "20251101_100503");
    EXPECT_EQ(GeneralScript::dateName(at(2024, 3, 5, 7, 8, 9)), "20240305_070809");
}

struct PingCase {
    float elapsed;
    bool answered;
    int ping;
    bool connected;
};

class PingVerdict : public ::testing::TestWithParam<PingCase> {};

// The limit passed is one second, and both bounds are exclusive: 119 ms passes and 120 ms does
// not, and an answer at exactly 1.0 s is too late. The unanswered case has a ping of -1, which is
// below 120, so the answered flag must be tested in its own right.
TEST_P(PingVerdict, AnAnswerInTimeUnder120MillisecondsIsAConnection) {
    const PingCase& c = GetParam();
    EXPECT_EQ(CheckInternetConnectivity_Qx::connected(c.elapsed, 1.0f, c.answered, c.ping), c.connected);
}

INSTANTIATE_TEST_SUITE_P(Pings, PingVerdict,
                         ::testing::Values(PingCase{0.2f, true, 119, true}, PingCase{0.2f, true, 120, false},
                                           PingCase{1.0f, true, 20, false},
                                           PingCase{0.2f, false, -1, false}));

// Counted from the call, the looks fall at about 1, 12 and 23 seconds. The checks are read at
// 1.05, 11.95, 12.15 and 23.25 seconds, just before or after a look is due, so a small change to
// either interval fails the test.
TEST_F(Placements, TheNetworkWaitLooksAfterASecondAndThenEvery11SecondsUntilOnline) {
    game.run("ads reachability none");
    open("Boot");
    game.run("call *AdsInitilizer:AdsInitilizer.CallAdsNow");
    game.seconds(1.05);
    EXPECT_EQ(game.get("*AdsInitilizer:AdsInitilizer.checks").get<int>(), 1);
    game.seconds(10.9);
    EXPECT_EQ(game.get("*AdsInitilizer:AdsInitilizer.checks").get<int>(), 1);
    game.seconds(0.2);
    EXPECT_EQ(game.get("*AdsInitilizer:AdsInitilizer.checks").get<int>(), 2);
    game.run("ads reachability lan");
    game.seconds(11.1);
    EXPECT_EQ(game.get("*AdsInitilizer:AdsInitilizer.checks").get<int>(), 3);
    // Twelve more seconds pass the moment, at about 34, when a fourth look would have come.
    game.seconds(12);
    EXPECT_EQ(game.get("*AdsInitilizer:AdsInitilizer.checks").get<int>(), 3) << "online: the wait is over";
}

}  // namespace
}  // namespace hillrace::testing
