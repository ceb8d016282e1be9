/*
 * Renders the game's synthesised sounds and measures them, so that a changed recipe is caught
 * without anyone listening. One table gives each clip's name, length range and loop flag; it feeds
 * both the check of the catalogue's names and the parameterised tests that run once for each clip.
 * Further tests measure pitch, brightness and loudness of particular sounds. The catalogue and the
 * rendered clips are shared through function-local statics, so tests in one process reuse them and
 * must not depend on their order.
 */
#include "game/sound/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>

#include "platform/audio/synth/clip_analysis.h"
#include "platform/audio/synth/sound_catalogue.h"

namespace hillrace {
namespace {

using namespace hr::synth;

// The catalogue is filled on first use and is read-only afterwards, so no test can change what
// another one sees.
const SoundCatalogue& sounds() {
    static const SoundCatalogue catalogue = [] {
        SoundCatalogue filled;
        addGameSounds(filled);
        return filled;
    }();
    return catalogue;
}

// Each test process renders a clip at most once.
const Clip& clipNamed(const std::string& name) {
    // References into a std::map stay valid when more entries are added, so a caller may hold one
    // clip while another is being rendered.
    static std::map<std::string, Clip> clips;
    auto found = clips.find(name);
    if (found == clips.end()) found = clips.emplace(name, sounds().make(name)).first;
    return found->second;
}

// Levels are amplitudes, hence the factor 20: full scale 1.0 is 0 dB and 0.5 is about -6 dB. A
// level of zero gives minus infinity, which fails the lower bounds.
double decibels(double level) {
    return 20.0 * std::log10(level);
}

// What each clip must be: its length in seconds and whether it loops.
struct Expected {
    const char* name;
    double shortest;
    double longest;
    bool loop;
};

// A sound added to or removed from the game needs the same change here, or the name check fails.
// The length bounds are inclusive.
constexpr Expected kCatalogue[] = {
    {"engine_loop", 0.5, 1.0, true},      {"countdown_beep", 0.2, 0.3, false},
    {"countdown_go", 0.5, 0.7, false},    {"coin", 0.25, 0.4, false},
    {"purchase", 0.4, 1.2, false},        {"click", 0.01, 0.08, false},
    {"error", 0.15, 0.5, false},          {"box_crack", 0.1, 0.5, false},
    {"box_blast", 0.6, 1.5, false},       {"car_crash", 0.6, 1.8, false},
    {"drum_blast", 1.5, 4.0, false},      {"kick", 0.1, 0.5, false},
    {"fruit", 0.15, 0.6, false},          {"brake", 0.8, 1.2, false},
    {"boost", 1.0, 1.4, false},           {"flame", 0.2, 0.8, false},
    {"horn_1", 0.6, 1.0, false},          {"horn_2", 0.6, 1.0, false},
    {"horn_3", 0.6, 1.0, false},          {"music_menu", 20.0, 40.0, true},
    {"music_race", 20.0, 40.0, true},     {"music_city", 20.0, 40.0, true},
    {"ambience_city", 7.9, 8.1, true},    {"music_harbour", 20.0, 40.0, true},
    {"ambience_harbour", 7.9, 8.1, true}, {"music_tunnel", 20.0, 40.0, true},
    {"ambience_tunnel", 7.9, 8.1, true},  {"music_night", 20.0, 40.0, true},
    {"ambience_night", 7.9, 8.1, true},   {"music_desert", 20.0, 40.0, true},
    {"ambience_desert", 7.9, 8.1, true},  {"music_snow", 20.0, 40.0, true},
    {"ambience_snow", 7.9, 8.1, true},
};

TEST(GameSounds, CatalogueHoldsEveryNameOnceAndNothingElse) {
    std::set<std::string> expected;
    for (const Expected& clip : kCatalogue)
        expected.insert(clip.name);
    const std::vector<std::string>& names = sounds().names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    // The set above drops duplicates, so a name listed twice shows only in the length of the
    // original list.
    EXPECT_EQ(names.size(), expected.size()) << "a name is listed twice";
    for (const std::string& name : names)
        EXPECT_TRUE(sounds().has(name)) << name;
}

// Puts the clip's name into failure messages in place of the struct's raw bytes.
void PrintTo(const Expected& clip, std::ostream* out) {
    *out << clip.name;
}

class ClipTest : public ::testing::TestWithParam<Expected> {
  protected:
    const Clip& clip() const { return clipNamed(GetParam().name); }
};

TEST_P(ClipTest, IsCleanAudioOfTheRightLength) {
    const ClipAnalysis analysis(clip());
    EXPECT_EQ(clip().sampleRate, SoundRecipe::kSampleRate);
    EXPECT_EQ(clip().loop, GetParam().loop);
    EXPECT_GE(analysis.seconds(), GetParam().shortest);
    EXPECT_LE(analysis.seconds(), GetParam().longest);
    // The recorded length must match the rendered one to the sample, so a recipe edit that alters
    // the length also needs the recorded lengths generated again.
    EXPECT_EQ(sounds().recipe(GetParam().name).knownSamples, clip().samples.size())
        << "game/sound/sound_lengths.cpp is out of date: cmake --build --preset debug --target sound_lengths";
    // Audible, but with headroom: nothing reaches full scale, let alone stays there.
    EXPECT_GT(decibels(analysis.peak()), -12.0);
    // As amplitudes, the peak has to lie between about 0.25 and 0.94.
    EXPECT_LT(decibels(analysis.peak()), -0.5);
    EXPECT_EQ(analysis.longestRunAtOrAbove(0.99), 0u);
    EXPECT_LT(std::abs(analysis.dcOffset()), 0.002);
}

TEST_P(ClipTest, OneShotsStartAndEndInSilenceAndLoopsJoinWithoutAClick) {
    const Clip& sound = clip();
    // A loop runs from its last sample straight into its first, so the join is judged by its jump
    // and its change of slope. A one-shot starts from and returns to silence, so its two end
    // samples must be close to zero instead.
    if (sound.loop) {
        const ClipAnalysis::Seam seam = ClipAnalysis(sound).seam();
        EXPECT_LT(seam.step, 1.5);
        EXPECT_LT(seam.bend, 1.5);
    } else {
        EXPECT_LE(std::abs(sound.samples.front()), 16);
        EXPECT_LE(std::abs(sound.samples.back()), 16);
    }
}

TEST_P(ClipTest, IsTheSameEveryTime) {
    // make renders the clip afresh, while clip() returns the cached one. Comparing them sample by
    // sample catches noise that is seeded differently from run to run.
    EXPECT_EQ(sounds().make(GetParam().name).samples, clip().samples);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ClipTest, ::testing::ValuesIn(kCatalogue),
                         [](const auto& info) { return std::string(info.param.name); });

// The two bounds limit the search in hertz, so a partial outside the band cannot be taken for the
// pitch.
double dominant(const std::string& name, double start, double length, double lowest, double highest) {
    return ClipAnalysis(clipNamed(name)).dominantFrequency(start, length, lowest, highest);
}

double centroid(const std::string& name, double start, double length) {
    return ClipAnalysis(clipNamed(name)).spectralCentroid(start, length);
}

// The windows start 20 ms in, past the attack. The comparisons are relative: if the beep is at 800
// Hz, the go signal has to lie above 960 Hz.
TEST(GameSounds, CountdownBeepsAtItsPitchAndGoIsHigherAndBrighter) {
    const double beep = dominant("countdown_beep", 0.02, 0.15, 100.0, 10000.0);
    const double go = dominant("countdown_go", 0.02, 0.4, 100.0, 10000.0);
    EXPECT_GE(beep, 700.0);
    EXPECT_LE(beep, 900.0);
    EXPECT_GT(go, 1.2 * beep);
    EXPECT_GT(centroid("countdown_go", 0.02, 0.4), 1.3 * centroid("countdown_beep", 0.02, 0.15));
}

TEST(GameSounds, CoinChimesTwoNotesRising) {
    // The windows cover 5 to 60 ms and 80 to 230 ms, one for each note, with a gap that keeps the
    // change of note out of both. A retimed coin sound needs these windows moved as well.
    const double first = dominant("coin", 0.005, 0.055, 200.0, 10000.0);
    const double second = dominant("coin", 0.08, 0.15, 200.0, 10000.0);
    EXPECT_GT(first, 700.0);
    EXPECT_GT(second, 1.2 * first);
}

TEST(GameSounds, EngineFiresAtALowFundamentalAndStaysSteadyRoundTheLoop) {
    const ClipAnalysis engine(clipNamed("engine_loop"));
    const double fundamental = engine.dominantFrequency(0.0, engine.seconds(), 20.0, 1000.0);
    EXPECT_GE(fundamental, 40.0);
    EXPECT_LE(fundamental, 70.0);
    // An idling engine holds its loudness: no window stands out, or the loop would pulse audibly.
    const std::vector<double> windows = engine.rmsWindows(0.1);
    // The last window is left out of the comparison. A limit of 2 dB lets the loudest of the
    // others be about 1.26 times the quietest.
    const auto [quietest, loudest] = std::minmax_element(windows.begin(), windows.end() - 1);
    EXPECT_LT(decibels(*loudest / *quietest), 2.0);
}

TEST(GameSounds, ErrorIsALowBuzz) {
    // The search goes up to 10000 Hz, so the buzz must be strongest below 200 Hz and not merely
    // contain something low.
    EXPECT_LT(dominant("error", 0.02, 0.2, 40.0, 10000.0), 200.0);
}

TEST(GameSounds, MusicLeavesHeadroomAndKeepsTheTopEndGentle) {
    for (const char* name : {"music_menu", "music_race"}) {
        const ClipAnalysis music(clipNamed(name));
        // A peak of -3 dB give or take 0.5 is an amplitude of about 0.67 to 0.75, which leaves
        // room for effects played over the music.
        EXPECT_NEAR(decibels(music.peak()), -3.0, 0.5) << name;
        EXPECT_GT(decibels(music.rms()), -22.0) << name;
        EXPECT_LT(decibels(music.rms()), -12.0) << name;
        // Eight seconds hold several bars of every part.
        EXPECT_LT(music.energyAbove(5000.0, 0.0, 8.0), 0.02) << name;
    }
}

}  // namespace
}  // namespace hillrace
