// The older item screens of Main_Menu as a player meets them: the car and level carousels, the car list
// whose centred car is the current one, the level list, the stand-alone upgrade screen and its race
// start, all over the demo car that drives itself.

#include <gmock/gmock.h>

#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::Contains;

// Drives the garage screens through console lines on a real game session and checks what they show
// and what they store. A test first writes the saved values it needs, then loads Main_Menu through
// open, presses controls by their scene path and reads back texts, active flags and stored
// numbers. Coins, unlock markers and the selected car and level live in the stored prefs, which
// carry a choice from one screen to the next and outlast a scene load. Prices are probed at the
// edge, with one coin too few and then the exact sum, so a refused purchase must leave both purse
// and item unchanged.
class ItemScreens : public ::testing::Test {
  protected:
    GameSession game;

    // The lines in before run ahead of the load, so the scene's scripts find those values when
    // they start. Called with no lines it simply reloads the scene over whatever the session has
    // stored so far. The two frames let the screens start and draw their first state before a test
    // reads it.
    void open(std::initializer_list<std::string_view> before = {}) {
        for (std::string_view line : before)
            game.run(line);
        game.run("load Main_Menu");
        game.frames(2);
    }
    // Runs at 60 frames to the second, so 5 seconds allow up to 300 frames. The ASSERT leaves only
    // this helper: on a timeout the test is marked failed, yet its remaining lines still run. The
    // two frames at the end let the new scene start.
    void untilScene(std::string_view scene, double seconds) {
        ASSERT_TRUE(game.framesUntil([&] { return game.engine().activeScene().name() == scene; },
                                     static_cast<int>(seconds * 60)))
            << "still in " << game.engine().activeScene().name();
        game.frames(2);
    }
};

TEST_F(ItemScreens, TheCarCarouselStopsAtBothEndsAndRefusesALockedCar) {
    // Only car 0 gets the unlock marker; the cars after it have no stored value and therefore
    // count as locked.
    open({"prefs set Car0 int 3"});
    const std::string carousel = "/Canvas/CarCarousel";
    EXPECT_EQ(game.get("*ItemSelect.id").get<int>(), 0) << "the car carousel comes first in the scene";
    EXPECT_EQ(game.text(carousel + "/Current:Image.sprite"), "car0_side");
    EXPECT_FLOAT_EQ(game.number(carousel + "/Previous:Image.color.a"), 0.0f)
        << "nothing before the first car";
    EXPECT_EQ(game.text(carousel + "/Following:Image.sprite"), "car1_side");
    // At index 0 a step back must leave the index alone instead of wrapping round to the last car.
    game.run("press " + carousel + "/PrevButton");
    EXPECT_EQ(game.get(carousel + ":ItemSelect.id").get<int>(), 0);

    // Right turns it like Next, and the focus stays on Select; the last car is as far as it goes.
    game.run("key Down\nframes 1\nkey Right\nframes 1");
    EXPECT_EQ(game.focused(), carousel + "/Controls/Select");
    EXPECT_EQ(game.get(carousel + ":ItemSelect.id").get<int>(), 1);
    EXPECT_EQ(game.text(carousel + "/Current:Animator.currentState"), "Next");
    // From index 1, six presses reach car 7 and the other two must change nothing, which shows
    // that the end holds as well.
    for (int i = 0; i < 8; ++i)
        game.run("press " + carousel + "/NextButton");
    EXPECT_EQ(game.get(carousel + ":ItemSelect.id").get<int>(), 7);
    EXPECT_EQ(game.prefInt("CarID"), 7);
    // The neighbour pictures stay in the scene at both ends and are hidden by an alpha of 0, so
    // the test reads the colour and not the active flag.
    EXPECT_FLOAT_EQ(game.number(carousel + "/Following:Image.color.a"), 0.0f);
    EXPECT_FLOAT_EQ(game.number(carousel + "/Previous:Image.color.a"), 1.0f);
    EXPECT_EQ(game.text(carousel + "/Controls/Lock/Price:Text.text"), "5600");
    EXPECT_EQ(game.text(carousel + "/Controls/Lock:Image.sprite"), "car7_side")
        << "the lock darkens the car shown, in its own shape";

    // Car 7 is locked: the carousel has to stay open and SelectedCar must not be written at all,
    // hence the check for an absent value and not for 0.
    game.run("press " + carousel + "/Controls/Select");
    EXPECT_TRUE(game.flag(carousel + ".active")) << "a locked car is not chosen";
    EXPECT_TRUE(game.flag("/Click:AudioSource.isPlaying")) << "the error sound";
    EXPECT_EQ(game.prefType("SelectedCar"), "absent");

    // It reopens at the car shown last.
    open();
    EXPECT_EQ(game.get(carousel + ":ItemSelect.id").get<int>(), 7);
    EXPECT_EQ(game.text(carousel + "/Current:Image.sprite"), "car7_side");
}

