/*
 * Tests a catalogue that keeps sound recipes by name, and the finishing that turns a recipe's raw
 * signal into a clip. Both use offsetTone as the generator. The finished clips are measured with
 * ClipAnalysis, once as a one-shot and once as a loop, because a one-shot must end in near silence
 * while a loop must run on across its seam.
 */
#include "platform/audio/synth/sound_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/audio/synth/test_signals.h"

namespace hr::synth {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::kRate;
using testing::sine;

// A tone that sits off centre and does not start or end at zero, so the finishing has work to do.
Signal offsetTone(int rate) {
    // sine() builds at kRate whatever rate is asked for, so a recipe asking for another one would
    // go unnoticed without this check.
    EXPECT_EQ(rate, kRate);
    // A phase of 0.25 is a quarter of a cycle, so the tone opens on its crest: 0.4, or 0.6 once
    // the offset is added.
    Signal tone = sine(440.0, 0.5, 0.4f, 0.25);
    tone.process([](float sample) { return sample + 0.2f; });
    return tone;
}

// Takes a level relative to full scale: 1.0 is 0 dB and 0.5 is about -6.02 dB.
double decibels(double level) {
    return 20.0 * std::log10(level);
}

TEST(SoundCatalogue, ListsSoundsInOrderAndRefusesUnknownAndDoubledNames) {
    SoundCatalogue sounds;
    sounds.add("tone", {offsetTone, -6.0, false});
    sounds.add("hum", {offsetTone, -3.0, true});
    EXPECT_THAT(sounds.names(), ElementsAre("tone", "hum"));
    EXPECT_TRUE(sounds.has("hum"));
    // Names match exactly: a capital letter or a trailing space makes a different, unknown name.
    for (const char* name : {"", "Tone", "tone ", "beep"}) {
        EXPECT_FALSE(sounds.has(name)) << name;
        try {
            sounds.make(name);
            // Reached only when make() does not throw. The try block is there because the message
            // is checked as well as the type.
            ADD_FAILURE() << "made a sound of the unknown name '" << name << "'";
        } catch (const UnknownSound& e) {
            EXPECT_THAT(e.what(), HasSubstr("'" + std::string(name) + "'"));
        }
    }
    EXPECT_THROW(sounds.add("tone", {offsetTone, -1.0, false}), std::logic_error);
    EXPECT_THROW(sounds.add("silence", {}), std::logic_error);
    EXPECT_THAT(sounds.names(), ElementsAre("tone", "hum")) << "a refused sound is not listed";
    // Still the first recipe's level: the refused second "tone" with -1 has not replaced it.
    EXPECT_EQ(sounds.recipe("tone").peakDecibels, -6.0);
}

TEST(SoundCatalogue, OneShotsAreCentredEasedInAndOutAndBroughtToTheirPeak) {
    const Clip clip = SoundRecipe{offsetTone, -6.0, false}.make();
    const ClipAnalysis analysis(clip);
    EXPECT_EQ(clip.sampleRate, SoundRecipe::kSampleRate);
    EXPECT_FALSE(clip.loop);
    EXPECT_NEAR(analysis.seconds(), 0.5, 1e-3);
    EXPECT_NEAR(decibels(analysis.peak()), -6.0, 0.1);
    EXPECT_LT(std::abs(analysis.dcOffset()), 0.01);
    // 16 steps out of 32767 is about 0.0005 of full scale, next to silence for a tone that opens
    // on its crest before finishing.
    EXPECT_LE(std::abs(clip.samples.front()), 16);
    EXPECT_LE(std::abs(clip.samples.back()), 16);
    const SoundRecipe again{offsetTone, -6.0, false};
    EXPECT_EQ(again.make().samples, clip.samples) << "the same every time";
}

TEST(SoundCatalogue, LoopsLoseTheirOffsetButKeepTheirSeam) {
    // 440 Hz over 0.5 s is a whole number of cycles, so the raw tone loops without a click.
    const Clip clip = SoundRecipe{offsetTone, -3.0, true}.make();
    const ClipAnalysis analysis(clip);
    EXPECT_TRUE(clip.loop);
    EXPECT_NEAR(decibels(analysis.peak()), -3.0, 0.1);
    EXPECT_LT(std::abs(analysis.dcOffset()), 0.002);
    EXPECT_LT(analysis.seam().step, 1.5);
    EXPECT_LT(analysis.seam().bend, 1.5);
    // A peak of -3 dB is about 0.708 of full scale, so a loop that opens on its crest starts near
    // 23000. A faded one would start close to 0.
    EXPECT_GT(std::abs(clip.samples.front()), 1000) << "a loop is not faded at its seam";
}

}  // namespace
}  // namespace hr::synth
