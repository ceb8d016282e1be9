// The game on a desktop, played by the real binary: the race pauses when its window loses focus (and
// a headless run never does) but shows no advert for it, the window comes back where it was left, and
// rebound keys stay rebound; without a display a windowed run says so.
// The window is one of SDL's dummy video driver, which needs no display.

#include <gmock/gmock.h>

#include "platform/engine/value.h"
#include "tests/app/game_process.h"

namespace hr::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Appended to a case's own first lines. It prints two lines, the pause panel's state and the time
// scale; the two frames let the game react to the lost focus before they are read.
constexpr const char* kFocusLostInARace =
    "load GreenRoad\n"
    "wait 1.2\n"
    "window focus lost\n"
    "frames 2\n"
    "get /Canvas/PausePanel.active\n"
    "timescale\n";

struct FocusCase {
    const char* name;
    Display display;
    const char* before;
    bool paused;
};

// The cases of this suite have no name generator and are numbered, so this printed name is what
// tells them apart in a report.
void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}

class FocusLoss : public ::testing::TestWithParam<FocusCase> {};

// The panel and the time scale are checked together: a paused race shows the panel and stands at
// 0, a running one hides it and stays at 1.
TEST_P(FocusLoss, PausesARaceInAWindowAsThePauseButtonDoes) {
    TemporaryFolder data;
    GameRun run = runBinary(HILLRACE_BINARY, std::string(GetParam().before) + kFocusLostInARace, data.path(),
                            "", 0, GetParam().display);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string paused = GetParam().paused ? "true" : "false";
    EXPECT_THAT(run.lines(), ElementsAre(R"({"get":"/Canvas/PausePanel.active","value":)" + paused + "}",
                                         GetParam().paused ? R"({"timescale":0})" : R"({"timescale":1})"));
}

// SwitchedOff stores the setting in the same run, before the race loads. Headless leaves the
// setting alone and still must not pause, so there the kind of display decides.
INSTANTIATE_TEST_SUITE_P(Cases, FocusLoss,
                         ::testing::Values(FocusCase{"InAWindow", Display::DummyWindow, "", true},
                                           FocusCase{"SwitchedOff", Display::DummyWindow,
                                                     "prefs set PauseOnFocusLoss int 0\n", false},
                                           FocusCase{"Headless", Display::Headless, "", false}));

// Only a pause the player asks for brings the pause's interstitial: one made by switching to another
// window would greet the player with an advert on coming back.
struct PauseAdvertCase {
    const char* name;
    const char* pause;
    bool advert;
};

void PrintTo(const PauseAdvertCase& c, std::ostream* out) {
    *out << c.name;
}

class PauseAdvert : public ::testing::TestWithParam<PauseAdvertCase> {};

// The interstitial is loaded and ready in both cases, so its absence after a lost focus comes from
// the kind of pause and not from a lack of adverts. The panel must be open both times.
TEST_P(PauseAdvert, ComesOnlyWithAPauseThePlayerAskedFor) {
    TemporaryFolder data;
    GameRun run = runBinary(HILLRACE_BINARY,
                            std::string("frames 1\nads init ok\nframes 2\nads load interstitial1 ok\n"
                                        "prefs set SelectedLevel int 0\nload GreenRoad\nwait 1.2\n") +
                                GetParam().pause + "wait 0.5\nget /Canvas/PausePanel.active\nads state\n",
                            data.path(), "--ads scripted", 0, Display::DummyWindow);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = run.lines();
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], R"({"get":"/Canvas/PausePanel.active","value":true})");
    EXPECT_EQ(Value::parse(lines[1])["ads"]["interstitial1"]["visible"], GetParam().advert);
}

