// A level's records as a player meets them: the first finish sets the best time, a faster one beats it
// with "New record!", a slower one leaves it; the map keeps the longest level completed; the level
// screens show the best times. The best run comes back as a ghost car in the next race of the level,
// translucent and touching nothing, unless the settings switch it off; a damaged ghost file is left
// alone with a log line.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "game/race/ghost_run.h"
#include "game/race/level_record.h"
#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/device/device.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/world_renderer.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Shared fixture for tests that finish races and then look at what was stored. race() drives one
// shortened race, and the small readers below look at the scene it ends on. Stored times are named
// by map number and level index, so level 1 of map 1 is Map1Level0BestTime.
class Records : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so a session lasts through that test's race()
    // calls and no longer. What one race stores is what the next one meets.
    GameSession game;

  public:
    // A Green Road race of level index `level` to a finish brought near the start, the gas pressed
    // `gasAfter` seconds after the release of the cars; returns on the level-complete screen.
    void race(int level, double gasAfter) {
        // The level is written before the scene loads, because the race picks its level up from
        // the stored value while starting.
        game.run("prefs set SelectedLevel int " + std::to_string(level));
        // The target belongs to an object of the scene, so it is set after the load and must be
        // set again for each race. The 1.1 s wait carries the session to the release of the cars.
        game.run("load GreenRoad\nwait 1.1\nset *GameManager:GameManager.targetDistance 20");
        // The delay is what orders the race times: 0.0 gives the fastest run, then 0.5, then 1.0.
        // The simulation gets no other difference in input between two races of one level.
        if (gasAfter > 0) game.run("wait " + std::to_string(gasAfter));
        game.run("down /Canvas/Pedals/Gas");
        // The finish and the screen are waited for separately, each with its own limit of 10 s.
        // The gas stays pressed throughout.
        game.run("until *GameManager:GameManager.Finished == true within 10");
        game.run("until /Canvas/LevelComplete.active == true within 10\nframes 1");
    }
    // Reads the LevelRecord of the scene now loaded, so take the value before the next race()
    // replaces it.
    int raceTime() { return game.get("*LevelRecord:LevelRecord.raceMilliseconds").get<int>(); }
    bool newRecordShown() { return game.flag("/Canvas/LevelComplete/Panel/NewRecord.active"); }
    std::string bestShown() { return game.text("/Canvas/LevelComplete/Panel/Best:Text.text"); }
    std::filesystem::path ghostFile(const std::string& name) {
        return game.engine().subsystem<hr::Device>()->dataFolder() / name;
    }
};

// The delays 1.0, 0.0 and 0.5 give times ordered second < third < first. The third run is chosen
// to fall between the others: it would beat the first run, so it shows that the comparison is with
// the best time stored and not with the first one.
TEST_F(Records, TheFirstFinishSetsTheRecordAFasterOneBeatsItAndASlowerOneLeavesIt) {
    race(0, 1.0);
    const int first = raceTime();
    EXPECT_GT(first, 1000) << "the time counts from the release of the cars";
    EXPECT_EQ(game.prefInt("Map1Level0BestTime"), first);
    EXPECT_FALSE(newRecordShown()) << "a first finish has no earlier record to beat";
    EXPECT_EQ(game.text("/Canvas/LevelComplete/Panel/Time:Text.text"), "Time " + formatRaceTime(first));
    EXPECT_EQ(bestShown(), "Best " + formatRaceTime(first));
    // The race ended at a target of 20, yet 300 is stored: the best distance comes from the
    // level's own length, not from the shortened target.
    EXPECT_EQ(game.prefInt("BestDistance0"), 300) << "level 1 of the Green Road is 300 m long";

    race(0, 0.0);
    const int second = raceTime();
    // The delays should make this run faster. ASSERT stops the test if they do not, since the
    // record checks below would then mean nothing.
    ASSERT_LT(second, first);
    EXPECT_EQ(game.prefInt("Map1Level0BestTime"), second);
    EXPECT_TRUE(newRecordShown());
    EXPECT_EQ(game.text("/Canvas/LevelComplete/Panel/NewRecord:Text.text"), "New record!");
    EXPECT_EQ(bestShown(), "Best " + formatRaceTime(second));

    race(0, 0.5);
    const int third = raceTime();
    ASSERT_GT(third, second);
    EXPECT_EQ(game.prefInt("Map1Level0BestTime"), second);
    EXPECT_FALSE(newRecordShown());
    EXPECT_EQ(game.text("/Canvas/LevelComplete/Panel/Time:Text.text"), "Time " + formatRaceTime(third));
    EXPECT_EQ(bestShown(), "Best " + formatRaceTime(second));
}

