// The console as the outside world uses it: scripts on standard input or in a file, their output
// lines and their exit status.

#include <unistd.h>

#include <map>

#include <gmock/gmock.h>

#include "platform/engine/value.h"
#include "tests/app/game_process.h"

namespace hr::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two processes share one data folder, so the second can know the 250 only through what the first
// left on disk. A prefs set that works prints nothing, which is why the first run lists just its
// two gets. A key that is not stored answers with type "absent" and null, and the run still ends
// with status 0.
TEST(ConsoleScript, SavedValuesPersistBetweenRuns) {
    TemporaryFolder data;
    GameRun first = runGame("prefs set Coins int 250\nprefs get Coins\nprefs get Missing\n", data.path());
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_THAT(first.lines(), ElementsAre(R"({"prefs":"Coins","type":"int","value":250})",
                                           R"({"prefs":"Missing","type":"absent","value":null})"));
    // This script sets nothing itself, so the value has to come from the folder.
    GameRun second = runGame("prefs get Coins\n", data.path());
    EXPECT_THAT(second.lines(), ElementsAre(R"({"prefs":"Coins","type":"int","value":250})"));
}

// The set and clear lines print nothing, so the two dumps are the whole output. A dump gives bare
// values without their type names: the string True shows up in quotes, which tells it from a
// boolean, and 0.74 stays a number. The quotes in the script keep "two words" one value.
TEST(ConsoleScript, PrefsCommandsCoverEveryType) {
    TemporaryFolder data;
    GameRun run = runGame(
        "prefs set EngineVolume float 0.74\n"
        "prefs set FirstRun string True\n"
        "prefs set Name string \"two words\"\n"
        "prefs dump\n"
        "prefs clear\n"
        "prefs dump\n",
        data.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.lines(),
                ElementsAre(R"({"prefs":{"EngineVolume":0.74,"FirstRun":"True","Name":"two words"}})",
                            R"({"prefs":{}})"));
}

