/*
 * Plays single notes on each voice and checks by analysis that they sound like what they stand
 * for. Pitched voices must have their strongest tone at the frequency of their key and fade to
 * silence, and drums must have their energy in the right part of the spectrum. The expected pitch
 * comes from Instrument::frequency(), which the first test therefore ties to fixed values.
 */
#include "platform/audio/synth/instrument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tests/audio/synth/test_signals.h"

namespace hr::synth {
namespace {

using testing::analyse;
using testing::kRate;

TEST(InstrumentTest, KeysFollowEqualTemperamentFromA440) {
    EXPECT_DOUBLE_EQ(Instrument::frequency(69), 440.0);
    // Twelve keys up is an octave and doubles the frequency. Key 60 lies nine below A440: 440 *
    // 2^(-9/12) = 261.626.
    EXPECT_DOUBLE_EQ(Instrument::frequency(81), 880.0);
    EXPECT_NEAR(Instrument::frequency(60), 261.626, 1e-3);
}

struct PitchedCase {
    const char* name;
    Voice voice;
    int key;
};

void PrintTo(const PitchedCase& voice, std::ostream* out) {
    *out << voice.name;
}

class PitchedVoiceTest : public ::testing::TestWithParam<PitchedCase> {};

TEST_P(PitchedVoiceTest, SoundsAtThePitchOfItsKeyAndEndsInSilence) {
    const Signal note = Instrument(GetParam().voice).play(GetParam().key, 0.5, 0.8f, kRate, 1);
    const ClipAnalysis analysis = analyse(note);
    const double expected = Instrument::frequency(GetParam().key);
    // Skips the first 0.05 s, where the attack would blur the pitch. One per cent is about a sixth
    // of a semitone, so a neighbouring key cannot pass.
    EXPECT_NEAR(analysis.dominantFrequency(0.05, 0.4, 20.0, 8000.0), expected, expected * 0.01);
    EXPECT_GT(analysis.peak(), 0.05);
    // A note that stopped well away from zero would end in a click.
    EXPECT_LT(std::abs(note[note.size() - 1]), 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Voices, PitchedVoiceTest,
                         ::testing::Values(PitchedCase{"Bass", Voice::Bass, 40},
                                           PitchedCase{"Pad", Voice::Pad, 60},
                                           PitchedCase{"Lead", Voice::Lead, 76},
                                           PitchedCase{"Pluck", Voice::Pluck, 72}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstrumentTest, DrumsSitWhereDrumsBelong) {
    // The kick's weight is low, the snare's wires in the middle, the hi-hat's fizz at the top.
    const auto centroid = [](Voice voice) {
        // All drums get the same key, length and velocity, so the centroids differ only through
        // the voice.
        const Signal hit = Instrument(voice).play(60, 0.1, 1.0f, kRate, 1);
        return analyse(hit).spectralCentroid(0.0, hit.seconds());
    };
    const double kick = centroid(Voice::Kick);
    const double snare = centroid(Voice::Snare);
    const double hiHat = centroid(Voice::HiHat);
    EXPECT_LT(kick, 300.0);
    EXPECT_GT(snare, 1000.0);
    EXPECT_GT(hiHat, 6000.0);
}

TEST(InstrumentTest, LongerHiHatNoteRingsOpen) {
    const Signal closed = Instrument(Voice::HiHat).play(60, 0.05, 1.0f, kRate, 1);
    const Signal open = Instrument(Voice::HiHat).play(60, 0.5, 1.0f, kRate, 1);
    // The note is ten times as long, but both sounds may have a tail that does not grow with it,
    // so only a factor of three is asked for.
    EXPECT_GT(open.seconds(), 3.0 * closed.seconds());
}

}  // namespace
}  // namespace hr::synth
