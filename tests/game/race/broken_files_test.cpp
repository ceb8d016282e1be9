// A broken level or car file never half-builds a race: the race scene is refused when it is loaded,
// with the broken file, its line and its field, and a player who chose the race from the menus is back
// on the screen they chose it from. Each case plays over a copy of the game's assets with one file
// broken as a damaged install or a slip of the hand would break it.

#include <gmock/gmock.h>

#include <functional>
#include <regex>

#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::HasSubstr;

// One row of the suite. BrokenAssets uses file and breakIt to damage a copy of the assets, and the
// test body then looks for named and message in the session's errors. name becomes part of the
// test's name, so it must be unique and hold only letters and digits.
struct BrokenFileCase {
    const char* name;
    const char* file;  // under the assets
    // Gets the whole text of the file and returns the whole text to write back, so a case may cut
    // as well as replace: TruncatedLevel keeps what stands before the last newline in the first
    // half.
    std::function<std::string(const std::string&)> breakIt;
    // A regular expression, so line numbers can be matched as [0-9]+ and survive edits to the
    // assets; message below is compared as plain text.
    const char* named;  // the message names this file, line and field
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const BrokenFileCase& c, std::ostream* out) {
    *out << c.name;
}

// A file that cannot be opened gives an empty string, not an error; replaced() then finds nothing
// to change and fails the case.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's assets with one file broken.
class BrokenAssets {
  public:
    explicit BrokenAssets(const BrokenFileCase& broken) {
        // The contents of the assets folder land directly under the temporary folder, so the paths
        // in the cases hold for the copy and the real assets are never written to.
        std::filesystem::copy(HILLRACE_ASSETS_DIR, folder.path(), std::filesystem::copy_options::recursive);
        std::filesystem::path file = folder.path() / broken.file;
        // The text must be read in full before the next line opens the same file, because opening
        // it with trunc empties it.
        std::string text = broken.breakIt(readText(file));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a game session reads the file.
        std::ofstream(file, std::ios::trunc) << text;
    }
    // The session reads from this folder, so the tests declare the BrokenAssets first: locals are
    // destroyed in reverse order and the session goes before its assets.
    hr::testing::TemporaryFolder folder;
};

// Breaks only the first match, which leaves later objects with the same text as they were. The
// pattern is a regular expression, so brackets meant literally need a backslash.
std::string replaced(const std::string& text, const std::string& pattern, const std::string& with) {
    std::string out =
        std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
    // Guards against an asset being reworded: the pattern would match nothing, the file would stay
    // whole, and the missing refusal would be hard to explain. The check does not stop the test;
    // the unchanged text is still returned.
    EXPECT_NE(out, text) << "the case no longer finds " << pattern;
    return out;
}

class BrokenFile : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(BrokenFile, RefusesTheRaceWithItsFileLineAndField) {
    BrokenAssets assets(GetParam());
    GameSession game(assets.folder);
    // Main_Page is loaded first so that there is a scene to fall back on; the last check needs it
    // still active after the refusal.
    game.run("prefs set SelectedLevel int 0\nprefs set SelectedCar int 0\nload Main_Page");
    EXPECT_EQ(game.runScript("load GreenRoad\n"), 2);
    EXPECT_THAT(game.errors(), HasSubstr("script line 1: scene 'GreenRoad' did not load: "));
    EXPECT_THAT(game.errors(), ::testing::ContainsRegex(GetParam().named));
    EXPECT_THAT(game.errors(), HasSubstr(GetParam().message));
    EXPECT_EQ(game.sceneName(), "Main_Page");
}