// The map's best distance is its longest level completed, whichever order they were raced in; each
// level keeps a time of its own.
TEST_F(Records, TheMapKeepsItsLongestLevelAndEachLevelItsOwnTime) {
    // The longer level goes first, so that the shorter one afterwards has a chance to overwrite
    // 430 with 300.
    race(2, 0.0);
    EXPECT_EQ(game.prefInt("BestDistance0"), 430);
    race(0, 0.0);
    EXPECT_EQ(game.prefInt("BestDistance0"), 430) << "a shorter level leaves the best distance";
    EXPECT_GT(game.prefInt("Map1Level2BestTime"), 0);
    EXPECT_GT(game.prefInt("Map1Level0BestTime"), 0);
    EXPECT_FALSE(newRecordShown()) << "the first finish of level 1 beats no record of level 3";

    game.run("set HomeManager::isLoad true\nload New_Menu\nframes 2");
    EXPECT_EQ(game.text("/Canvas/Maps/Map0/Best:Text.text"), "Best : 430 m");
}

// One screen that lists levels, with the progress to store and two labels to read: one for a level
// with a best time and one for a level without.
struct LevelButtonCase {
    // Also becomes the gtest name of the case, so it may hold letters and digits only.
    const char* name;
    const char* scene;
    const char* before;  // console lines that set the stored progress
    const char* label;   // the best-time label of the level raced
    const char* emptyLabel;
};