TEST_F(ItemScreens, TheCarouselBuysWithExactlyThePriceAndMovesOnToTheLevels) {
    // The stored CarID makes the carousel open at car 1, which costs 800, so 799 is one coin
    // short.
    open({"prefs set CarID int 1", "prefs set Coins int 799"});
    const std::string carousel = "/Canvas/CarCarousel";
    EXPECT_TRUE(game.flag(carousel + "/Controls/Lock.active"));
    game.run("press " + carousel + "/Controls/Lock/Buy");
    EXPECT_TRUE(game.flag("/Canvas/Shop.active"));
    EXPECT_EQ(game.prefInt("Coins"), 799);
    EXPECT_EQ(game.prefType("Car1"), "absent");
    // The shop box is closed before the second try. With 800 coins the purchase goes through and
    // leaves exactly 0.
    game.run("press /Canvas/Shop/Box/Close\nprefs set Coins int 800\npress " + carousel +
             "/Controls/Lock/Buy");
    EXPECT_EQ(game.prefInt("Coins"), 0);
    EXPECT_EQ(game.prefInt("Car1"), 3) << "the older screens store the unlock marker";
    EXPECT_FALSE(game.flag(carousel + "/Controls/Lock.active"));
    EXPECT_EQ(game.text("/Canvas/CoinBar/Coins:Text.text"), "0");
    // Buying left the carousel on the car; it takes this separate press to store the choice and
    // swap the car carousel for the level carousel.
    game.run("press " + carousel + "/Controls/Select");
    EXPECT_EQ(game.prefInt("SelectedCar"), 1);
    EXPECT_FALSE(game.flag(carousel + ".active"));
    EXPECT_TRUE(game.flag("/Canvas/LevelCarousel.active"));
}

TEST_F(ItemScreens, TheCentredCarOfTheListIsTheCurrentOne) {
    open({"prefs set Car2 int 3"});
    game.run("press /Canvas/CarCarousel/Controls/List");
    ASSERT_TRUE(game.flag("/Canvas/CarList.active"));
    // The jump places the panel without a drag, and the frames after it give each entry time to
    // measure its distance from the centre and the list time to take over the index. A distance of
    // 100 is the line between the centred entry and its neighbour.
    game.run("call /Canvas/CarList/Scroll:ScrollSnap.JumpToPanel 2\nframes 2");
    EXPECT_LT(game.number("/Canvas/CarList/Scroll/Content/Car2:CurrentSelected.Dist"), 100.0f);
    EXPECT_GT(game.number("/Canvas/CarList/Scroll/Content/Car3:CurrentSelected.Dist"), 100.0f);
    EXPECT_EQ(game.get("/Canvas/CarList:CarSelect.id").get<int>(), 2);
    EXPECT_FALSE(game.flag("/Canvas/CarList/Scroll/Content/Car2/Lock.active"));
    EXPECT_TRUE(game.flag("/Canvas/CarList/Scroll/Content/Car3/Lock.active"));
    // Select names no car, so the stored 2 can only come from the index that the centring set.
    game.run("press /Canvas/CarList/Select");
    EXPECT_EQ(game.prefInt("SelectedCar"), 2);
    EXPECT_FALSE(game.flag("/Canvas/CarList.active"));
    EXPECT_TRUE(game.flag("/Canvas/LevelList.active"));
}

