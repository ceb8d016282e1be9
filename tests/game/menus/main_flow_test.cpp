// The main flow as a player meets it: the boot, the main page's first run and reload, the maps, levels and
// cars and their purchases, the settings, the loading screens' choices, the keyboard, and one whole
// journey from a fresh install to a race of level 2.

#include <gmock/gmock.h>

#include "app/application.h"
#include "game/services/ads_manager.h"
#include "platform/audio/audio_system.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::Contains;

// The fixture drives a whole game session by script: tests write stored values with prefs set,
// open a scene, act through run, then read scene objects and stored values back. GoogleTest builds
// a new fixture for every test, so no GameSession object is shared between two tests. Values that
// a scene reads while opening must be stored before open, because open already runs the scene's
// first two frames.
class MainFlow : public ::testing::Test {
  protected:
    GameSession game;

    // Loads a scene and lets its first frames run, so its opening steps have happened.
    void open(std::string_view scene) {
        // A script may hold several commands separated by line breaks, which is how the tests
        // below chain key presses with the frames that follow them.
        game.run("load " + std::string(scene));
        game.frames(2);
    }
    // Runs frames until the named scene is active and then two more, so that the new scene's
    // opening steps have happened, as in open. A fatal assertion leaves just this helper: on a
    // timeout its closing frames are skipped and the calling test goes on to its next line.
    void untilScene(std::string_view scene, double seconds = 10) {
        game.run("until *Camera.name == \"MainCamera\" within 1");
        // The time limit is turned into a frame budget at 60 frames per second: 10 seconds allow
        // 600 frames, 1 second allows 60. The limit therefore counts game time and does not depend
        // on how fast the test machine is.
        ASSERT_TRUE(game.framesUntil([&] { return game.engine().activeScene().name() == scene; },
                                     static_cast<int>(seconds * 60)))
            << "still in " << game.engine().activeScene().name();
        game.frames(2);
    }
};

TEST_F(MainFlow, TheBootBarTakes101StepsAndHoldsASecondBeforeTheMainPage) {
    game.run("prefs set pp int 1");  // the privacy policy was accepted on an earlier launch
    open("Boot");
    // Filled once per step of 0.022 s from 0.3 s on; a scene that is ready at once needs 101 steps.
    EXPECT_EQ(game.prefInt("ClickSound"), 1);
    EXPECT_EQ(game.prefInt("Music"), 1);
    // A step is counted when the fill differs from the previous sample and is above zero, so an
    // empty bar at the start adds nothing although last begins at -1.
    int steps = 0;
    float last = -1;
    // At 60 frames per second a frame lasts about 0.017 s, shorter than the 0.022 s step, so
    // sampling once per frame does not let two steps fall into one sample and the count stays
    // exact.
    while (game.engine().activeScene().name() == "Boot" && steps < 400) {
        float fill = game.number("/Canvas/Bar/Fill:Image.fillAmount");
        if (fill != last && fill > 0) ++steps;
        last = fill;
        // The check comes after counting, so the step that fills the bar is included, and before
        // the next frame, so the hold measured below starts from the frame in which the bar was
        // seen full.
        if (fill >= 1.0f) break;
        game.frames(1);
    }
    EXPECT_EQ(steps, 101);
    EXPECT_FALSE(game.get("/Boot:Loading_Start.sceneToLoad")["allowActivation"].get<bool>())
        << "a full bar still holds the scene for a second";
    // 0.9 s stays just inside the one-second hold. The wait after it allows one more second, so a
    // hold that is much too long fails as well as one that is too short.
    game.seconds(0.9);
    EXPECT_EQ(game.sceneName(), "Boot");
    untilScene("Main_Page", 1);
}

TEST_F(MainFlow, TheFirstRunStoresTheDefaultsBeforeTheReloadAndTheSecondRunChangesNothing) {
    // A balance of 5 that exists before the first run tells adding from overwriting: 5 + 1000
    // gives 1005, while a bonus that replaced the balance would leave 1000.
    game.run("prefs set Coins int 5");
    open("Main_Page");
    EXPECT_EQ(game.prefInt("Coins"), 1005) << "the balance before plus the start bonus";
    EXPECT_EQ(game.prefInt("Resolution"), 2);
    EXPECT_EQ(game.prefInt("ShowDistance"), 3);
    EXPECT_EQ(game.prefInt("CoinAudio"), 3);
    EXPECT_EQ(game.prefInt("Car0"), 3);
    EXPECT_EQ(game.prefInt("Level0"), 3);
    EXPECT_EQ(game.prefInt("Loaded"), 7) << "entry, one reload, settled";
    EXPECT_EQ(game.get("/Canvas/CoinBar/Coins:Text.text").get<std::string>(), "1005");
    // The count is taken after the first entry has settled, so the difference below belongs to the
    // second entry alone: one switch for the load and one for the page's own reload.
    const uint64_t switches = game.engine().sceneSwitchCount();
    open("Main_Page");
    EXPECT_EQ(game.engine().sceneSwitchCount(), switches + 2) << "every entry reloads once";
    // The counter ends at 7 again instead of climbing from entry to entry, so a later entry passes
    // through the same reload as the first.
    EXPECT_EQ(game.prefInt("Loaded"), 7);
    EXPECT_EQ(game.prefInt("Coins"), 1005) << "no second start bonus";
}