// Each pause text ends with a line break because more script lines are joined on after it.
INSTANTIATE_TEST_SUITE_P(
    Pauses, PauseAdvert,
    ::testing::Values(PauseAdvertCase{"FocusLost", "window focus lost\nframes 2\n", false},
                      PauseAdvertCase{"PauseButton", "press /Canvas/PauseButton\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives the first window answer of a run. ADD_FAILURE is used because a fatal FAIL cannot stand in
// a function that returns a value; the test goes on with an empty object.
Value windowOf(const GameRun& run) {
    for (const std::string& line : run.lines()) {
        Value parsed = Value::parse(line);
        if (parsed.contains("window")) return parsed["window"];
    }
    ADD_FAILURE() << "no window line in\n" << run.out << run.err;
    return Value::object();
}

// The second run only asks for its window, so the place and size must come from the shared folder.
// The second pair of runs does the same for full screen, where the stored width stays the windowed
// 900.
TEST(WindowMemory, TheNextRunOpensWhereAndAsLargeAsTheWindowWasLeft) {
    TemporaryFolder data;
    GameRun first = runInWindow("window place 140 90 800 450\nframes 2\n", data.path());
    ASSERT_EQ(first.status, 0) << first.err;
    GameRun second = runInWindow("window\n", data.path());
    ASSERT_EQ(second.status, 0) << second.err;
    Value window = windowOf(second);
    EXPECT_EQ(window["x"], 140);
    EXPECT_EQ(window["y"], 90);
    EXPECT_EQ(window["width"], 800);
    EXPECT_EQ(window["height"], 450);
    EXPECT_EQ(window["fullscreen"], false);

    GameRun full = runInWindow("window place 60 40 900 500 fullscreen\nframes 2\n", data.path());
    ASSERT_EQ(full.status, 0) << full.err;
    window = windowOf(runInWindow("window\n", data.path()));
    EXPECT_EQ(window["fullscreen"], true);
    EXPECT_EQ(window["width"], 900) << "the windowed size is kept for leaving full screen";
}

// The place is stored by a run without a window, under the keys the window memory reads.
TEST(WindowMemory, APlaceOffEveryDisplayOpensCentred) {
    TemporaryFolder data;
    GameRun stored = runGame(
        "prefs set WindowX int 20000\nprefs set WindowY int 20000\n"
        "prefs set WindowWidth int 800\nprefs set WindowHeight int 450\n",
        data.path());
    ASSERT_EQ(stored.status, 0) << stored.err;
    GameRun run = runInWindow("window\n", data.path());
    ASSERT_EQ(run.status, 0) << run.err;
    Value window = windowOf(run);
    // The centred place depends on the display's size, so a range is checked and not a number. The
    // stored size is still used; the place alone is given up.
    EXPECT_LT(window["x"].get<int>(), 20000);
    EXPECT_GE(window["x"].get<int>(), 0);
    EXPECT_EQ(window["width"], 800);
    EXPECT_THAT(run.err, HasSubstr("is off every display; it opens centred"));
}

TEST(WindowMemory, AWindowLeftWhereItOpenedStoresNoPlace) {
    TemporaryFolder data;
    GameRun run = runInWindow("frames 3\nwindow\nprefs get WindowX\n", data.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // Proves that a window was open; without one, the missing WindowX would show nothing.
    EXPECT_EQ(windowOf(run)["open"], true);
    EXPECT_THAT(run.lines(), Contains(R"({"prefs":"WindowX","type":"absent","value":null})"));
}

// Status 1 and empty standard output let a calling script tell this from a normal run.
TEST(NoDisplay, AWindowedRunSaysSoInOneLineNamingHeadless) {
    TemporaryFolder data;
    GameRun run = runBinary(HILLRACE_BINARY, "frames 1\n", data.path(), "", 0, Display::NoDisplay);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("hillrace: cannot open a window"));
    EXPECT_THAT(run.err, HasSubstr("run with --headless"));
    EXPECT_EQ(run.out, "");
}

// Each press opens the panel that holds the next button, and after HornKey the next key pressed
// becomes the binding. The second run rebinds nothing, so K can only come from the data folder.
TEST(KeyBindings, AReboundKeyIsStillBoundInTheNextRun) {
    TemporaryFolder data;
    GameRun first = runGame(
        "load Main_Page\nframes 2\nuntil *Camera.name == \"MainCamera\" within 2\n"
        "press /Canvas/SettingsButton\npress /Canvas/Settings/Box/ControlsButton\n"
        "press /Canvas/Controls/Box/HornKey\nkey K\nframes 1\n",
        data.path());
    ASSERT_EQ(first.status, 0) << first.err;
    GameRun second = runGame("controls\n", data.path());
    ASSERT_EQ(second.status, 0) << second.err;
    Value horn = Value::parse(second.lines().at(0))["controls"]["Horn"];
    // The array holds K alone, so the new key replaces the old one; the gamepad button is
    // untouched.
    EXPECT_EQ(horn["keys"], Value::array({"K"}));
    EXPECT_EQ(horn["gamepad"], "Y");
}

}  // namespace
}  // namespace hr::testing