TEST_F(ItemScreens, TheCarListBuysThePressedCarAndNeverDrivesALockedOne) {
    // Car 2 costs 1600, one more than the purse holds.
    open({"prefs set Car0 int 3", "prefs set Coins int 1599"});
    game.run("press /Canvas/CarCarousel/Controls/List");
    const std::string list = "/Canvas/CarList";
    // Car 0 stands in the centre; the buy control of car 2 is pressed from the console.
    game.run("call " + list + ":CarSelect.Buy 2");
    EXPECT_TRUE(game.flag("/Canvas/Shop.active"));
    EXPECT_EQ(game.prefType("SelectedCar"), "absent") << "a locked car is never driven unpaid";
    EXPECT_EQ(game.prefInt("Coins"), 1599);
    game.run("press /Canvas/Shop/Box/Close\nprefs set Coins int 1600\ncall " + list + ":CarSelect.Buy 2");
    EXPECT_EQ(game.prefInt("Car2"), 3);
    EXPECT_EQ(game.prefInt("Coins"), 0);
    EXPECT_TRUE(game.flag(list + ".active")) << "buying does not choose";
    // The same call now finds the car owned and selects it. The purse is at 0, so charging again
    // would either open the shop or change the coins.
    game.run("call " + list + ":CarSelect.Buy 2");
    EXPECT_EQ(game.prefInt("SelectedCar"), 2) << "an owned car is driven, not bought again";
    EXPECT_EQ(game.prefInt("Coins"), 0);
    EXPECT_TRUE(game.flag("/Canvas/LevelList.active"));
}

TEST_F(ItemScreens, TheLevelListBuysLevel2At400AndChoosesOpenLevels) {
    // Level0 starts out with the marker 1 to show that the list itself raises it to 3 on start.
    open({"prefs set Coins int 500", "prefs set Level0 int 1"});
    // The level list is switched on directly, without the way through the car screens; the frame
    // lets it start.
    game.run("set /Canvas/CarCarousel.active false\nset /Canvas/LevelList.active true\nframes 1");
    const std::string list = "/Canvas/LevelList";
    EXPECT_EQ(game.prefInt("Level0"), 3) << "the first level is open whenever the list starts";
    EXPECT_FALSE(game.flag(list + "/Level0/Lock.active"));
    EXPECT_EQ(game.text(list + "/Level2/Lock/Price:Text.text"), "400");

    // Pressing a locked entry is the purchase itself: 500 - 400 leaves 100, and the list stays
    // open for a separate choice.
    game.run("press " + list + "/Level2");
    EXPECT_EQ(game.prefInt("Level2"), 3);
    EXPECT_EQ(game.prefInt("Coins"), 100);
    EXPECT_EQ(game.text("/Canvas/CoinBar/Coins:Text.text"), "100");
    EXPECT_FALSE(game.flag(list + "/Level2/Lock.active"));
    EXPECT_TRUE(game.flag(list + ".active")) << "buying does not choose";

    game.run("press " + list + "/Level3");
    EXPECT_TRUE(game.flag("/Canvas/Shop.active")) << "600 is more than the 100 left";
    EXPECT_EQ(game.prefInt("Coins"), 100);
    game.run("press /Canvas/Shop/Box/Close");

    // Snow Road, owned: chosen once its race is in this build; while it is still to come, open but not
    // chosen.
    game.run("prefs set Level6 int 3\npress " + list + "/Level6");
    // Both branches must end with the list closed and the upgrade screen open, as checked after
    // them. Without the scene, the press on the owned level only logs a line, which counts levels
    // from 1 (index 6 is level 7), so level 0 is chosen instead to get there.
    if (game.engine().hasScene("Level6")) {
        EXPECT_EQ(game.prefInt("SelectedLevel"), 6);
    } else {
        EXPECT_TRUE(game.flag(list + ".active"));
        EXPECT_THAT(game.logLines(), Contains("level 7 is coming soon"));
        game.run("press " + list + "/Level0");
        EXPECT_EQ(game.prefInt("SelectedLevel"), 0);
    }
    EXPECT_FALSE(game.flag(list + ".active"));
    EXPECT_TRUE(game.flag("/Canvas/Upgrade.active"));
}