TEST_F(MainFlow, DeveloperKeysAnswerOnlyInDeveloperMode) {
    open("Main_Page");
    game.run("key H\nframes 2\nkey V\nframes 2");
    // The 1000 coins are the first run's start bonus on an empty balance. V would have made them
    // 2000 and H would have removed FirstRun, so the two checks cover one key each.
    EXPECT_EQ(game.prefInt("Coins"), 1000) << "a shipped game ignores H and V";
    EXPECT_EQ(game.prefType("FirstRun"), "string");
    game.engine().setDeveloperMode(true);
    // V is tried before H because H clears what the first run stored. V adds 1000 to the 1000
    // already there; H then makes FirstRun absent, and the coin label must follow down to 0.
    game.run("key V\nframes 2");
    EXPECT_EQ(game.prefInt("Coins"), 2000);
    game.run("key H\nframes 2");
    EXPECT_EQ(game.prefType("FirstRun"), "absent");
    EXPECT_EQ(game.get("/Canvas/CoinBar/Coins:Text.text").get<std::string>(), "0");
}

TEST_F(MainFlow, MapsAreBoughtWithExactlyThePriceAndNotOneCoinLess) {
    // With FirstRun already stored, the start bonus does not mix with the balances that this test
    // sets by hand.
    game.run("prefs set FirstRun string True");
    open("Map_Setting");
    EXPECT_EQ(game.prefInt("UnlockTracklock1"), 1) << "the first map is always open";
    EXPECT_FALSE(game.flag("/Canvas/Map1/lock1.active"));
    EXPECT_EQ(game.get("/Canvas/Map2/lock2/Price:Text.text").get<std::string>(), "2000");

    // The balance is changed while the screen is open, so the purchase has to look at the stored
    // coins when the card is pressed. 1999 is one short of the price of 2000 and must change
    // neither the coins nor the lock.
    game.run("prefs set Coins int 1999\npress /Canvas/Map2");
    EXPECT_TRUE(game.flag("/Canvas/NotEnough.active"));
    EXPECT_EQ(game.prefInt("Coins"), 1999);
    EXPECT_EQ(game.prefInt("UnlockTracklock2"), 0);
    // The ad service is initialised and a rewarded video loaded before the button is pressed, so
    // the press has a video to show. How that video ends is then scripted separately below.
    game.run("ads init ok\nframes 2\nads load rewarded ok\nframes 1");
    game.run("press /Canvas/NotEnough/Box/Video");
    EXPECT_FALSE(game.flag("/Canvas/NotEnough.active")) << "the video button closes the panel for its video";
    EXPECT_EQ(game.prefInt("Coins"), 1999) << "nothing before the video is watched";
    // The reward arrives before the close, as when a player watches to the end. The grant is 500
    // coins: 1999 + 500 = 2499, in the stored balance and on the label.
    game.run("ads event rewarded reward\nframes 1\nads event rewarded close\nframes 1");
    EXPECT_EQ(game.prefInt("Coins"), 2499) << "the watched video grants its coins";
    EXPECT_EQ(game.get("/Canvas/CoinBar/Coins:Text.text").get<std::string>(), "2499");

    // Exactly the price is enough and leaves 0. The purchase also makes the map the current one,
    // so currentTrack becomes 2 without a second press.
    game.run("prefs set Coins int 2000\npress /Canvas/Map2");
    EXPECT_EQ(game.prefInt("Coins"), 0);
    EXPECT_EQ(game.prefInt("UnlockTracklock2"), 1);
    EXPECT_EQ(game.prefInt("currentTrack"), 2);
    EXPECT_FALSE(game.flag("/Canvas/Map2/lock2.active"));
}

// Which maps are still to come follows the scene table, so each map lights up as its race joins it.
TEST_F(MainFlow, AMapWhoseRaceIsNotInTheBuildIsBoughtButNotPlayed) {
    game.run("prefs set FirstRun string True");
    open("Map_Setting");
    // The list is read from the scene's own controller, so the test asks about the same scene
    // names that the screen uses and needs no edit when a race joins the build.
    const hr::Value scenes = game.get("/Tracks:Track_Controller.trackScene");
    ASSERT_EQ(scenes.size(), 7u);
    int toCome = 0;
    for (int map = 1; map <= 7; ++map) {
        // Maps are numbered from 1 while the list starts at 0, so map 3 looks up scenes[2].
        const bool inBuild = game.engine().hasScene(scenes[map - 1].get<std::string>());
        EXPECT_EQ(game.flag("/Canvas/Map" + std::to_string(map) + "/Soon.active"), !inBuild) << "map " << map;
        // Keeps the lowest map that is still to come; 0 means none has been found yet.
        if (!inBuild && toCome == 0) toCome = map;
    }
    // The Soon labels have been checked by now. The part that follows needs a map without a race,
    // so it is skipped when there is none.
    if (toCome == 0) GTEST_SKIP() << "every map's race is in this build";
    const std::string card = "/Canvas/Map" + std::to_string(toCome);
    // The first press on the card buys the map. The second press below finds it owned, and that is
    // the one which would start a race if the scene existed.
    game.run("prefs set Coins int 20000\npress " + card);
    EXPECT_EQ(game.prefInt("UnlockTracklock" + std::to_string(toCome)), 1) << "bought";
    game.run("press " + card);
    // Three seconds give a load started by mistake time to show itself before the scene name is
    // checked.
    game.seconds(3);
    EXPECT_EQ(game.sceneName(), "Map_Setting") << "an owned map still to come is not played";
    EXPECT_FALSE(game.flag("/Canvas/Loading.active"));
    EXPECT_THAT(game.logLines(), Contains("map " + std::to_string(toCome) + " is coming soon"));
}

