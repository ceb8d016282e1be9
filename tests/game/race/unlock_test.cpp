// What a finished race unlocks: the next level of the map when the newest open level was raced, the
// next map after a map's last level, nothing for an older level or the last map; a saved level outside
// the map counts as the level 1 that was raced. Each case races to the finish and compares every saved
// key before and after, so a stray write shows too.

#include <gmock/gmock.h>

#include <map>

#include "tests/game/game_session.h"
#include "tests/game/race/race_steps.h"

namespace hillrace::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

enum class NextButton { Shown, Shrunk, Hidden };

struct UnlockCase {
    const char* name;
    int map;  // "currentTrack"; 0 leaves it unwritten
    int level;
    int unlocked;  // "Map<map>UnlockedLevels" before the race (map 1's when no map is written)
    std::map<std::string, int> changes;
    NextButton button;
    std::vector<std::string> log;  // the rule's own log lines
    const char* warning;           // part of every warning, or empty
};

void PrintTo(const UnlockCase& c, std::ostream* out) {
    *out << c.name;
}

class UnlockRule : public ::testing::TestWithParam<UnlockCase> {
  public:
    void SetUp() override { writeTestAssets(assets, kFinishScene); }

    std::map<std::string, int> savedInts(GameSession& game) {
        game.run("prefs dump");
        const hr::Value dump = hr::Value::parse(game.lines().at(0));
        std::map<std::string, int> result;
        for (const auto& [key, value] : dump["prefs"].items())
            if (value.is_number_integer()) result[key] = value.get<int>();
        return result;
    }

    hr::testing::TemporaryFolder assets;
};

TEST_P(UnlockRule, StoresWhatTheFinishedLevelOpens) {
    const UnlockCase& c = GetParam();
    GameSession game(assets);
    if (c.map != 0) game.run("prefs set currentTrack int " + std::to_string(c.map));
    game.run("prefs set SelectedLevel int " + std::to_string(c.level));
    game.run("prefs set Map" + std::to_string(c.map == 0 || c.map > 7 ? 1 : c.map) + "UnlockedLevels int " +
             std::to_string(c.unlocked));
    game.run("load A");
    std::map<std::string, int> before = savedInts(game);
    game.run("set /Player.x 1000");
    game.run("until /LevelComplete.active == true within 6");

    std::map<std::string, int> expected = before;
    for (const auto& [key, value] : c.changes)
        expected[key] = value;
    // The finish itself marks the race as done for the pause menu.
    expected["Ad"] = 1;
    EXPECT_EQ(savedInts(game), expected);

    const std::string next = "/LevelComplete/Next";
    EXPECT_EQ(game.flag(next + ".active"), c.button != NextButton::Hidden);
    EXPECT_EQ(game.number(next + ".scaleX"), c.button == NextButton::Shrunk ? 0.0f : 1.0f);
    std::vector<std::string> ruleLines;
    for (const std::string& line : game.logLines())
        if (line.rfind("nextbtn", 0) == 0) ruleLines.push_back(line);
    EXPECT_THAT(ruleLines, ElementsAreArray(c.log));
    if (*c.warning) {
        EXPECT_THAT(game.problems(), Not(IsEmpty()));
        EXPECT_THAT(game.problems(), Each(HasSubstr(c.warning)));
    } else {
        EXPECT_THAT(game.problems(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, UnlockRule,
    ::testing::Values(
        UnlockCase{"Map1NewestLevel",
                   1,
                   0,
                   0,
                   {{"Map1UnlockedLevels", 1}, {"SelectedLevel", 1}},
                   NextButton::Shown,
                   {"nextbtnplayer"},
                   ""},
        UnlockCase{"Map3NewestLevel",
                   3,
                   2,
                   2,
                   {{"Map3UnlockedLevels", 3}, {"SelectedLevel", 3}},
                   NextButton::Shown,
                   {},
                   ""},
        UnlockCase{"Map3OlderLevelReplayed", 3, 1, 4, {}, NextButton::Shown, {}, ""},
        UnlockCase{"Map1SeventhLevelOpensTheLast",
                   1,
                   6,
                   6,
                   {{"Map1UnlockedLevels", 7}, {"SelectedLevel", 7}},
                   NextButton::Shown,
                   {"nextbtnplayer"},
                   ""},
        UnlockCase{"Map1LastLevelOpensMap2",
                   1,
                   7,
                   7,
                   {{"UnlockTracklock2", 1}},
                   NextButton::Shrunk,
                   {"nextbtn"},
                   ""},
        UnlockCase{"Map2LastLevelOpensMap3", 2, 7, 7, {{"UnlockTracklock3", 1}}, NextButton::Hidden, {}, ""},
        UnlockCase{"Map4LastLevelOpensMap5", 4, 7, 3, {{"UnlockTracklock5", 1}}, NextButton::Hidden, {}, ""},
        UnlockCase{"Map5LastLevelOpensMap6", 5, 7, 7, {{"UnlockTracklock6", 1}}, NextButton::Hidden, {}, ""},
        UnlockCase{"Map6LastLevelOpensNoMap", 6, 7, 7, {}, NextButton::Hidden, {}, ""},
        UnlockCase{"Map7UnlocksNothing", 7, 0, 0, {}, NextButton::Shown, {}, ""},
        UnlockCase{"NoMapChosenCountsAsMap1",
                   0,
                   0,
                   0,
                   {{"Map1UnlockedLevels", 1}, {"SelectedLevel", 1}},
                   NextButton::Shown,
                   {"nextbtnplayer"},
                   ""},
        UnlockCase{"NoMapNumberCountsAsMap1WithAWarning",
                   9,
                   0,
                   0,
                   {{"Map1UnlockedLevels", 1}, {"SelectedLevel", 1}},
                   NextButton::Shown,
                   {"nextbtnplayer"},
                   "saved map 9 is not a map number"},
        // A saved level outside the map's eight races level 1, and the finish unlocks what level 1 does.
        UnlockCase{"LevelPastTheMapCountsAsLevel1",
                   1,
                   8,
                   0,
                   {{"Map1UnlockedLevels", 1}, {"SelectedLevel", 1}},
                   NextButton::Shown,
                   {"nextbtnplayer"},
                   "saved level 8 is not among the 8 levels"},
        UnlockCase{"NegativeLevelCountsAsLevel1",
                   3,
                   -2,
                   0,
                   {{"Map3UnlockedLevels", 1}, {"SelectedLevel", 1}},
                   NextButton::Shown,
                   {},
                   "saved level -2 is not among the 8 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hillrace::testing