TEST_F(ItemScreens, TheUpgradeScreenSellsEachPartUpToItsLastPriceAndStartsTheRace) {
    // Engine level 2 of car 3 makes the next step cost 1200, again one coin more than is there.
    open({"prefs set SelectedCar int 3", "prefs set Engine3 int 2", "prefs set Coins int 1199"});
    game.run("set /Canvas/CarCarousel.active false\nset /Canvas/Upgrade.active true\nframes 1");
    const std::string screen = "/Canvas/Upgrade/";
    EXPECT_EQ(game.text(screen + "Engine/Level:Text.text"), "Level: 2 / 4");
    EXPECT_EQ(game.text(screen + "Engine/Price:Text.text"), "1200 $");
    EXPECT_EQ(game.text(screen + "Fuel/Price:Text.text"), "150 $");
    EXPECT_EQ(game.text("/Canvas/CoinBar/Coins:Text.text"), "1199");

    game.run("press " + screen + "Engine/Buy");
    EXPECT_TRUE(game.flag("/Canvas/Shop.active")) << "one coin short";
    EXPECT_EQ(game.prefInt("Engine3"), 2);
    EXPECT_EQ(game.prefInt("Coins"), 1199);
    // The 3600 coins pay for exactly two steps, 1200 for level 3 and the remaining 2400 for level
    // 4, the last one.
    game.run("press /Canvas/Shop/Box/Close\nprefs set Coins int 3600\npress " + screen +
             "Engine/Buy\npress " + screen + "Engine/Buy");
    EXPECT_EQ(game.prefInt("Engine3"), 4);
    EXPECT_EQ(game.prefInt("Coins"), 0);
    EXPECT_EQ(game.text(screen + "Engine/Level:Text.text"), "Level : 4 / 4");
    EXPECT_EQ(game.text(screen + "Engine/Price:Text.text"), "Completed");
    // At the last level there is no next price, so even a full purse must stay untouched.
    game.run("prefs set Coins int 5000\npress " + screen + "Engine/Buy");
    EXPECT_EQ(game.prefInt("Engine3"), 4);
    EXPECT_EQ(game.prefInt("Coins"), 5000);
    EXPECT_EQ(game.prefType("Engine0"), "absent") << "the levels belong to the selected car";

    // The control-assist switch is stored at the end of the frame.
    game.run("press " + screen + "Assist");
    EXPECT_EQ(game.prefInt("Assistance"), 3);
    game.run("press " + screen + "Assist\nframes 1");
    EXPECT_EQ(game.prefInt("Assistance"), 0);

    // Starting the race also notes the current purse, the 5000 coins set above, in AllScoreTemp.
    game.run("prefs set SelectedLevel int 0\npress " + screen + "Start");
    EXPECT_EQ(game.prefInt("AllScoreTemp"), 5000);
    untilScene("Level0", 5);
}

TEST_F(ItemScreens, TheClassicGarageIsReachedFromTheHomeScreenAndLeadsBackToIt) {
    game.run("set HomeManager::isLoad true\nload New_Menu\nframes 2\npress /Canvas/Maps/Classic");
    untilScene("Main_Menu", 3);
    // The demo car drives itself.
    EXPECT_FLOAT_EQ(game.number("StartPoint1::instance.playerCar.HoriTemp"), 1.0f);
    // The start position is taken only to measure from: without any key or pedal held, the car
    // must gain more than 10 m in 3 seconds.
    const float start = game.number("StartPoint1::instance.playerCar.x");
    game.run("wait 3");
    EXPECT_GT(game.number("StartPoint1::instance.playerCar.x"), start + 10.0f);
    game.run("key Escape\nframes 1");
    untilScene("New_Menu", 3);
}