// gtest finds this by argument-dependent lookup and prints the case's name in failures instead of
// its raw bytes.
void PrintTo(const LevelButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelButtons : public ::testing::TestWithParam<LevelButtonCase> {};

TEST_P(LevelButtons, ShowTheBestTimeOfTheirLevelAndNothingBeforeItIsFinished) {
    const LevelButtonCase& c = GetParam();
    GameSession game;
    game.run(c.before);
    game.run(std::string("load ") + c.scene + "\nframes 2");
    // In this scene the list is a panel that has to be opened before its labels are read.
    if (std::string(c.scene) == "Main_Menu")
        game.run("call /Menus:PanelSwitch.Show /Canvas/LevelList\nframes 1");
    // 65320 ms is 1 minute, 5 seconds and 320 ms, and the last part is shown in hundredths:
    // 1:05.32.
    EXPECT_EQ(game.text(std::string(c.label) + ".text"), "Best 1:05.32");
    EXPECT_EQ(game.text(std::string(c.emptyLabel) + ".text"), "");
}

// The screens number their rows differently: the level screen's Level2 is level index 1, the older
// list's Level2 is index 2. In the first case map 1 has a time for index 2, the level of the empty
// label, so a screen that read the wrong map would show "Best 0:01.00" there.
INSTANTIATE_TEST_SUITE_P(
    Screens, LevelButtons,
    ::testing::Values(
        // The level screen shows the levels of the map the map screen chose.
        LevelButtonCase{"TheLevelScreen", "Selected_Level",
                        "prefs set currentTrack int 3\nprefs set Map3UnlockedLevels int 4\n"
                        "prefs set Map3Level1BestTime int 65320\nprefs set Map1Level2BestTime int 1000",
                        "/Canvas/Level2/BestTime:Text", "/Canvas/Level3/BestTime:Text"},
        // The older level list's third entry races level 3 of map 3.
        LevelButtonCase{"TheOlderLevelList", "Main_Menu", "prefs set Map3Level2BestTime int 65320",
                        "/Canvas/LevelList/Level2/BestTime:Text", "/Canvas/LevelList/Level1/BestTime:Text"}),
    [](const auto& info) { return std::string(info.param.name); });

// The older level carousel shows one level at a time: the best time of the level shown follows the
// carousel as it turns, and a locked level shows its price instead.
TEST(LevelCarousel, ShowsTheBestTimeOfTheLevelShownAndNoneOverALock) {
    GameSession game;
    // Items 0 and 1 get a stored state and item 2 gets none, which leaves it locked. LevelID 1
    // makes the carousel open on item 1.
    game.run(
        "prefs set Level0 int 3\nprefs set Level1 int 3\nprefs set LevelID int 1\n"
        "prefs set Map2Level1BestTime int 65320\n"
        "prefs set Coins int 400\nload Main_Menu\nframes 2\n"
        "call /Menus:PanelSwitch.Show /Canvas/LevelCarousel\nframes 1");
    const std::string label = "/Canvas/LevelCarousel/BestTime";
    EXPECT_EQ(game.text(label + ":Text.text"), "Best 1:05.32") << "item 1 races map 2's level 2";
    game.run("press /Canvas/LevelCarousel/PrevButton");
    EXPECT_TRUE(game.flag(label + ".activeInHierarchy"));
    EXPECT_EQ(game.text(label + ":Text.text"), "") << "level 1 of map 1 was never finished";
    // The carousel stands on item 0 after the step back, so two presses are needed to reach item
    // 2.
    game.run("press /Canvas/LevelCarousel/NextButton\npress /Canvas/LevelCarousel/NextButton");
    EXPECT_FALSE(game.flag(label + ".activeInHierarchy")) << "item 2 is locked";
    // The time is stored while the label is hidden and the carousel is not turned afterwards, so
    // the purchase itself has to bring up the label with the current time.
    game.run(
        "prefs set Map3Level2BestTime int 1000\n"
        "press /Canvas/LevelCarousel/Controls/Lock/Buy");
    EXPECT_TRUE(game.flag(label + ".activeInHierarchy")) << "bought";
    EXPECT_EQ(game.text(label + ":Text.text"), "Best 0:01.00");
}

// Records a run, loads the same level again and repeats the same input at the same moments. The
// ghost and the player's car should then stay together, which lets the test compare their
// positions directly.
TEST_F(Records, TheBestRunDrivesAgainAsATranslucentGhostThatTouchesNothing) {
    race(0, 0.0);
    // Kept from the first race's scene, to be compared with the number of samples the next scene
    // loads from storage.
    const int recorded = game.get("*GhostCar:GhostCar.recordedSamples").get<int>();
    EXPECT_GT(recorded, 30);
    EXPECT_FALSE(game.flag("*GhostCar:GhostCar.playing")) << "no ghost in the level's first race";
    EXPECT_EQ(game.countNamed("Ghost"), 0);

    // The same race again: the ghost drives exactly where the car drove.
    game.run("prefs set SelectedLevel int 0\nload GreenRoad");
    EXPECT_TRUE(game.flag("*GhostCar:GhostCar.playing"));
    EXPECT_EQ(game.get("*GhostCar:GhostCar.sampleCount").get<int>(), recorded);
    EXPECT_LT(game.number("/Ghost/Body:SpriteRenderer.color.a"), 1.0f);
    // The reference belongs to the loaded scene and holds until another load.
    hr::GameObject& ghost = game.object("/Ghost");
    EXPECT_TRUE(ghost.getComponentsInChildren<hr::Collider2D>(true).empty());
    EXPECT_TRUE(ghost.getComponentsInChildren<hr::Rigidbody2D>(true).empty());
    for (const char* part : {"/Ghost", "/Ghost/Body", "/Ghost/RearWheel", "/Ghost/FrontWheel"})
        EXPECT_EQ(game.text(std::string(part) + ".tag"), "Untagged") << part << " is no car of the race";
    EXPECT_EQ(game.text("/Ghost/Body:SpriteRenderer.sprite"), "car0_body") << "the picture of the car raced";

    game.run("wait 1.1");
    // Drawn with the cars: in front of all on the road and of the opponents' bodies, just behind the
    // player's car.
    std::vector<int> ghostOrders, playerOrders, opponentBodyOrders, roadOrders;
    // The controller sits on the car's body. The parent is the root that also holds the wheels, so
    // the whole car is covered.
    const hr::GameObject* playerRoot = StartPoint::instance->playerCar->gameObject().parent();
    const hr::GameObject* opponents[] = {StartPoint::instance->Newcar.get(),
                                         StartPoint::instance->Newcar1.get()};
    // Walks up the parents, starting with the object itself, so a root counts as under itself. A
    // null root matches nothing.
    auto under = [](const hr::GameObject& object, const hr::GameObject* root) {
        for (const hr::GameObject* o = &object; o; o = o->parent())
            if (o == root) return true;
        return false;
    };
    // Sorts each picture being drawn into the group of the car it belongs to; what belongs to no
    // car counts as road. Opponents' pictures other than the body are left out of all groups,
    // since the ghost's place relative to them is not checked.
    game.engine().forEachObject([&](hr::GameObject& object) {
        for (hr::WorldRenderer* picture : object.getComponents<hr::WorldRenderer>()) {
            if (!picture->isActiveAndEnabled()) continue;
            const int order = picture->sortingOrder;
            if (under(object, &ghost)) {
                ghostOrders.push_back(order);
            } else if (under(object, playerRoot)) {
                playerOrders.push_back(order);
            } else if (under(object, opponents[0]) || under(object, opponents[1])) {
                if (object.name() == "BodySprite") opponentBodyOrders.push_back(order);
            } else {
                roadOrders.push_back(order);
            }
        }
    });
    // The body and two wheels. The exact counts also make sure that min_element and max_element
    // below do not run on an empty list of the ghost's orders.
    ASSERT_EQ(ghostOrders.size(), 3u);
    ASSERT_EQ(opponentBodyOrders.size(), 2u);
    const int ghostLowest = *std::min_element(ghostOrders.begin(), ghostOrders.end());
    const int playerLowest = *std::min_element(playerOrders.begin(), playerOrders.end());
    // Together with the loops below this fixes a gap for the ghost. If the opponents' bodies had
    // orders 4 and 6 and the player's lowest picture 9, all the ghost's pictures would have to lie
    // at 7 or 8.
    EXPECT_LT(*std::max_element(ghostOrders.begin(), ghostOrders.end()), playerLowest);
    for (int order : opponentBodyOrders)
        EXPECT_GT(ghostLowest, order) << "an opponent's body";
    for (int order : roadOrders) {
        // What the player's car drives behind (a lamp's light, an overpass) the ghost drives behind too.
        if (order < playerLowest) {
            EXPECT_GT(ghostLowest, order) << "a picture of the road";
        }
    }

    // Same target and same moment for the gas as in race(0, 0.0), which made the recording. A
    // different delay here would pull the car and the ghost apart.
    game.run("set *GameManager:GameManager.targetDistance 20\ndown /Canvas/Pedals/Gas");
    // Lower than any position on the track, so the first check passes on any real x.
    float lastX = -1e9f;
    for (int check = 0; check < 4; ++check) {
        game.run("wait 0.5");
        const float x = game.number("/Ghost/Body.x");
        EXPECT_GT(x, lastX) << "the ghost moves on";
        lastX = x;
        EXPECT_NEAR(x, game.number("@Car.x"), 0.05f);
        EXPECT_NEAR(game.number("/Ghost/Body.y"), game.number("@Car.y"), 0.05f);
        EXPECT_NEAR(game.number("/Ghost/Body.rotation"), game.number("@Car.rotation"), 0.5f);
        hr::GameObject* rearWheel =
            StartPoint::instance->playerCar->gameObject().parent()->findChild("RearWheel");
        EXPECT_NEAR(game.number("/Ghost/RearWheel.x"), rearWheel->transform().position().x, 0.05f);
    }
}

// The slower run leaves a ghost behind, then a faster one is driven with the setting off.
// Switching it on again shows which run was stored: if recording stopped with the setting, the
// slower run's time would come back.
TEST_F(Records, SwitchedOffThereIsNoGhostButTheBestRunIsStillKept) {
    race(0, 0.5);
    game.run("prefs set Ghost int 0");
    race(0, 0.0);
    EXPECT_FALSE(game.flag("*GhostCar:GhostCar.playing"));
    EXPECT_EQ(game.countNamed("Ghost"), 0);
    EXPECT_THAT(game.logLines(), Contains("GhostCar: the ghost is switched off"));
    const int best = game.prefInt("Map1Level0BestTime");

    // 3 is the value the settings switch stores for on, and 0 for off.
    game.run("prefs set Ghost int 3");
    game.run("prefs set SelectedLevel int 0\nload GreenRoad");
    EXPECT_TRUE(game.flag("*GhostCar:GhostCar.playing"));
    EXPECT_EQ(game.get("*GhostCar:GhostCar.ghostMilliseconds").get<int>(), best)
        << "the faster run raced without a ghost is the one kept";
}

// A missing value counts as on. The panel is opened afresh after the first press, so the switch
// must show what was stored and not what it last displayed.
TEST_F(Records, TheSettingsSwitchShowsAndStoresTheGhostSetting) {
    game.run("load Main_Page\nset /Canvas/Settings.active true\nframes 2");
    EXPECT_TRUE(game.flag("/Canvas/Settings/Box/Ghost:Toggle.isOn")) << "on until switched off";
    EXPECT_EQ(game.prefType("Ghost"), "absent") << "opening the panel stores nothing";
    game.run("press /Canvas/Settings/Box/Ghost");
    EXPECT_EQ(game.prefInt("Ghost"), 0);
    game.run("load Main_Page\nset /Canvas/Settings.active true\nframes 2");
    EXPECT_FALSE(game.flag("/Canvas/Settings/Box/Ghost:Toggle.isOn"));
    game.run("press /Canvas/Settings/Box/Ghost");
    EXPECT_EQ(game.prefInt("Ghost"), 3);
}

// One way to spoil a ghost file: damage changes the file's bytes in place.
struct BrokenGhostCase {
    const char* name;
    std::function<void(std::string&)> damage;
};

void PrintTo(const BrokenGhostCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one Records already has.
class BrokenGhost : public Records, public ::testing::WithParamInterface<BrokenGhostCase> {};

// Records a good ghost, rewrites its file with the damage and races again. The second race() has
// to reach the level-complete screen, so a bad file may cost the ghost but not the race.
TEST_P(BrokenGhost, IsLeftAloneWithALogLineAndTheRaceRunsWithoutIt) {
    race(0, 0.0);
    const std::filesystem::path file = ghostFile("Map1Level0.ghost");
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ASSERT_FALSE(bytes.empty());
    GetParam().damage(bytes);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next race loads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    game.logLines();

    race(0, 0.0);
    EXPECT_FALSE(game.flag("*GhostCar:GhostCar.playing"));
    EXPECT_EQ(game.countNamed("Ghost"), 0);
    EXPECT_THAT(game.logLines(), Contains(HasSubstr("GhostCar: the ghost file Map1Level0.ghost is ignored")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenGhost,
    ::testing::Values(BrokenGhostCase{"Truncated", [](std::string& b) { b.resize(b.size() / 2); }},
                      BrokenGhostCase{"OneByteChanged", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
                      BrokenGhostCase{"Empty", [](std::string& b) { b.clear(); }},
                      BrokenGhostCase{"AnotherFile", [](std::string& b) { b = "PNG and then some"; }},
                      // A picture name the picture catalogue does not know, with a checksum that holds.
                      BrokenGhostCase{"AnUnknownPicture",
                                      [](std::string& b) {
                                          std::string problem;
                                          std::optional<GhostRun> run = decodeGhostRun(b, problem);
                                          // ASSERT_TRUE returns from this lambda only, which is
                                          // why the lambda must return void. It also keeps the
                                          // lines below from using an empty optional.
                                          ASSERT_TRUE(run) << problem;
                                          run->bodyPicture = "no_such_picture";
                                          // Encoding again gives the changed run a matching
                                          // checksum, so the file is refused for its picture name
                                          // and not as damaged bytes.
                                          b = encodeGhostRun(*run);
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// With no race driven before, there is no file at all. That gets its own message, apart from the
// "is ignored" line of a damaged file.
TEST_F(Records, AMissingGhostIsSaidInTheLog) {
    game.run("prefs set SelectedLevel int 0\nload GreenRoad");
    EXPECT_FALSE(game.flag("*GhostCar:GhostCar.playing"));
    EXPECT_THAT(game.logLines(), Contains(HasSubstr("GhostCar: no ghost for this level")));
}

}  // namespace
}  // namespace hillrace::testing