// One script and the way it must end. In the table below, status 2 goes with scripts the console
// cannot carry out (an unknown command, target or member, a bad value), and status 1 with scripts
// whose expect or until was understood but did not hold.
struct StatusCase {
    const char* name;
    const char* script;
    int status;
    const char* message;  // part of standard error
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as raw bytes, pointers included, which say nothing about the failing case.
void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleStatus : public ::testing::TestWithParam<StatusCase> {};

// The folder is new for each case, so a value saved by one script cannot change the outcome of
// another. The message is compared as a substring, which leaves the text around it free to change.
TEST_P(ConsoleStatus, EndsWithTheDocumentedStatusAndNamesTheLine) {
    TemporaryFolder data;
    GameRun run = runTestbed(GetParam().script, data.path());
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ConsoleStatus,
    ::testing::Values(
        StatusCase{"UnknownCommand", "# a comment\n\nscene\njump high\nscene\n", 2,
                   "script line 4: unknown command 'jump'"},
        StatusCase{"FailedExpect",
                   "load Example\nexpect /Clock.childCount == 3\nexpect /Clock.name == \"Clock\"\n", 1,
                   "script line 2: expect /Clock.childCount == 3 failed: the value is 1"},
        StatusCase{"UnknownTarget", "load Example\nget /Nobody.x\n", 2,
                   "script line 2: unknown target /Nobody"},
        StatusCase{"UnknownMember", "load Example\nget /Clock:Ticker.speed\n", 2, "unknown member 'speed'"},
        StatusCase{"SceneNotInTable", "load Elsewhere\n", 2,
                   "script line 1: scene 'Elsewhere' is not in the scene table"},
        StatusCase{"BadValue", "load Example\nset /Clock:Ticker.ticks \"many\"\n", 2, "expected an integer"},
        StatusCase{"BadPrefsValue", "prefs set Coins int 2.5\n", 2, "not a 32-bit integer"},
        StatusCase{"UntilTimesOut", "load Example\nuntil /Clock:Ticker.ticks >= 100 within 1\n", 1,
                   "script line 2: until /Clock:Ticker.ticks >= 100 did not hold within 1 s (last value "},
        // An object may come later, so until waits for it; a misspelt member, type or target never will.
        StatusCase{"UntilWaitsForAnObjectToCome", "load Example\nuntil /Later.x == 1 within 1\n", 1,
                   "within 1 s (unknown target /Later)"},
        StatusCase{"UntilRefusesAMemberNoTypeHas", "load Example\nuntil /Clock:Ticker.tiks >= 1\n", 2,
                   "script line 2: unknown member 'tiks'"},
        StatusCase{"UntilRefusesAnUnknownType", "load Example\nuntil /Later:Tickr.ticks >= 1\n", 2,
                   "script line 2: unknown component type Tickr"},
        StatusCase{"UntilRefusesATargetOfNoForm", "load Example\nuntil Clock.x == 1\n", 2,
                   "script line 2: bad target 'Clock'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene line after the failed expect still prints, while the failure is remembered for the
// exit status at the end. A script can so report several failed checks in one run.
TEST(ConsoleScript, ExpectFailuresDoNotStopTheScript) {
    TemporaryFolder data;
    GameRun run = runTestbed("load Example\nexpect /Clock.x == 1\nscene\n", data.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.lines(), ElementsAre(R"({"scene":"Example"})"));
}

// Eleven commands give eight lines, because load, wait and an until that holds print nothing. The
// last until is how the script notices the scene change: the first scene's clock has an interval
// of 0.5, so a value of 1 means another clock has taken its place, and scene then answers
// Example2.
TEST(ConsoleScript, TheExampleSceneRunsItsRoutineDelayedCallAndSceneChange) {
    TemporaryFolder data;
    GameRun run = runTestbed(
        "load Example\n"
        "wait 2\n"
        "get /Clock:Ticker.ticks\n"
        "get /Clock:Ticker.pings\n"
        "get /Copy:Ticker.ticks\n"
        "get /Clock/Hand.rotation\n"
        "get /Copy/Light.y\n"
        "count *Ticker\n"
        "timescale\n"
        "until /Clock:Ticker.tickInterval == 1 within 4\n"
        "scene\n",
        data.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // Ticks every 0.5 s (4 in 2 s); the ping was delayed 2 s; the copy of the template ticks every 0.25 s.
    EXPECT_THAT(
        run.lines(),
        ElementsAre(R"({"get":"/Clock:Ticker.ticks","value":4})",
                    R"({"get":"/Clock:Ticker.pings","value":1})", R"({"get":"/Copy:Ticker.ticks","value":8})",
                    R"({"get":"/Clock/Hand.rotation","value":90})", R"({"get":"/Copy/Light.y","value":4.5})",
                    R"({"count":"*Ticker","value":2})", R"({"timescale":1})", R"({"scene":"Example2"})"));
}

// With the interval set to 0.25 and the routine restarted, the second waited gives 1 / 0.25 = 4
// ticks; the scene's own 0.5 would give 2. Switching Clock off reaches its child Hand through
// activeInHierarchy, and moving Copy takes its child Light along. Load is called on the Clock just
// switched off and works all the same; the scene is asked for one frame later.
TEST(ConsoleScript, CallSetAndPausedTime) {
    TemporaryFolder data;
    GameRun run = runTestbed(
        "load Example\n"
        "call /Clock:Ticker.Ping\n"
        "set /Clock:Ticker.tickInterval 0.25\n"
        "call /Clock:Ticker.Restart\n"
        "wait 1\n"
        "expect /Clock:Ticker.ticks == 4\n"
        "expect /Clock:Ticker.pings >= 1\n"
        "set /Clock.active false\n"
        "expect /Clock.activeInHierarchy == false\n"
        "expect /Clock/Hand.activeInHierarchy == false\n"
        "set /Copy.x 10.5\n"
        "expect /Copy.x == 10.5\n"
        "expect /Copy/Light.x == 10.5\n"
        "call /Clock:SceneTimer.Load\n"
        "frames 1\n"
        "scene\n",
        data.path());
    // Expects that hold print nothing, and a single one that fails turns the status into 1, so
    // this line checks all of them at once. Standard error then names the script line that failed.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.lines(), ElementsAre(R"({"scene":"Example2"})"));
}

// Two runs are compared with each other and not with fixed text, so the frame and physics step
// counts may change with the engine without breaking this test. What must not happen is that they
// differ between runs with equal script and seed.
TEST(ConsoleScript, SameScriptAndSeedGiveTheSameOutput) {
    const char* script =
        "load Example\nwait 1\nget /Clock:Ticker.frames\nget /Clock:Ticker.physicsSteps\nlog\n";
    TemporaryFolder data;
    GameRun a = runTestbed(script, data.path(), "--seed 7");
    GameRun b = runTestbed(script, data.path(), "--seed 7");
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

// The example and sandbox scenes are the tests' own: the shipped game knows only its own scenes, and
// the test assets, named on the command line or in the environment, add theirs.
TEST(ConsoleScript, TheShippedSceneTableHoldsOnlyTheGameAndTheTestAssetsAddTheirs) {
    // The same load of Sandbox is tried without and with the test assets. Both end with status 2,
    // so the message is what tells the cases apart: first the scene is not in the table, later it
    // is found but needs a component the game lacks.
    TemporaryFolder data;
    GameRun shipped = runGame("load Sandbox\n", data.path());
    EXPECT_EQ(shipped.status, 2);
    EXPECT_THAT(shipped.err, HasSubstr("scene 'Sandbox' is not in the scene table"));
    const std::string testAssets = testAssetsOption();
    // One run loads a scene of the test assets and then GreenRoad, which the game has without
    // them, so the assets add to the scene table and do not replace it.
    GameRun named = runGame("load TrackScenery\nscene\nload GreenRoad\nscene\n", data.path(), testAssets);
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_THAT(named.lines(), ElementsAre(R"({"scene":"TrackScenery"})", R"({"scene":"GreenRoad"})"));
    // The game process inherits the environment of this test process. The variable is removed
    // right after the run, since it would otherwise stay set for whatever runs later in this
    // process and make the test scenes known there too.
    setenv("HILLRACE_TEST_ASSETS", HILLRACE_TEST_ASSETS_DIR, 1);
    GameRun fromEnvironment = runGame("load TrackEmpty\nscene\n", data.path());
    unsetenv("HILLRACE_TEST_ASSETS");
    EXPECT_EQ(fromEnvironment.status, 0) << fromEnvironment.err;
    EXPECT_THAT(fromEnvironment.lines(), ElementsAre(R"({"scene":"TrackEmpty"})"));
    // The engine's example and the sandbox count on test-only components the game does not have.
    GameRun example = runGame("load Example\n", data.path(), testAssets);
    // The table check is passed now, so the error has to name the missing component type.
    EXPECT_EQ(example.status, 2);
    EXPECT_THAT(example.err, HasSubstr("Ticker"));
    GameRun sandbox = runGame("load Sandbox\n", data.path(), testAssets);
    EXPECT_EQ(sandbox.status, 2);
    EXPECT_THAT(sandbox.err, HasSubstr("CameraFollow"));
}

// The options are given straight to the binary through the shell, with no script. Single quotes
// keep a path with spaces one word.
TEST(ConsoleScript, HelpListsTheOptionsAndUnknownOptionsExitWithTwo) {
    TemporaryFolder work;
    std::string base = std::string("'") + HILLRACE_BINARY + "' ";
    std::string helpFile = (work.path() / "help.txt").string();
    int help = std::system((base + "--help > '" + helpFile + "'").c_str());
    // On Linux std::system returns a wait status and not the exit code: an exit with 2 comes back
    // as 512. WEXITSTATUS takes the code out of it.
    EXPECT_EQ(WEXITSTATUS(help), 0);
    std::string text = readWhole(helpFile);
    for (const char* option : {"--headless", "--script", "--scene", "--data-dir", "--seed", "--fullscreen",
                               "--test-assets", "--version"}) {
        EXPECT_THAT(text, HasSubstr(option));
    }
    // Both output streams are dropped, as the status is all that is checked here.
    int bad = std::system((base + "--no-such-option > /dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(bad), 2);
}

// The quoted empty string reaches the game as a real, empty argument, as an unset shell variable
// in quotes would. The script comes from /dev/null, so a game that accepted the name would meet
// the end of its script at once and not wait for input.
TEST(ConsoleScript, AnEmptyDataFolderIsRefusedRatherThanTheDefaultOneUsed) {
    TemporaryFolder work;
    std::string command = std::string("'") + HILLRACE_BINARY +
                          "' --headless --data-dir '' --script - < /dev/null 2> '" +
                          (work.path() / "err.txt").string() + "'";
    int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_THAT(readWhole(work.path() / "err.txt"), ::testing::HasSubstr("--data-dir needs a folder name"));
}

// The value is stored while the folder is still writable, then the folder and its files are made
// read-only and the game is run on them. The order matters: the later checks compare against the
// 777 stored here.
TEST(ConsoleScript, AReadOnlyDataFolderPlaysWithTheSavedProgressAndSaysItWillNotBeSaved) {
    TemporaryFolder data;
    ASSERT_EQ(runGame("prefs set Coins int 777\n", data.path()).status, 0);
    namespace fs = std::filesystem;
    // Root writes anywhere, so the game runs as nobody there.
    const bool root = geteuid() == 0;
    // Under root the game runs as another user, who is neither owner nor group of the folder, so
    // others need the right to read and enter it.
    fs::permissions(data.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    // The files become read-only for everyone, the owner included, so a plain user running the
    // tests cannot write them either.
    for (const auto& entry : fs::directory_iterator(data.path()))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Taking write from the folder as well stops the game from creating a file or renaming one
    // over the old one, which read-only files alone would allow. The mode goes from 0755 to 0555.
    fs::permissions(data.path(), fs::perms::owner_write, fs::perm_options::remove);
    TemporaryFolder work;
    // The other user must be able to enter this folder to read the script.
    fs::permissions(work.path(), fs::perms::all);
    work.write("script.txt", "prefs get Coins\nprefs set Coins int 5\nprefs get Coins\n");
    // The shell opens the two output files before setpriv changes the user, so they are written
    // with the rights of the test. Clearing the groups keeps rights of root's extra groups from
    // slipping through.
    std::string command = std::string(root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") +
                          "'" + HILLRACE_BINARY + "' --headless --data-dir '" + data.path().string() +
                          "' --script '" + (work.path() / "script.txt").string() + "' > '" +
                          (work.path() / "out.txt").string() + "' 2> '" + (work.path() / "err.txt").string() +
                          "'";
    int raw = std::system(command.c_str());
    // Write permission comes back before any check, because files cannot be removed from a folder
    // without it.
    fs::permissions(data.path(), fs::perms::owner_all, fs::perm_options::add);
    // A game killed by a signal has no exit code, and WEXITSTATUS could then read 0 and look like
    // success; the -1 rules that out.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << readWhole(work.path() / "err.txt");
    // Just the first answer is fixed, the stored 777. What follows it on standard output is left
    // open.
    EXPECT_THAT(readWhole(work.path() / "out.txt"),
                ::testing::StartsWith("{\"prefs\":\"Coins\",\"type\":\"int\",\"value\":777}\n"));
    std::string err = readWhole(work.path() / "err.txt");
    EXPECT_THAT(err, ::testing::HasSubstr("can be read but not written: the game plays with it, but progress "
                                          "will not be saved"));
    EXPECT_EQ(err.find("saved progress is off"), std::string::npos);
    // A fresh run still reads 777, so the 5 set in the read-only run did not reach the disk.
    EXPECT_EQ(runGame("prefs get Coins\n", data.path()).out,
              "{\"prefs\":\"Coins\",\"type\":\"int\",\"value\":777}\n");
}

// A run without adverts shows none and collects no analytics anywhere a player goes: the main page's
// banner, the home screen's interstitial and the pause panel's rectangle. The same run with the local
// ad network shows each, so the script does reach them.
struct AdsChoice {
    const char* name;
    const char* options;
    // Whether adverts are expected in this run; the tests below turn it into what each offer or
    // advert must look like.
    bool adverts;
    // Script lines before anything else.
    const char* before = "";
};

void PrintTo(const AdsChoice& c, std::ostream* out) {
    *out << c.name;
}

class AdsChoices : public ::testing::TestWithParam<AdsChoice> {};

// The script asks for the advert state at three places, in the order main page, home screen, pause
// panel, so the index in the messages below tells where a check failed.
TEST_P(AdsChoices, ARunWithoutAdvertsShowsNoneAndWritesNoAnalytics) {
    const AdsChoice& c = GetParam();
    TemporaryFolder data;
    // The privacy panel accepted before, so adverts and analytics would start at once.
    GameRun run = runGame(
        "prefs set pp int 1\nprefs set FirstRun string True\nprefs set Loaded int 3\n"
        "load Boot\nuntil *Main_Page.name == \"Main_Page\" within 8\nwait 1\nads state\n"
        "load New_Menu\nwait 6\nads state\n"
        "prefs set SelectedLevel int 0\nload GreenRoad\nwait 2\nkey Escape\nframes 2\nads state\n",
        data.path(), c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = run.lines();
    std::vector<Value> states;
    for (const std::string& line : lines)
        if (line.rfind("{\"ads\"", 0) == 0) states.push_back(Value::parse(line));
    // Without this count a run that printed no state would skip the loop and pass.
    ASSERT_EQ(states.size(), 3u) << run.out;
    for (size_t place = 0; place < states.size(); ++place) {
        // With adverts, one visible format at a place is enough. Without them, no format may be
        // visible, exist or have a load waiting, which also catches an advert fetched but not yet
        // shown.
        bool anyShown = false;
        for (const auto& [format, state] : states[place]["ads"].items()) {
            anyShown = anyShown || state["visible"].get<bool>();
            if (!c.adverts) {
                EXPECT_FALSE(state["exists"].get<bool>()) << format << " at place " << place;
                EXPECT_EQ(state["pendingLoads"].get<int>(), 0) << format << " at place " << place;
            }
        }
        EXPECT_EQ(anyShown, c.adverts) << "at place " << place;
        if (!c.adverts) {
            EXPECT_TRUE(states[place]["events"].empty()) << states[place]["events"].dump();
        }
    }
    const auto analytics = data.path() / "analytics.jsonl";
    // The file must exist exactly when adverts are on, so its mere presence in a run without them
    // is a failure, whatever it holds.
    EXPECT_EQ(std::filesystem::exists(analytics), c.adverts);
    if (c.adverts) {
        EXPECT_THAT(readWhole(analytics), HasSubstr("First_Open"));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, AdsChoices,
                         ::testing::Values(AdsChoice{"LocalNetwork", "--ads local", true},
                                           AdsChoice{"AdsOff", "--ads off", false},
                                           AdsChoice{"NoAds", "--no-ads", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run without adverts offers no rewarded video it could never play: the free-coins buttons of the
// main page and the map screen's short-coins panel and the level-complete double coins are gone, and
// the panel neither speaks of a video nor leaves its Close button off to one side; the video lock over
// level 8 goes, so a player who has driven through level 7 can race it; the reward car's buy button is
// greyed out, while a car bought with coins keeps its button. An ads service that failed to start loads
// no rewarded video for the rest of the run, so it is a run without them. With adverts every offer is
// there as before.
class RewardedOffers : public ::testing::TestWithParam<AdsChoice> {};

// The lines in before come first, so an advert service can fail before any scene loads. The race
// is finished without driving: a target distance of -10 is already passed, and until waits for the
// level-complete panel.
TEST_P(RewardedOffers, AreShownOnlyWhenAdvertsCanBeWatched) {
    const AdsChoice& c = GetParam();
    TemporaryFolder data;
    GameRun run = runGame(std::string(c.before) +
                              "prefs set pp int 1\nprefs set FirstRun string True\nprefs set Loaded int 3\n"
                              "prefs set currentTrack int 1\nprefs set SelectedLevel int 0\nprefs set "
                              "Map1UnlockedLevels int 7\n"
                              "load Main_Page\nframes 2\nget /Canvas/FreeCoins.activeInHierarchy\n"
                              "load Map_Setting\nframes 2\nset /Canvas/NotEnough.active true\nframes 1\n"
                              "get /Canvas/NotEnough/Box/Video.activeInHierarchy\nget "
                              "/Canvas/NotEnough/Box/Close.activeInHierarchy\n"
                              "get /Canvas/NotEnough/Box/Message:Text.text\n"
                              "get /Canvas/NotEnough/Box/Close:RectTransform.anchoredPosition.x\n"
                              "load Selected_Level\nframes 2\ncount *DestroyableRewardedAdCaller_Qx\nget "
                              "/Canvas/Level8:Button.interactable\n"
                              "load Vehicle_Setting\nframes 2\nget "
                              "/Canvas/Scroll/Content/Car3/CarLock3/Buy:Button.interactable\n"
                              "get /Canvas/Scroll/Content/Car2/CarLock2/Buy:Button.interactable\n"
                              "load GreenRoad\nframes 2\nset *GameManager:GameManager.targetDistance -10\n"
                              "until /Canvas/LevelComplete.active == true within 8\n"
                              "get /Canvas/LevelComplete/DoubleCoins.activeInHierarchy\n",
                          data.path(), c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, Value> offers;
    // The -1 matches neither expected count, so a missing count line fails the check.
    int videoLocks = -1;
    for (const std::string& line : run.lines()) {
        if (line.rfind("{\"count\"", 0) == 0) videoLocks = Value::parse(line)["value"].get<int>();
        if (line.rfind("{\"get\"", 0) != 0) continue;
        Value answer = Value::parse(line);
        offers[answer["get"].get<std::string>()] = answer["value"];
    }
    EXPECT_EQ(videoLocks, c.adverts ? 1 : 0) << "the video lock over level 8, which its button lies under";
    // Entries that are plainly true must hold with and without adverts. The Close button stands at
    // 210 beside the Video button and at 0 when it is alone.
    const std::pair<const char*, Value> expected[] = {
        {"/Canvas/FreeCoins.activeInHierarchy", c.adverts},
        {"/Canvas/NotEnough/Box/Video.activeInHierarchy", c.adverts},
        {"/Canvas/NotEnough/Box/Close.activeInHierarchy", true},
        {"/Canvas/NotEnough/Box/Message:Text.text",
         c.adverts ? "Win races for more coins, or watch a video for free coins."
                   : "Win races for more coins."},
        {"/Canvas/NotEnough/Box/Close:RectTransform.anchoredPosition.x", c.adverts ? 210 : 0},
        {"/Canvas/Level8:Button.interactable", true},
        {"/Canvas/Scroll/Content/Car3/CarLock3/Buy:Button.interactable", c.adverts},
        {"/Canvas/Scroll/Content/Car2/CarLock2/Buy:Button.interactable", true},
        {"/Canvas/LevelComplete/DoubleCoins.activeInHierarchy", c.adverts},
    };
    for (const auto& [member, shown] : expected) {
        // Indexing the map with a missing key would insert an empty value and report a puzzling
        // mismatch; this stops first and names the member that was not read.
        ASSERT_TRUE(offers.count(member)) << member << " not read\n" << run.out;
        EXPECT_EQ(offers[member], shown) << member;
    }
}

// The first and last cases use the same option. They differ in the lines run first, where the
// service start ends with none, and so expect opposite results.
INSTANTIATE_TEST_SUITE_P(Options, RewardedOffers,
                         ::testing::Values(AdsChoice{"ScriptedNetwork", "--ads scripted", true},
                                           AdsChoice{"AdsOff", "--ads off", false},
                                           AdsChoice{"NoAds", "--no-ads", false},
                                           AdsChoice{"ServiceFailedToStart", "--ads scripted", false,
                                                     "frames 1\nads init none\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hr::testing
