// The home screen as a player meets it: the loading cover of the first visit, the music and sound
// switches, the map and vehicle lists with their purchases, the upgrade panel's shop, and a journey
// from the main page through a map, a car and an upgrade into the race and back.

#include <gmock/gmock.h>

#include "tests/game/game_session.h"
#include "tests/game/race/race_steps.h"

namespace hillrace::testing {
namespace {

using ::testing::Contains;

// Walks the home screen with console presses and checks each step in the panels and in the saved
// keys. The fixture owns one session per test; openHome skips the loading cover, and untilScene
// steps frames until a scene change has happened. Parameterized fixtures derived from it cover the
// volume switches, the two shopping lists and the races started from different menus. Saved
// progress is the link between steps: tests write keys, press buttons, then read the keys back.
class HomeScreen : public ::testing::Test {
  protected:
    GameSession game;

    // The home screen with its cover already gone (the app run's first visit has counted to 100 %).
    void openHome() {
        // The flag is set before the load because a first visit shows the cover as soon as the
        // scene is there.
        game.run("set HomeManager::isLoad true\nload New_Menu");
        game.frames(2);
    }
    // Turns seconds into a frame limit at 60 frames a second, so 2 seconds allow 120 frames. A
    // timeout fails the test with the name of the scene it is stuck in, but leaves only this
    // helper.
    void untilScene(std::string_view scene, double seconds) {
        ASSERT_TRUE(game.framesUntil([&] { return game.engine().activeScene().name() == scene; },
                                     static_cast<int>(seconds * 60)))
            << "still in " << game.engine().activeScene().name();
        // Two more frames let the new scene get going before the caller presses anything in it.
        game.frames(2);
    }
};

// A hundred steps in five seconds is 0.05 s for one percent, which the waits below follow: 1% at
// 0.05 s, 2% at 0.10 s, still counting at 4.9 s and done by 5.05 s.
TEST_F(HomeScreen, TheCoverCountsTo100PercentInFiveSecondsOncePerAppRun) {
    game.run("load New_Menu");
    EXPECT_TRUE(game.flag("/Canvas/LoadingPanel.active"));
    // The flag is already true while the cover is still up, so it records that the visit began,
    // not that the count finished.
    EXPECT_TRUE(game.flag("HomeManager::isLoad"));
    game.run("wait 0.05");
    EXPECT_EQ(game.text("/Canvas/LoadingPanel/Line:Text.text"), "1%");
    game.run("wait 0.05");
    EXPECT_EQ(game.text("/Canvas/LoadingPanel/Line:Text.text"), "2%");
    game.run("wait 4.8");
    EXPECT_TRUE(game.flag("/Canvas/LoadingPanel.active")) << "still counting at 4.9 s";
    game.run("wait 0.15");
    EXPECT_EQ(game.text("/Canvas/LoadingPanel/Line:Text.text"), "100%");
    EXPECT_FALSE(game.flag("/Canvas/LoadingPanel.active"));
    EXPECT_EQ(game.get("/Home:HomeManager._progressingValue").get<int>(), 100);

    game.run("load Main_Page\nframes 2\nload New_Menu\nframes 2");
    EXPECT_FALSE(game.flag("/Canvas/LoadingPanel.active")) << "the second visit of the run has no cover";
    game.run("wait 1");
    // After a second a running count would stand near 20; zero shows that it never started, and
    // not merely that the cover is hidden.
    EXPECT_EQ(game.get("/Home:HomeManager._progressingValue").get<int>(), 0);
}

// One stored volume, used for both music and engine sound, with the look of the switches before a
// press and the value stored after it.
struct SwitchCase {
    const char* name;
    const char* stored;  // the console value of the stored volume, "" for none
    bool shownOn;
    // A press stores one of the two ends: 0 when the switch was on, 1 when it was off.
    float afterToggle;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class Switches : public HomeScreen, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, ShowTheStoredVolumesAndFlipThem) {
    const SwitchCase& c = GetParam();
    // A row without a stored value skips this, so the key is absent when the home screen loads.
    if (*c.stored) game.run(std::string("prefs set MusicVolume float ") + c.stored);
    if (*c.stored) game.run(std::string("prefs set EngineVolume float ") + c.stored);
    openHome();
    // Loading fills in 1.0 for a missing volume but leaves a present one alone, so 0.74 must still
    // read 0.74.
    const float storedAfterLoad = *c.stored ? std::stof(c.stored) : 1.0f;
    EXPECT_FLOAT_EQ(game.pref("MusicVolume")["value"].get<float>(), storedAfterLoad)
        << "a missing volume is stored";
    EXPECT_FLOAT_EQ(game.pref("EngineVolume")["value"].get<float>(), storedAfterLoad);
    EXPECT_EQ(game.text("/Canvas/Music/Icon:Image.sprite"),
              c.shownOn ? "ui_icon_music_on" : "ui_icon_music_off");
    EXPECT_EQ(game.text("/Canvas/Sound/Icon:Image.sprite"),
              c.shownOn ? "ui_icon_sound_on" : "ui_icon_sound_off");
    // The mute follows what the switch shows and not whether the volume is above zero: at 0.74 the
    // music is muted.
    EXPECT_EQ(game.flag("/Music:AudioSource.mute"), !c.shownOn) << "the menu music is muted unless on";

    game.run("press /Canvas/Music\npress /Canvas/Sound");
    EXPECT_FLOAT_EQ(game.pref("MusicVolume")["value"].get<float>(), c.afterToggle);
    EXPECT_FLOAT_EQ(game.pref("EngineVolume")["value"].get<float>(), c.afterToggle);
    EXPECT_EQ(game.text("/Canvas/Music/Icon:Image.sprite"),
              c.shownOn ? "ui_icon_music_off" : "ui_icon_music_on");
    EXPECT_EQ(game.text("/Canvas/Sound/Icon:Image.sprite"),
              c.shownOn ? "ui_icon_sound_off" : "ui_icon_sound_on");
    EXPECT_EQ(game.flag("/Music:AudioSource.mute"), c.shownOn);
}

// Only full volume counts as on. The 0.74 row therefore shows off, and its first press raises the
// volume to 1.0 instead of dropping it to 0. The row names become part of the test names, so they
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Volumes, Switches,
                         ::testing::Values(SwitchCase{"missing", "", true, 0.0f},
                                           SwitchCase{"first_run_default", "0.74", false, 1.0f},
                                           SwitchCase{"full", "1.0", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One locked entry of a list, with what is needed to find it on screen, in the saved keys and at
// its price.
struct ListCase {
    const char* name;
    const char* panel;  // the list's panel under /Canvas
    const char* entry;  // the entry bought, under the panel
    const char* key;    // its unlock flag
    int price;
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class Lists : public HomeScreen, public ::testing::WithParamInterface<ListCase> {};

// Tries the purchase twice, one coin short and then with the exact price. The refused attempt must
// leave the balance, the key and the lock as they were, otherwise the second attempt would prove
// nothing.
TEST_P(Lists, BuyALockedEntryWithExactlyItsPriceAndNotOneCoinLess) {
    const ListCase& c = GetParam();
    openHome();
    game.run(std::string("call /Home:HomeManager.") +
             (std::string(c.panel) == "Vehicles" ? "OpenVehiclePanel" : "OpenMapPanel"));
    game.frames(1);
    const std::string entry = std::string("/Canvas/") + c.panel + "/" + c.entry;
    EXPECT_TRUE(game.flag(entry + "/LockMask.active"));
    EXPECT_EQ(game.text(entry + "/Price:Text.text"), "Cost : " + std::to_string(c.price) + " coins");

    // The balance changes while the screen is open, so this relies on the press reading the saved
    // coins and not a number kept from loading. For the map that is 1999 coins against a price of
    // 2000.
    game.run("prefs set Coins int " + std::to_string(c.price - 1) + "\npress " + entry);
    EXPECT_TRUE(game.flag("/Canvas/NotEnough.active"));
    EXPECT_EQ(game.prefInt("Coins"), c.price - 1);
    // The type is checked because prefInt gives 0 both for an absent key and for a stored 0;
    // "absent" shows that nothing was written.
    EXPECT_EQ(game.pref(c.key)["type"].get<std::string>(), "absent");
    EXPECT_TRUE(game.flag(entry + "/LockMask.active"));
    game.run("press /Canvas/NotEnough/Box/Close");
    EXPECT_FALSE(game.flag("/Canvas/NotEnough.active"));

    game.run("prefs set Coins int " + std::to_string(c.price) + "\npress " + entry);
    EXPECT_EQ(game.prefInt("Coins"), 0);
    EXPECT_EQ(game.text("/Canvas/CoinBar/Coins:Text.text"), "0");
    EXPECT_EQ(game.prefInt(c.key), 1) << "the home lists store 1";
    EXPECT_FALSE(game.flag(entry + "/LockMask.active"));
    EXPECT_FALSE(game.flag(entry + "/Price.active"));
    EXPECT_TRUE(game.flag(std::string("/Canvas/") + c.panel + ".active")) << "buying does not choose";
}

// A map's entry and its key have different names: Map1 is unlocked by "Level1", while a vehicle
// uses "Car1" for both.
INSTANTIATE_TEST_SUITE_P(HomeLists, Lists,
                         ::testing::Values(ListCase{"map", "Maps", "Map1", "Level1", 2000},
                                           ListCase{"vehicle", "Vehicles", "Car1", "Car1", 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeScreen, TheMapListOpensItsFirstEntriesShowsBestDistancesAndKeepsMapsToComeOnIt) {
    game.run(
        "prefs set Level0 int 3\nprefs set Car0 int 3\nprefs set Level6 int 3\nprefs set BestDistance6 int "
        "345");
    openHome();
    // Both keys were saved as 3 above, so reading 1 shows that the list overwrites a value already
    // there.
    EXPECT_EQ(game.prefInt("Level0"), 1) << "the first map and car are stored as 1 when a list first runs";
    EXPECT_EQ(game.prefInt("Car0"), 1);
    EXPECT_FALSE(game.flag("/Canvas/Maps/Map6/LockMask.active")) << "the unlock marker 3 counts as unlocked";
    EXPECT_EQ(game.text("/Canvas/Maps/Map6/Best:Text.text"), "Best : 345 m");
    // An unlocked map without a record shows 0 m, while the locked Map1 below hides its record
    // line altogether.
    EXPECT_EQ(game.text("/Canvas/Maps/Map0/Best:Text.text"), "Best : 0 m");
    EXPECT_FALSE(game.flag("/Canvas/Maps/Map1/Best.active"));
    EXPECT_FALSE(game.flag("/Canvas/Maps/Map0/Soon.active"));
    EXPECT_THAT(game.logLines(), Contains("map is locked : Maps"));

    // Snow Road is owned: it says "coming soon" and keeps the list while its race is not in this build.
    const bool snowInBuild = game.engine().hasScene("Level6");
    // The expectation depends on whether the scene can be loaded, so the test holds both with and
    // without that race. The press is made only without it, since a playable map would be chosen
    // and close the list.
    EXPECT_EQ(game.flag("/Canvas/Maps/Map6/Soon.active"), !snowInBuild);
    if (!snowInBuild) {
        game.run("press /Canvas/Maps/Map6");
        EXPECT_TRUE(game.flag("/Canvas/Maps.active"));
        // Entries count from 0 and the message from 1, so Map6 is reported as map 7. logLines
        // returns only what was logged since the call above.
        EXPECT_THAT(game.logLines(), Contains("map 7 is coming soon"));
    }

    // Choosing a map saves its index and moves one panel on, to the vehicles; the upgrades wait
    // until a car is chosen too.
    game.run("press /Canvas/Maps/Map0");
    EXPECT_EQ(game.prefInt("SelectedLevel"), 0);
    EXPECT_FALSE(game.flag("/Canvas/Maps.active"));
    EXPECT_TRUE(game.flag("/Canvas/Vehicles.active"));
    EXPECT_FALSE(game.flag("/Canvas/Upgrades.active"));
}

// ChangeCoin takes its argument off the balance. Asking for 51 out of 50 is refused as a whole,
// not cut down to 50; 0 changes nothing; 50 empties the balance exactly; and -25 adds 25.
TEST_F(HomeScreen, TheBalanceNeverGoesBelowZeroThroughTheHomeScreen) {
    game.run("prefs set Coins int 50");
    openHome();
    game.run("call /Home:HomeManager.ChangeCoin 51");
    EXPECT_EQ(game.prefInt("Coins"), 50);
    game.run("call /Home:HomeManager.ChangeCoin 0");
    EXPECT_EQ(game.prefInt("Coins"), 50);
    game.run("call /Home:HomeManager.ChangeCoin 50");
    EXPECT_EQ(game.prefInt("Coins"), 0);
    EXPECT_EQ(game.text("/Canvas/CoinBar/Coins:Text.text"), "0");
    game.run("call /Home:HomeManager.ChangeCoin -25");
    EXPECT_EQ(game.prefInt("Coins"), 25) << "a negative change is a grant";
}

TEST_F(HomeScreen, AnUpgradeBoughtToItsLastPriceIsCompletedAndUpgradesAreKeptPerCar) {
    // Both cars are owned beforehand, so pressing them chooses them instead of buying. The 399
    // coins are one short of the first engine price.
    game.run("prefs set Car2 int 1\nprefs set Car3 int 1\nprefs set Coins int 399");
    openHome();
    game.run("press /Canvas/Maps/Map0\npress /Canvas/Vehicles/Car2");
    EXPECT_EQ(game.prefInt("SelectedCar"), 2);
    ASSERT_TRUE(game.flag("/Canvas/Upgrades.active"));
    const std::string panel = "/Canvas/Upgrades/";
    EXPECT_EQ(game.text(panel + "Title:Text.text"), "Upgrade Engine");
    EXPECT_EQ(game.text(panel + "Price/Value:Text.text"), "Upgrade cost : 400 coins");
    EXPECT_EQ(game.text(panel + "Engine/Level:Text.text"), "Level: 0 / 4");

    game.run("press " + panel + "Upgrade");
    EXPECT_TRUE(game.flag("/Canvas/NotEnough.active")) << "one coin short";
    EXPECT_EQ(game.prefInt("Coins"), 399);
    EXPECT_EQ(game.pref("Engine2")["type"].get<std::string>(), "absent");
    game.run("press /Canvas/NotEnough/Box/Close");

    // 400 + 800 + 1600 + 3200: every price of the engine.
    game.run("prefs set Coins int 6000");
    // The balance runs 6000, 5600, 4800, 3200, 0, so a wrong price at any level would leave coins
    // over or stop the upgrades early.
    for (int i = 0; i < 4; ++i)
        game.run("press " + panel + "Upgrade");
    EXPECT_EQ(game.prefInt("Engine2"), 4);
    EXPECT_EQ(game.prefInt("Coins"), 0);
    EXPECT_EQ(game.text(panel + "Price/Value:Text.text"), "Completed");
    EXPECT_EQ(game.text(panel + "Engine/Level:Text.text"), "Level: 4 / 4");
    // With 9999 coins a refusal can't come from the balance. The method is also called directly,
    // so the limit has to hold there and not only at the button.
    game.run("prefs set Coins int 9999\npress " + panel +
             "Upgrade\ncall /Canvas/Upgrades:UpgradeCar.EngineUpgrade");
    EXPECT_EQ(game.prefInt("Engine2"), 4) << "a completed part takes no more presses";
    EXPECT_EQ(game.prefInt("Coins"), 9999);

    // The tiles choose the part; the price line and heading follow.
    game.run("press " + panel + "Speed");
    // The heading differs from the tile's name: the Speed tile shows "Upgrade Tired", and this
    // pins that text.
    EXPECT_EQ(game.text(panel + "Title:Text.text"), "Upgrade Tired");
    EXPECT_EQ(game.text(panel + "Price/Value:Text.text"), "Upgrade cost : 400 coins");
    EXPECT_EQ(game.text(panel + "Speed:Image.sprite"), "ui_tile_chosen");
    EXPECT_EQ(game.text(panel + "Engine:Image.sprite"), "ui_tile");

    // Another car has its own levels; the first one keeps its own.
    game.run("press " + panel + "Back\npress /Canvas/Vehicles/Car3");
    // Levels are saved under the car's number, so what was bought as "Engine2" doesn't show on car
    // 3.
    EXPECT_EQ(game.text(panel + "Engine/Level:Text.text"), "Level: 0 / 4");
    EXPECT_EQ(game.text(panel + "Price/Value:Text.text"), "Upgrade cost : 400 coins");
    game.run("press " + panel + "Back\npress /Canvas/Vehicles/Car2");
    EXPECT_EQ(game.text(panel + "Engine/Level:Text.text"), "Level: 4 / 4");
    // Speed was the chosen part before Back and has no level on this car, so "Completed" also
    // shows that reopening the panel selects the engine again.
    EXPECT_EQ(game.text(panel + "Price/Value:Text.text"), "Completed");
}

// Goes back step by step from the deepest panel, by Escape and by button in turn: upgrades,
// vehicles, maps, then out of the scene. Settings opened over the maps takes one Escape for
// itself.
TEST_F(HomeScreen, EachPanelLeadsBackAndEscapeDoesTheSame) {
    openHome();
    game.run("press /Canvas/Maps/Map0\npress /Canvas/Vehicles/Car0");
    ASSERT_TRUE(game.flag("/Canvas/Upgrades.active"));
    game.run("key Escape\nframes 1");
    EXPECT_TRUE(game.flag("/Canvas/Vehicles.active"));
    game.run("press /Canvas/Vehicles/Back");
    EXPECT_TRUE(game.flag("/Canvas/Maps.active"));
    game.run("press /Canvas/SettingsButton\nkey Escape\nframes 1");
    EXPECT_FALSE(game.flag("/Canvas/Settings.active")) << "Escape closes the panel on top first";
    EXPECT_TRUE(game.flag("/Canvas/Maps.active"));
    game.run("key Escape\nframes 1");
    // Leaving the map list changes the scene, which may take several frames, so the test waits for
    // it instead of checking at once.
    untilScene("Main_Page", 2);
}

// Main page → home screen → Green Road → Jeep → an engine level → the race "Level0" → pause → home.
TEST_F(HomeScreen, AJourneyFromTheMainPageThroughTheUpgradesIntoTheRaceAndBack) {
    game.run("prefs set Loaded int 3\nprefs set FirstRun string True\nprefs set Coins int 500");
    game.run("load Main_Page\nframes 2\npress /Canvas/Home");
    untilScene("New_Menu", 3);
    // This journey doesn't use openHome, so the cover runs; 5.1 s outlasts its five-second count
    // before the keys are pressed.
    game.run("wait 5.1");
    // By keyboard: the first Return lands on Green Road and chooses it, then the Jeep.
    game.run("key Return\nframes 1");
    EXPECT_TRUE(game.flag("/Canvas/Vehicles.active"));
    game.run("key Return\nframes 1");
    EXPECT_TRUE(game.flag("/Canvas/Upgrades.active"));
    EXPECT_EQ(game.prefInt("SelectedCar"), 0);
    game.run("press /Canvas/Upgrades/Upgrade");
    EXPECT_EQ(game.prefInt("Engine0"), 1);
    // The first engine level costs 400 of the 500 coins.
    EXPECT_EQ(game.prefInt("Coins"), 100);
    // Start stands right of Upgrade.
    game.run("key Right\nframes 1\nkey Return");
    untilScene("Level0", 5);
    EXPECT_EQ(game.get("*Green_Road.name").get<std::string>(), "Map");
    // The engine level bought is the power the car was created with.
    EXPECT_FLOAT_EQ(game.number("*StartPoint:StartPoint.playerCar:UpgradeLoader.engineUpgrade.1"),
                    game.number("*StartPoint:StartPoint.playerCar.powerTemp"));
    game.run("wait 1\nkey Escape\nframes 1\npress /Canvas/PausePanel/Panel/Home");
    untilScene("New_Menu", 5);
    // The cover stays away on the return because this is the second visit in the same run.
    EXPECT_FALSE(game.flag("/Canvas/LoadingPanel.active"));
    // Compared with the saved balance and not with a fixed 100, so coins gained in the race don't
    // upset the check.
    EXPECT_EQ(game.text("/Canvas/CoinBar/Coins:Text.text"), std::to_string(game.prefInt("Coins")));
}

// A race chosen on the home screen or in the classic garage unlocks on its own map, whatever map the
// map screen chose last, so the next level it opens is that map's.
struct RaceChoice {
    const char* name;
    const char* before;  // saved progress beforehand
    // A std::string, unlike its neighbours, because rows join it from several pieces at run time.
    std::string route;   // from the session's empty scene to the race's Start
    const char* race;
    bool countdown;  // the race holds the start for a countdown
    // Keys and whole numbers expected once the race is finished; a mismatch names the key.
    std::vector<std::pair<const char*, int>> after;
    const char* untouched;  // the unlock key of the map chosen before, left as it was
};

void PrintTo(const RaceChoice& c, std::ostream* out) {
    *out << c.name;
}

// Sets the flag before loading, as openHome does, but as text that can begin a row's route.
constexpr const char* kHome = "set HomeManager::isLoad true\nload New_Menu\nframes 2\n";
constexpr const char* kHomeCarAndStart = "press /Canvas/Vehicles/Car0\npress /Canvas/Upgrades/Start";

class RaceChoices : public HomeScreen, public ::testing::WithParamInterface<RaceChoice> {};

TEST_P(RaceChoices, TheFinishUnlocksTheNextLevelOfTheMapRaced) {
    const RaceChoice& c = GetParam();
    // Saved progress is written before the route runs, so the menus load with the earlier map
    // choice in place.
    game.run(c.before);
    game.run(c.route);
    untilScene(c.race, 5);
    // The countdown's go given at once, so the race is quick.
    if (c.countdown) game.run("call *StartSound_Controller:StartSound_Controller.OnCheckBeepSoundEnd");
    finishTheRace(game);
    for (const auto& [key, value] : c.after)
        EXPECT_EQ(game.prefInt(key), value) << key;
    // Checks for an absent key, since a stored 0 would also mean that the finish had written to
    // the wrong map.
    EXPECT_EQ(game.prefType(c.untouched), "absent");
}

// Map entries count from 0 and tracks from 1. In the first row track 3 is saved, but Map0 is
// raced, so currentTrack becomes 1 and the finish writes Map1UnlockedLevels, leaving
// Map3UnlockedLevels absent. The second row races Map1 as track 2 and raises its unlocked levels
// from 1 to 2. The third reaches Green Road through the garage's carousels, with track 5 saved
// before.
INSTANTIATE_TEST_SUITE_P(
    HomeRaces, RaceChoices,
    ::testing::Values(RaceChoice{"GreenRoadAfterHarbourRoadOnTheMapScreen",
                                 "prefs set currentTrack int 3",
                                 std::string(kHome) + "press /Canvas/Maps/Map0\n" + kHomeCarAndStart,
                                 "Level0",
                                 false,
                                 {{"currentTrack", 1}, {"Map1UnlockedLevels", 1}, {"SelectedLevel", 1}},
                                 "Map3UnlockedLevels"},
                      RaceChoice{"CityRoadWithNoMapChosenBefore",
                                 "prefs set Level1 int 1\nprefs set Map2UnlockedLevels int 1",
                                 std::string(kHome) + "press /Canvas/Maps/Map1\n" + kHomeCarAndStart,
                                 "Level1",
                                 true,
                                 {{"currentTrack", 2}, {"Map2UnlockedLevels", 2}, {"SelectedLevel", 2}},
                                 "Map1UnlockedLevels"},
                      RaceChoice{"GreenRoadInTheGarageAfterNightRoad",
                                 "prefs set Car0 int 3\nprefs set Level0 int 3\nprefs set currentTrack int 5",
                                 "load Main_Menu\nframes 2\npress /Canvas/CarCarousel/Controls/Select\n"
                                 "press /Canvas/LevelCarousel/Controls/Select\npress /Canvas/Upgrade/Start",
                                 "Level0",
                                 false,
                                 {{"currentTrack", 1}, {"Map1UnlockedLevels", 1}, {"SelectedLevel", 1}},
                                 "Map5UnlockedLevels"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hillrace::testing