TEST_F(MainFlow, ChoosingAMapStoresItsNumberAndOpensTheLevelScreenOnce) {
    game.run("prefs set FirstRun string True");
    open("Map_Setting");
    const uint64_t switches = game.engine().sceneSwitchCount();
    // The press and the direct call reach the controller in the same script with no frames between
    // them, like a double tap. The handler's argument counts from 0, so 0 stands for map 1 and
    // stores 1.
    game.run("press /Canvas/Map1\ncall /Tracks:Track_Controller.OnCheckTrack 0");
    EXPECT_EQ(game.prefInt("currentTrack"), 1);
    untilScene("Selected_Level", 5);
    // The extra seconds run after the level screen is up, because a second queued load would raise
    // the switch count only later.
    game.seconds(3);
    EXPECT_EQ(game.engine().sceneSwitchCount(), switches + 1) << "one load for two presses";
}

// One row per chosen map. The number of open levels is one more than the stored count for that
// map: 3 stored for map 2 opens 4, and nothing stored opens level 1. With no map chosen, no level
// is open.
struct LevelScreenCase {
    const char* name;
    // Written to currentTrack as it stands; 0 plays the part of no map chosen.
    int map;
    int open;  // levels 1..open enabled
    // Whether open levels show the ui_button picture. Where it is false, open levels keep
    // ui_panel, the picture that locked levels have in every row.
    bool picture;
    // The backdrop: the chosen map's pictures and extras (a map not chosen shows the first map's).
    const char* theme;
    const char* extras;
};