// Named so that CI replays them with the other reproducers in a release build too.
INSTANTIATE_TEST_SUITE_P(
    Reproducers, BrokenFile,
    ::testing::Values(
        BrokenFileCase{
            "TruncatedLevel", "levels/GreenRoad_Level1.json",
            [](const std::string& text) { return text.substr(0, text.rfind('\n', text.size() / 2)); },
            "Green_Road on /[A-Za-z_/]+: the level object GreenRoad_Level1 is broken: "
            "[^ ]*GreenRoad_Level1.json:[0-9]+: ",
            "unexpected end of the data"},
        BrokenFileCase{"GroundOfOnePoint", "levels/GreenRoad_Level1.json",
                       [](const std::string& text) {
                           // Closes the list after its first point and hands the remaining points
                           // to a field called unused. The brackets still balance, so the file
                           // parses and it is the chain's own check that refuses it.
                           return replaced(text, R"("points": \[\s*\[-70.0, 0.0\], \[-68.0, 0.0\],)",
                                           R"("points": [[-70.0, 0.0]], "unused": [)");
                       },
                       "GreenRoad_Level1.json:[0-9]+: field 'points'", "a chain needs at least two points"},
        BrokenFileCase{"RenamedWheel", "templates/cars/Car_Base.json",
                       [](const std::string& text) {
                           // The file stays valid JSON; what breaks is a reference elsewhere that
                           // still asks for RearWheel. The expected text accepts any car of the
                           // list, since the renamed wheel sits in the base template.
                           return replaced(text, R"("name": "RearWheel")", R"("name": "RearTyre")");
                       },
                       "field 'cars': element [0-9]: template Car_[A-Za-z]+ is broken: "
                       ".*Car_Base.json:[0-9]+: field '",
                       "no object at RearWheel"},
        BrokenFileCase{"NegativeWheelRadius", "templates/cars/Car_Truck.json",
                       [](const std::string& text) {
                           // Puts a minus before whatever number stands there, so the case does
                           // not depend on the truck's actual radius. The value is set in
                           // Car_Truck but refused in Car_Base, so the message must name both
                           // files.
                           return replaced(text, R"("wheelRadius": )", R"("wheelRadius": -)");
                       },
                       "template Car_Truck is broken: .*Car_Truck.json:[0-9]+: field 'template': "
                       ".*Car_Base.json:[0-9]+: field 'radius'",
                       "the radius must be positive"},
        // Numbers beyond their field's type had wrapped (a distance of -2147483648) or become infinite.
        BrokenFileCase{"LevelDistanceBeyondInt", "levels/GreenRoad_LevelDistances.json",
                       [](const std::string& text) {
                           // 1e10 is a whole number but far above 2147483647, the largest 32-bit
                           // int, so it must be refused by range and not by form.
                           return replaced(text, R"("LevelDistance": \[300,)", R"("LevelDistance": [1e10,)");
                       },
                       "GreenRoad_LevelDistances.json:[0-9]+: field 'LevelDistance'",
                       "element 0: integer out of range: 10000000000"},
        BrokenFileCase{"StartPositionBeyondFloat", "templates/race/Race_StartGrid.json",
                       [](const std::string& text) {
                           // 1e300 fits a double but not a float, whose largest value is about
                           // 3.4e38, so reading the number succeeds and only the narrowing can
                           // catch it.
                           return replaced(text, R"("position": \[0, 1.8\])", R"("position": [1e300, 1.8])");
                       },
                       "Race_StartGrid.json:[0-9]+: field 'position'", "number beyond the range of a float"}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared by the two tests below, which check the way back to the menu. They use only its file and
// breakIt, through BrokenAssets, so the expected texts are left blank.
const BrokenFileCase kRenamedFrontWheel{"RenamedFrontWheel", "templates/cars/Car_Base.json",
                                        [](const std::string& text) {
                                            return replaced(text, R"("name": "FrontWheel")",
                                                            R"("name": "FrontTyre")");
                                        },
                                        "", ""};

TEST(BrokenCar, ChosenFromTheVehicleScreenLeavesThePlayerOnIt) {
    BrokenAssets assets(kRenamedFrontWheel);
    GameSession game(assets.folder);
    game.run("prefs set SelectedLevel int 0\nprefs set currentTrack int 1\nload Vehicle_Setting\nframes 2");
    game.run("press /Canvas/Scroll/Content/Car0/Drive");
    EXPECT_FALSE(game.flag("/Canvas/Scroll.active")) << "the loading screen is up";
    // The scene's name alone would prove nothing, as Vehicle_Setting may still be the active scene
    // while the loading screen is up. The visible car list is what shows that the screen was
    // opened again.
    bool reopened = game.framesUntil(
        [&] {
            return game.engine().activeScene().name() == "Vehicle_Setting" &&
                   game.flag("/Canvas/Scroll.active");
        },
        10 * GameSession::kFramesPerSecond);
    EXPECT_TRUE(reopened) << "in " << game.engine().activeScene().name();
    EXPECT_THAT(game.problems(), ::testing::Contains(HasSubstr("scene 'GreenRoad' was not loaded: ")));
    // Matched as a whole line, unlike the check above, which leaves out the changing reason after
    // the colon.
    EXPECT_THAT(game.problems(),
                ::testing::Contains(
                    "Loading_GamePlay: GreenRoad could not be loaded; opening Vehicle_Setting again"));
    // Three more seconds would reveal a second attempt at the race or a late change of scene.
    game.seconds(3);
    EXPECT_EQ(game.sceneName(), "Vehicle_Setting") << "and it stays there";
}

TEST(BrokenCar, StartedFromTheHomeScreenTakesTheRaceCoverDownAgain) {
    BrokenAssets assets(kRenamedFrontWheel);
    GameSession game(assets.folder);
    // The static flag is set before the load, so it is already in place when New_Menu's objects
    // start.
    game.run("prefs set SelectedLevel int 0\nset HomeManager::isLoad true\nload New_Menu\nframes 2");
    game.run("call /Canvas/Upgrades:UpgradeCar.StartGame");
    // Checked without running a frame, so the cover must come up within the call itself. This also
    // gives the later check its meaning: the cover was really there to be taken down.
    EXPECT_TRUE(game.flag("/Canvas/RaceLoading.active"));
    game.frames(3);
    EXPECT_FALSE(game.flag("/Canvas/RaceLoading.active")) << "the race was refused: the cover goes";
    EXPECT_EQ(game.sceneName(), "New_Menu");
    EXPECT_THAT(game.problems(), ::testing::Contains(HasSubstr("scene 'Level0' was not loaded: ")));
}

}  // namespace
}  // namespace hillrace::testing