// The home lists store 1 for what they unlock, these screens 3: each counts the other's as unlocked, so
// nothing bought on one is locked (and sold again) on the other.
TEST_F(ItemScreens, WhatTheHomeListsUnlockIsOpenHereAndWhatIsBoughtHereIsOpenThere) {
    // The 6800 coins cover exactly three purchases, map 2 and car 1 on the home screen and car 2
    // in the garage, so paying twice for anything would spoil the final balance of 0.
    game.run("prefs set Coins int 6800\nset HomeManager::isLoad true\nload New_Menu\nframes 2");
    game.run("press /Canvas/Maps/Map2\ncall /Home:HomeManager.OpenVehiclePanel\npress /Canvas/Vehicles/Car1");
    // These three values are the premise of the rest, so the test stops here if the home screen
    // did not store them as 1.
    ASSERT_EQ(game.prefInt("Level2"), 1);
    ASSERT_EQ(game.prefInt("Car1"), 1);
    ASSERT_EQ(game.prefInt("Car0"), 1) << "the home lists store their first entries as 1";
    game.run("call /Home:HomeManager.OpenMapPanel\npress /Canvas/Maps/Classic");
    untilScene("Main_Menu", 3);

    const std::string cars = "/Canvas/CarCarousel";
    EXPECT_FALSE(game.flag(cars + "/Controls/Lock.active")) << "the first car, stored as 1";
    game.run("press " + cars + "/NextButton");
    EXPECT_FALSE(game.flag(cars + "/Controls/Lock.active")) << "the car bought on the home screen";
    game.run("press " + cars + "/NextButton\npress " + cars + "/Controls/Lock/Buy");
    EXPECT_EQ(game.prefInt("Car2"), 3);
    EXPECT_EQ(game.prefInt("Coins"), 0) << "only the car locked on both screens is paid for";
    // Back to car 1, whose marker is the 1 from the home screen: it must be selectable, not merely
    // shown without a lock.
    game.run("press " + cars + "/PrevButton\npress " + cars + "/Controls/Select");
    EXPECT_EQ(game.prefInt("SelectedCar"), 1);

    const std::string levels = "/Canvas/LevelCarousel";
    ASSERT_TRUE(game.flag(levels + ".active"));
    EXPECT_FALSE(game.flag(levels + "/Controls/Lock.active"));
    game.run("press " + levels + "/NextButton");
    EXPECT_TRUE(game.flag(levels + "/Controls/Lock.active")) << "a map bought nowhere stays locked";
    game.run("press " + levels + "/NextButton");
    EXPECT_FALSE(game.flag(levels + "/Controls/Lock.active")) << "the map bought on the home screen";
    game.run("press " + levels + "/Controls/Select");
    EXPECT_EQ(game.prefInt("SelectedLevel"), 2);
    EXPECT_TRUE(game.flag("/Canvas/Upgrade.active"));

    // Three screens were opened in turn, cars, levels and upgrades, and each Escape gets a frame
    // of its own so that it counts as a separate press.
    game.run("key Escape\nframes 1\nkey Escape\nframes 1\nkey Escape\nframes 1");
    untilScene("New_Menu", 3);
    game.run("call /Home:HomeManager.OpenVehiclePanel\nframes 1");
    EXPECT_FALSE(game.flag("/Canvas/Vehicles/Car2/LockMask.active")) << "the car bought in the garage";
    // Car 3 was bought on neither screen and shows that the masks are still in use.
    EXPECT_TRUE(game.flag("/Canvas/Vehicles/Car3/LockMask.active"));
}

}  // namespace
}  // namespace hillrace::testing