// GoogleTest finds this function through the argument's namespace and prints the row's name in a
// failure message instead of the bytes of the struct.
void PrintTo(const LevelScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// MainFlow already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class LevelScreen : public MainFlow, public ::testing::WithParamInterface<LevelScreenCase> {};

TEST_P(LevelScreen, OpensTheStoredLevelsOfTheChosenMap) {
    const LevelScreenCase& c = GetParam();
    game.run("prefs set currentTrack int " + std::to_string(c.map));
    // Stored for every row and not just for map 2. Maps 1 and 5 must still open a single level,
    // which shows that progress is kept per map.
    game.run("prefs set Map2UnlockedLevels int 3");
    open("Selected_Level");
    for (int level = 1; level <= 8; ++level) {
        std::string button = "/Canvas/Level" + std::to_string(level);
        // For map 2 with 4 open, levels 1 to 4 can be pressed and have no lock, while 5 to 8 are
        // the reverse. Both sides are checked, so a button cannot be locked and pressable at once.
        bool open = level <= c.open;
        EXPECT_EQ(game.flag(button + ":Button.interactable"), open) << button;
        EXPECT_EQ(game.flag(button + "/Lock.active"), !open) << button;
        EXPECT_EQ(game.get(button + ":Image.sprite").get<std::string>(),
                  open && c.picture ? "ui_button" : "ui_panel");
    }
    for (const char* layer : {"Sky", "FarHills", "NearHills", "Ground", "Road"}) {
        std::string picture =
            game.get("/MainCamera/" + std::string(layer) + ":QuadRenderer.sprite").get<std::string>();
        // Compares what follows the first underscore of the picture's name, so the five layers
        // share one expected theme. A name without an underscore is compared whole, because npos +
        // 1 wraps to 0.
        EXPECT_EQ(picture.substr(picture.find('_') + 1), c.theme) << layer;
    }
    // Checks all five groups, so the row's own extras must be on and the other four off; extras
    // left on from another map would fail.
    for (const char* group : {"Day", "Harbour", "Dusk", "Night", "Desert"})
        EXPECT_EQ(game.flag("/MainCamera/" + std::string(group) + ".active"), std::string(group) == c.extras)
            << group;
    if (c.open >= 5) {
        game.run("press /Canvas/Level5");
        EXPECT_EQ(game.prefInt("SelectedLevel"), 4);
    }
}

// The last argument turns the row's name into the end of the test's name. GoogleTest accepts only
// letters, digits and underscores there, and the names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Maps, LevelScreen,
                         ::testing::Values(LevelScreenCase{"map2_four_levels", 2, 4, false, "city1", "Day"},
                                           LevelScreenCase{"map1_first_level", 1, 1, true, "green", "Day"},
                                           LevelScreenCase{"map5_at_night", 5, 1, false, "night", "Night"},
                                           LevelScreenCase{"no_map_chosen", 0, 0, false, "green", "Day"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFlow, TheFirstLaunchsPrivacyPanelStartsTheKeysOnAccept) {
    open("Boot");
    ASSERT_TRUE(game.flag("/Canvas/Privacy.active"));
    // The first key gives the focus to the panel's button without pressing it; the acceptance is
    // stored by the Return that follows.
    game.run("key Down\nframes 1");
    EXPECT_EQ(game.focused(), "/Canvas/Privacy/Box/Accept");
    game.run("key Return\nframes 1");
    EXPECT_EQ(game.prefInt("pp"), 1);
}

TEST_F(MainFlow, CarsAreOwnedBoughtAndDriven) {
    game.run("prefs set FirstRun string True\nprefs set currentTrack int 1");
    open("Vehicle_Setting");
    const std::string car = "/Canvas/Scroll/Content/Car";
    EXPECT_FALSE(game.flag(car + "0/CarLock0.active"));
    EXPECT_FALSE(game.flag(car + "1/CarLock1.active"));
    EXPECT_TRUE(game.flag(car + "2/CarLock2.active"));
    EXPECT_TRUE(game.flag(car + "1/Drive.active"));
    EXPECT_FALSE(game.flag(car + "2/Drive.active"));
    EXPECT_EQ(game.get(car + "2/CarLock2/Price:Text.text").get<std::string>(), "2400");
    game.run("prefs get UnlockedCars");
    // The command answers with a line of JSON, and lines().at(0) is the first line of the latest
    // run, so it has to be read before the next run call.
    EXPECT_EQ(hr::Value::parse(game.lines().at(0))["value"].get<std::string>(), "0,1");

    // Calls the purchase directly for car 2 with one coin less than its price of 2400, so the
    // refusal is tested apart from the buy button.
    game.run("prefs set Coins int 2399\ncall /Cars:Car_Selection.BuyACars 2");
    EXPECT_TRUE(game.flag("/Canvas/NotEnough.active"));
    EXPECT_EQ(game.prefInt("Coins"), 2399);
    // The panel about missing coins is closed first and the scroll view is moved to car 2, so the
    // purchase goes through the button a player would see. The two frames afterwards let the jump
    // take effect.
    game.run(
        "press /Canvas/NotEnough/Box/Close\nprefs set Coins int 2400\ncall "
        "/Canvas/Scroll:ScrollSnap.JumpToPanel 2");
    game.frames(2);
    game.run("press " + car + "2/CarLock2/Buy");
    EXPECT_EQ(game.prefInt("Coins"), 0);
    EXPECT_EQ(game.prefInt("PurchasedCarCarLock2"), 1);
    EXPECT_TRUE(game.flag(car + "2/Drive.active"));
    EXPECT_EQ(game.prefInt("SetPanel"), 2) << "the scroll view remembers the panel on this screen";

    // Car 3 is unlocked by a video. A balance far above any price used here shows that the refusal
    // does not come from a lack of coins.
    game.run("prefs set Coins int 100000\ncall /Cars:Car_Selection.BuyACars 3");
    EXPECT_EQ(game.prefInt("Coins"), 100000) << "a reward car never costs coins";
    EXPECT_TRUE(game.flag(car + "3/CarLock3.active")) << "and without a finished video nothing changes";

    // Driving stores the car and hides the scroll view while the race loads. The race is GreenRoad
    // because currentTrack was set to 1 at the start.
    game.run("press " + car + "2/Drive");
    EXPECT_EQ(game.prefInt("SelectedCar"), 2);
    EXPECT_FALSE(game.flag("/Canvas/Scroll.active"));
    untilScene("GreenRoad", 5);
}

TEST_F(MainFlow, TheVehicleScreenReopensAtTheStoredPanel) {
    // The panel number is stored before the scene opens, as if left behind by an earlier visit.
    game.run("prefs set SetPanel int 5");
    open("Vehicle_Setting");
    EXPECT_EQ(game.get("/Canvas/Scroll:ScrollSnap.currentPanel").get<int>(), 5);
    game.run("press /Canvas/Back");
    game.frames(2);
    EXPECT_EQ(game.sceneName(), "Main_Page");
}

TEST_F(MainFlow, SettingsShowTheStoredValuesAndStoreEveryChange) {
    // These two values keep the page from writing its first-run defaults, so the panel is seen
    // with nothing stored for its settings: the lowest choices, the toggle off and the slider at
    // 0.
    game.run("prefs set Loaded int 3\nprefs set FirstRun string True");
    open("Main_Page");
    const std::string box = "/Canvas/Settings/Box/";
    // The panel shows the stored values when it first opens.
    game.run("press /Canvas/SettingsButton");
    EXPECT_EQ(game.get(box + "ResolutionValue:Text.text").get<std::string>(), "500");
    EXPECT_EQ(game.get(box + "QualityValue:Text.text").get<std::string>(), "Low");
    EXPECT_FALSE(game.flag(box + "ShowDistance:Toggle.isOn"));
    EXPECT_EQ(game.number(box + "Sound:Slider.value"), 0.0f);

    // After the first-run defaults.
    game.run("prefs clear");
    open("Main_Page");
    // Clearing the stored values brings back the first run and its reload, so two further frames
    // are given before the panel is opened.
    game.frames(2);
    game.run("press /Canvas/SettingsButton");
    EXPECT_EQ(game.get(box + "ResolutionValue:Text.text").get<std::string>(), "1080P");
    EXPECT_EQ(game.get(box + "QualityValue:Text.text").get<std::string>(), "Low");
    EXPECT_TRUE(game.flag(box + "ShowDistance:Toggle.isOn"));
    EXPECT_TRUE(game.flag(box + "CoinSound:Toggle.isOn"));
    EXPECT_FLOAT_EQ(game.number(box + "Sound:Slider.value"), 0.74f);
    EXPECT_FLOAT_EQ(game.number(box + "MusicVolume:Slider.value"), 1.0f);

    // ShowDistance is a toggle that the defaults have left on, so one press stores 0. Resolution
    // goes from 2, shown as 1080P, to 1 for the 720 button.
    game.run("press " + box + "QualityMedium\npress " + box + "Res720\npress " + box + "ShowDistance");
    game.frames(1);
    EXPECT_EQ(game.prefInt("Quality"), 3);
    EXPECT_EQ(game.get(box + "QualityValue:Text.text").get<std::string>(), "Medium");
    // The stored number alone would not prove that the picture changes, so the value held by the
    // scene's render settings is read as well.
    game.run("get *RenderSettings:RenderSettings.qualityLevel");
    EXPECT_EQ(hr::Value::parse(game.lines().at(0))["value"].get<int>(), 3);
    EXPECT_EQ(game.prefInt("Resolution"), 1);
    EXPECT_EQ(game.prefInt("ShowDistance"), 0);

    // The volumes are heard at once, and in the next scene too.
    auto* audio = game.engine().subsystem<hr::AudioSystem>();
    game.run("set " + box + "MusicVolume:Slider.value 0.5");
    EXPECT_FLOAT_EQ(audio->busVolume(hr::AudioBus::Music), 0.5f);
    game.run("set " + box + "Sound:Slider.value 0.25");
    EXPECT_FLOAT_EQ(audio->busVolume(hr::AudioBus::Effects), 0.25f);
    // The music bus is put back to full by hand, so the 0.5 found after the load can only have
    // come from the new scene applying the stored setting.
    audio->setBusVolume(hr::AudioBus::Music, 1.0f);
    open("GreenRoad");
    EXPECT_FLOAT_EQ(audio->busVolume(hr::AudioBus::Music), 0.5f);
    EXPECT_FLOAT_EQ(audio->busVolume(hr::AudioBus::Effects), 0.25f);
}

// "Vibration" 0 (or never set) lets smashes shake the phone; any other value silences them.
TEST_F(MainFlow, TheVibrationSwitchShowsAndStoresWhetherSmashesVibrate) {
    const std::string vibration = "/Canvas/Settings/Box/Vibration";
    open("Main_Page");
    game.run("press /Canvas/SettingsButton");
    // The toggle is the inverse of the stored number: on means 0 or nothing stored, off means
    // another value. Pressing it from on therefore stores 1, and pressing it again stores 0.
    EXPECT_TRUE(game.flag(vibration + ":Toggle.isOn")) << "on until switched off";
    EXPECT_EQ(game.prefType("Vibration"), "absent") << "opening the panel stores nothing";
    game.run("press " + vibration);
    EXPECT_EQ(game.prefInt("Vibration"), 1);
    // Loading the page again makes the panel read the stored value afresh; without this the toggle
    // could merely be keeping its own state.
    open("Main_Page");
    game.run("press /Canvas/SettingsButton");
    EXPECT_FALSE(game.flag(vibration + ":Toggle.isOn"));
    game.run("press " + vibration);
    EXPECT_EQ(game.prefInt("Vibration"), 0);
    game.run("prefs set Vibration int 7");
    open("Main_Page");
    game.run("press /Canvas/SettingsButton");
    EXPECT_FALSE(game.flag(vibration + ":Toggle.isOn")) << "any value but 0 is silent";
}

TEST_F(MainFlow, TheCheatBoxAnswersOnlyWhenSwitchedOnAndTheAllCarsCodeTouchesCar0ToCar99) {
    // With the first run marked as done, its defaults do not store Car0 or any coins, so the
    // values checked below come from the codes alone.
    game.run("prefs set Loaded int 3\nprefs set FirstRun string True");
    open("Main_Page");
    game.run(
        "set /Canvas/Settings/Box/Cheats:InputField.text \"hrallcars\"\ncall "
        "/Canvas/Settings:SettingsMenu.EnterCheat");
    EXPECT_EQ(game.prefType("Car5"), "absent") << "cheats are off in the shipped scene";
    // The code is still in the box from the refused attempt. The switch is the one thing that
    // changes between the two calls.
    game.run(
        "set /Canvas/Settings:SettingsMenu.activateCheats true\ncall "
        "/Canvas/Settings:SettingsMenu.EnterCheat");
    EXPECT_EQ(game.prefInt("Car0"), 3);
    EXPECT_EQ(game.prefInt("Car99"), 3);
    // The code writes 100 entries, Car0 to Car99, and the check on Car100 holds the upper end.
    EXPECT_EQ(game.prefType("Car100"), "absent");
    game.run(
        "set /Canvas/Settings/Box/Cheats:InputField.text \"hrcoins10k\"\ncall "
        "/Canvas/Settings:SettingsMenu.EnterCheat");
    EXPECT_EQ(game.prefInt("Coins"), 10000);
}

// A row either lets the saved map choose the race or hands the loader a scene by name.
struct RaceLoaderCase {
    const char* name;
    int currentTrack;
    const char* written;  // element 0 written before switching on; "" for none
    const char* expected;
};

void PrintTo(const RaceLoaderCase& c, std::ostream* out) {
    *out << c.name;
}

class RaceLoader : public MainFlow, public ::testing::WithParamInterface<RaceLoaderCase> {};

TEST_P(RaceLoader, OpensTheSceneItsCallerOrTheSavedMapChooses) {
    const RaceLoaderCase& c = GetParam();
    game.run("prefs set currentTrack int " + std::to_string(c.currentTrack));
    open("Vehicle_Setting");
    const uint64_t switches = game.engine().sceneSwitchCount();
    // An empty string leaves the loader as the scene has it. Otherwise the list is replaced by a
    // single name and Is_GamePlay is turned off, so the saved map no longer decides. Both happen
    // before the loader is switched on, since that is when it starts to load.
    if (*c.written) {
        game.run("set /Canvas/Loading:Loading_GamePlay.Is_GamePlay false");
        game.run(std::string("set /Canvas/Loading:Loading_GamePlay.sceneName [\"") + c.written + "\"]");
    }
    // Switches the loader on, off and on again with one frame in between. The second activation
    // must not start another load, which the switch count shows after three more seconds.
    game.run(
        "set /Canvas/Loading.active true\nframes 1\nset /Canvas/Loading.active false\nset "
        "/Canvas/Loading.active true");
    untilScene(c.expected, 5);
    game.seconds(3);
    EXPECT_EQ(game.engine().sceneSwitchCount(), switches + 1) << "switched on twice, it loads once";
}

// The list holds seven scenes, so map 9 lies outside it and falls back to the first, GreenRoad.
// The written row keeps currentTrack at 1, so arriving in New_Menu shows that the name won over
// the map.
INSTANTIATE_TEST_SUITE_P(Targets, RaceLoader,
                         ::testing::Values(RaceLoaderCase{"map1_green_road", 1, "", "GreenRoad"},
                                           RaceLoaderCase{"map_outside_the_list_opens_map1", 9, "",
                                                          "GreenRoad"},
                                           RaceLoaderCase{"map3_harbour_road", 3, "", "CityRoad2"},
                                           RaceLoaderCase{"map7_snow_road", 7, "", "SnowRoad"},
                                           RaceLoaderCase{"written_element_wins", 1, "New_Menu", "New_Menu"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFlow, TheMapScreensScenesAreTheVehicleLoadersRaces) {
    open("Map_Setting");
    hr::Value maps = game.get("/Tracks:Track_Controller.trackScene");
    open("Vehicle_Setting");
    // The two screens keep separate lists and both are looked up by map number, so the comparison
    // covers the order as well as the names. Changing one list means changing the other.
    EXPECT_EQ(game.get("/Canvas/Loading:Loading_GamePlay.sceneName"), maps);
    EXPECT_EQ(maps.size(), 7u);
}

TEST_F(MainFlow, TheKeyboardReachesARaceAndComesBack) {
    game.run("prefs set Loaded int 3");
    open("Main_Page");
    // On a freshly opened screen the first key only shows the focus, and it takes a second key to
    // press something. The same pattern repeats on the screens that follow.
    game.run("key Down\nframes 1");
    GameSession::Focus play = game.focus();
    EXPECT_EQ(play.path, "/Canvas/Play");
    EXPECT_TRUE(play.shown);
    game.run("key Return\nframes 1");
    untilScene("Map_Setting", 3);
    game.run("key Right\nframes 1\nkey Return\nframes 1");
    EXPECT_EQ(game.prefInt("currentTrack"), 1) << "the first key focuses Green Road, Return plays it";
    untilScene("Selected_Level", 5);
    // Tab and Space do the work of an arrow key and Return here. Level 1 is stored as 0 because
    // SelectedLevel counts from 0.
    game.run("key Tab\nframes 1\nkey Space\nframes 1");
    EXPECT_EQ(game.prefInt("SelectedLevel"), 0);
    untilScene("Vehicle_Setting", 5);
    game.run("key Down\nframes 1\nkey Right\nframes 1");
    EXPECT_EQ(game.focused(), "/Canvas/Scroll/Content/Car1/Drive")
        << "Right at the scroll view's edge turns the page and the focus goes along";
    // The page turn gets half a second to finish before Return is pressed on the second car.
    game.run("frames 30\nkey Return\nframes 1");
    EXPECT_EQ(game.prefInt("SelectedCar"), 1);
    untilScene("GreenRoad", 5);
    game.run("wait 1\nkey Escape\nframes 1");
    EXPECT_TRUE(game.flag("/Canvas/PausePanel.active"));
}

// A car bought with the keys takes its lock and buy button away: the focus goes to what comes next for
// that car (the vehicle screen's drive button, the carousel's select button), so the next Return drives
// or chooses it, and never falls back to the screen's first control. Where the bought entry is itself
// the button (a map card), the focus stays on it.
struct KeyPurchaseCase {
    const char* name;
    const char* scene;
    // Script lines run before the scene loads. They are joined directly to the load command, so a
    // value that is not empty must end with a line break.
    const char* before;
    // From the screen's first focus to the buy button.
    const char* toBuy;
    const char* buy;
    const char* lock;
    // The control expected to hold the focus after the purchase; it equals buy when the bought
    // entry is itself the button.
    const char* after;
};

void PrintTo(const KeyPurchaseCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyPurchase : public ::testing::TestWithParam<KeyPurchaseCase> {
  protected:
    GameSession game;
};

TEST_P(KeyPurchase, LeavesTheFocusOnWhatComesNextForTheBoughtItem) {
    const KeyPurchaseCase& c = GetParam();
    // 5000 coins cover the purchase in every row, so a failure points at the focus and not at the
    // price.
    game.run(std::string("prefs set Coins int 5000\n") + c.before + "load " + c.scene + "\nframes 2");
    game.run(std::string("key Down\nframes 1\n") + c.toBuy);
    // Fatal on purpose: with the focus elsewhere, Return would press another control and the
    // checks after it would say nothing about a purchase.
    ASSERT_EQ(game.focused(), c.buy);
    game.run("key Return\nframes 2");
    EXPECT_FALSE(game.flag(std::string(c.lock) + ".activeInHierarchy")) << "bought";
    EXPECT_EQ(game.focused(), c.after);
}

// On the vehicle screen the first key lands on car 0 and two moves to the right reach car 2, with
// half a second after each for the page to turn. The map card has the same path as buy and after.
INSTANTIATE_TEST_SUITE_P(
    Screens, KeyPurchase,
    ::testing::Values(KeyPurchaseCase{"VehicleScreen", "Vehicle_Setting", "",
                                      "key Right\nframes 30\nkey Right\nframes 30\n",
                                      "/Canvas/Scroll/Content/Car2/CarLock2/Buy",
                                      "/Canvas/Scroll/Content/Car2/CarLock2",
                                      "/Canvas/Scroll/Content/Car2/Drive"},
                      KeyPurchaseCase{"CarCarousel", "Main_Menu", "prefs set CarID int 1\n",
                                      "key Up\nframes 1\n", "/Canvas/CarCarousel/Controls/Lock/Buy",
                                      "/Canvas/CarCarousel/Controls/Lock",
                                      "/Canvas/CarCarousel/Controls/Select"},
                      KeyPurchaseCase{"MapCard", "Map_Setting", "", "key Right\nframes 1\n", "/Canvas/Map2",
                                      "/Canvas/Map2/lock2", "/Canvas/Map2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFlow, EscapeClosesThePanelOnTopThenAsksToLeave) {
    game.run("prefs set Loaded int 3");
    open("Main_Page");
    // The first Escape is used up by the open settings panel, so the exit question must not appear
    // yet. The next Escape, with nothing left to close, brings it up.
    game.run("press /Canvas/SettingsButton\nkey Escape\nframes 1");
    EXPECT_FALSE(game.flag("/Canvas/Settings.active"));
    EXPECT_FALSE(game.flag("/Canvas/ExitPanel.active"));
    game.run("key Escape\nframes 1");
    EXPECT_TRUE(game.flag("/Canvas/ExitPanel.active"));
    game.run("key Down\nframes 1");
    // The first key lands on the answer that stays in the game, so a hasty Return does not quit.
    EXPECT_EQ(game.focused(), "/Canvas/ExitPanel/Box/No");
    game.run("key Return\nframes 1");
    EXPECT_FALSE(game.flag("/Canvas/ExitPanel.active")) << "Stay closes the panel";
    EXPECT_FALSE(game.engine().quitRequested());
}

// A game controller's B backs out and A presses, as Escape and Return do, whether the button comes from
// a controller or from a script's `key`.
TEST_F(MainFlow, AGamepadsBBacksOutAndItsAPresses) {
    game.run("prefs set Loaded int 3");
    open("Main_Page");
    game.run("press /Canvas/SettingsButton\nkey PadB\nframes 1");
    EXPECT_FALSE(game.flag("/Canvas/Settings.active"));
    game.run("key PadB\nframes 1");
    EXPECT_TRUE(game.flag("/Canvas/ExitPanel.active"));
    // Only the press comes from the controller here; the focus is still moved with a key, so both
    // kinds of input act on the same focus.
    game.run("key Down\nframes 1\nkey PadA\nframes 1");
    EXPECT_FALSE(game.flag("/Canvas/ExitPanel.active")) << "A on Stay closes the panel";
    EXPECT_FALSE(game.engine().quitRequested());
}

// A panel opened with a click takes the first key on its first control, and closing it, by key or by
// its own button, gives the focus back to the control that opened it; a panel opened from a panel gives
// it back there, and that one, closed in turn, to the screen's control. Opened with the keys, a panel
// takes the focus at once.
struct PanelFocusCase {
    const char* name;
    const char* scene;
    // Script run after the scene has opened. It comes last in its script, so unlike the row of the
    // purchase test it needs no closing line break.
    const char* before;
    const char* opener;
    const char* first;
    // A full command, so a row can close its panel with Escape or by pressing the focused button
    // with Return.
    const char* close;
    // The control that opened the panel holding the opener, focused once that panel closes too.
    const char* outer;
};

void PrintTo(const PanelFocusCase& c, std::ostream* out) {
    *out << c.name;
}

class PanelFocus : public ::testing::TestWithParam<PanelFocusCase> {
  protected:
    GameSession game;
};

TEST_P(PanelFocus, ClosingAPanelGivesTheFocusBackToItsOpener) {
    const PanelFocusCase& c = GetParam();
    game.run(std::string("prefs set Loaded int 3\n") + "load " + c.scene + "\nframes 2\n" + c.before);
    // The press stands for a click, which leaves the focus hidden or elsewhere; the Down key must
    // then start at the panel's first control and not on the screen behind it.
    game.run(std::string("press ") + c.opener + "\nkey Down\nframes 1");
    EXPECT_EQ(game.focused(), c.first);
    // Two frames: whatever the panels that opened or closed meanwhile do with the focus has happened.
    game.run(std::string(c.close) + "\nframes 2");
    GameSession::Focus back = game.focus();
    EXPECT_EQ(back.path, c.opener);
    EXPECT_TRUE(back.shown);

    // The focus is back on the opener, so Return opens the same panel again. No Down follows this
    // time, because a panel opened with the keys takes the focus by itself.
    game.run("key Return\nframes 2");
    EXPECT_EQ(game.focused(), c.first) << "reopened with the keys";
    game.run(std::string(c.close) + "\nframes 1");
    // Empty for panels opened straight from the screen. For the controls inside the settings, the
    // first Escape returns to ControlsButton and this one closes the settings, so the focus ends
    // on SettingsButton.
    if (*c.outer) {
        game.run("key Escape\nframes 1");
        EXPECT_EQ(game.focused(), c.outer);
    }
}

// The rows cover a plain panel, a panel inside a panel, one closed by its own button, one opened
// by a refused purchase, and panels that replace each other.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelFocus,
    ::testing::Values(PanelFocusCase{"Settings", "Main_Page", "", "/Canvas/SettingsButton",
                                     "/Canvas/Settings/Box/Sound", "key Escape", ""},
                      PanelFocusCase{"ControlsInsideSettings", "Main_Page", "press /Canvas/SettingsButton",
                                     "/Canvas/Settings/Box/ControlsButton", "/Canvas/Controls/Box/GasKey",
                                     "key Escape", "/Canvas/SettingsButton"},
                      PanelFocusCase{"PrivacyClosedByAccept", "Main_Page", "", "/Canvas/Privacy",
                                     "/Canvas/PrivacyPanel/Box/Accept", "key Return", ""},
                      PanelFocusCase{"ShortCoinsOnTheMapScreen", "Map_Setting", "prefs set Coins int 0",
                                     "/Canvas/Map2", "/Canvas/NotEnough/Box/Video", "key Escape", ""},
                      // The home screen's panels replace each other: going back lands on the map that
                      // was chosen, not on the list's first.
                      PanelFocusCase{"HomeCarsBackToTheChosenMap", "New_Menu",
                                     "prefs set Level2 int 1\nwait 5.5", "/Canvas/Maps/Map2",
                                     "/Canvas/Vehicles/Car0", "key Escape", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFlow, TheMainPageSoundsItsHornEvery15SecondsAndMovesOnAfter150) {
    game.run("prefs set Loaded int 3");
    open("Main_Page");
    game.seconds(14.5);
    EXPECT_FALSE(game.flag("/Main_Page/Horn:AudioSource.isPlaying"));
    // 14.5 + 1 = 15.5 s, just past the first horn, so the sound is caught while it is still
    // playing.
    game.seconds(1);
    EXPECT_TRUE(game.flag("/Main_Page/Horn:AudioSource.isPlaying"));
    // Brings the total to 149.5 s plus the opening frames, just short of 150. The page must still
    // be there, and the wait of 3 s that follows covers the moment it moves on.
    game.seconds(134);
    EXPECT_EQ(game.sceneName(), "Main_Page");
    untilScene("New_Menu", 3);
}

// Fresh data folder → boot and its privacy panel → main page → map 1 → level 1 → a car → race won → next
// level → vehicle screen → race of level 2.
TEST_F(MainFlow, AWholeJourneyFromAFreshInstallToTheSecondLevel) {
    // No value is stored by hand in this test: what one screen needs must have been written by the
    // screens before it, which the separate tests above replace with prefs set.
    open("Boot");
    game.run("press /Canvas/Privacy/Box/Accept");
    untilScene("Main_Page", 6);
    game.run("press /Canvas/Play");
    untilScene("Map_Setting", 3);
    game.run("press /Canvas/Map1");
    untilScene("Selected_Level", 5);
    game.run("press /Canvas/Level1");
    untilScene("Vehicle_Setting", 5);
    game.run("press /Canvas/Scroll/Content/Car0/Drive");
    untilScene("GreenRoad", 5);
    EXPECT_EQ(game.prefInt("SelectedLevel"), 0);
    // Holds the gas after a short wait until the level is complete, with 120 s as the limit, and
    // then releases it, so the pedal is not left pressed for the next race.
    game.run(
        "wait 1.1\ndown /Canvas/Pedals/Gas\nuntil /Canvas/LevelComplete.active == true within 120\nup "
        "/Canvas/Pedals/Gas");
    // Winning stores one finished level for map 1 and moves the selection from 0 to 1. The second
    // race then shows Level 2, because the label counts from 1.
    EXPECT_EQ(game.prefInt("Map1UnlockedLevels"), 1);
    EXPECT_EQ(game.prefInt("SelectedLevel"), 1);
    game.run("press /Canvas/LevelComplete/Panel/Next/Button");
    untilScene("Vehicle_Setting", 5);
    game.run("press /Canvas/Scroll/Content/Car0/Drive");
    untilScene("GreenRoad", 5);
    EXPECT_EQ(game.get("/Canvas/Progress/LevelLabel:Text.text").get<std::string>(), "Level 2");
}

}  // namespace
}  // namespace hillrace::testing
