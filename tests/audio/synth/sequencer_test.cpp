/*
 * Covers the way from text to a finished loop. Note names become MIDI keys, phrase() and steps()
 * turn strings into lists of notes timed in beats, repeat() copies such a list, and a Sequencer
 * renders the parts added to it into one signal. The parsers are checked note by note and must
 * throw on text they cannot read. The rendered loops are checked by loudness at chosen times and
 * by their seam, since whatever rings past the end has to wrap round to the start.
 */
#include "platform/audio/synth/sequencer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/audio/synth/test_signals.h"

namespace hr::synth {
namespace {

using testing::analyse;
using testing::kRate;

TEST(SequencerTest, NoteNamesGiveMidiKeys) {
    struct Case {
        const char* name;
        int key;
    };
    // The octave number belongs to the letter, and the accidental is applied afterwards: Cb4 is
    // one below C4, so 59, although that is the key of B3.
    const Case cases[] = {{"C4", 60}, {"A4", 69},  {"C#4", 61}, {"Bb3", 58},
                          {"A0", 21}, {"G9", 127}, {"Cb4", 59}};
    for (const Case& c : cases)
        EXPECT_EQ(Sequencer::key(c.name), c.key) << c.name;
}

TEST(SequencerTest, BadNoteNamesAreRefused) {
    // Letters must be capitals and the octave exactly one digit, with nothing after it, which
    // rules out both C10 and C-1.
    for (const char* name : {"", "C", "H4", "c4", "C#", "Cx4", "C10", "C-1", "C4x"}) {
        EXPECT_THROW(Sequencer::key(name), std::invalid_argument) << name;
    }
}

TEST(SequencerTest, PhraseReadsNotesRestsAndChordsInTime) {
    // The phrase starts at beat 8: C4 takes beat 8, E4 half of beat 9, the rest the other half,
    // and the three chord notes all begin at 10. The bar line takes no time.
    const std::vector<Note> notes = Sequencer::phrase("C4/1 E4/0.5 | ./0.5 C4+E4+G4/2", 8.0, 0.6f);
    ASSERT_EQ(notes.size(), 5u);
    const Note expected[] = {{8.0, 1.0, 60, 0.6f},
                             {9.0, 0.5, 64, 0.6f},
                             {10.0, 2.0, 60, 0.6f},
                             {10.0, 2.0, 64, 0.6f},
                             {10.0, 2.0, 67, 0.6f}};
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_DOUBLE_EQ(notes[i].beat, expected[i].beat) << i;
        EXPECT_DOUBLE_EQ(notes[i].length, expected[i].length) << i;
        EXPECT_EQ(notes[i].key, expected[i].key) << i;
        EXPECT_FLOAT_EQ(notes[i].velocity, expected[i].velocity) << i;
    }
}

TEST(SequencerTest, PhraseRefusesWhatItCannotRead) {
    // One bad token refuses the whole phrase: in the last case the first note is valid and still
    // nothing is returned.
    for (const char* text : {"C4", "C4/", "C4/x", "C4/0", "C4/-1", "Q4/1", "C4+/1", "C4/1 E4"}) {
        EXPECT_THROW(Sequencer::phrase(text), std::invalid_argument) << text;
    }
}

TEST(SequencerTest, StepsReadHitsAccentsHoldsAndRests) {
    // Steps of a quarter beat from beat 4: x at 4.0, a rest, X at 4.5, its hold at 4.75 and o at
    // 5.0. The hold lengthens the note before it instead of adding one, so three notes come out.
    const std::vector<Note> notes = Sequencer::steps("x.X- o", 0.25, 4.0, 42);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_DOUBLE_EQ(notes[0].beat, 4.0);
    EXPECT_FLOAT_EQ(notes[0].velocity, 0.8f);
    EXPECT_DOUBLE_EQ(notes[1].beat, 4.5);
    EXPECT_DOUBLE_EQ(notes[1].length, 0.5);  // held one step longer
    EXPECT_FLOAT_EQ(notes[1].velocity, 1.0f);
    EXPECT_DOUBLE_EQ(notes[2].beat, 5.0);  // spaces do not take a step
    EXPECT_FLOAT_EQ(notes[2].velocity, 0.5f);
    EXPECT_EQ(notes[2].key, 42);
    // A hold needs a note before it, so it cannot come first.
    EXPECT_THROW(Sequencer::steps("-x", 0.25), std::invalid_argument);
    EXPECT_THROW(Sequencer::steps("x?", 0.25), std::invalid_argument);
}

TEST(SequencerTest, RepeatShiftsEachCopy) {
    // Copies begin every 4 beats, not where the two-beat phrase ends, so the notes fall on beats
    // 0, 1, 4, 5, 8 and 9.
    const std::vector<Note> notes = Sequencer::repeat(Sequencer::phrase("C4/1 D4/1"), 3, 4.0);
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_DOUBLE_EQ(notes[2].beat, 4.0);
    EXPECT_DOUBLE_EQ(notes[5].beat, 9.0);
    EXPECT_TRUE(Sequencer::repeat(notes, 0, 4.0).empty());
}

TEST(SequencerTest, LoopIsExactlyItsBeatsLong) {
    const Sequencer song(120.0, 16.0, kRate);
    // 16 beats at 120 a minute last 8 seconds.
    EXPECT_EQ(song.length(), static_cast<size_t>(8 * kRate));
    EXPECT_EQ(song.render().size(), song.length());
}

TEST(SequencerTest, NoteRingingPastTheEndCarriesOnAtTheStart) {
    // A pad chord on the last beat of a two-bar loop: its release must sound at the loop's start,
    // where no note begins, and the loop must join without a click.
    Sequencer song(120.0, 8.0, kRate);
    // The loop lasts 4 s and the chord is held from 3.5 s up to its very end, so the whole release
    // falls past the end.
    song.add(Voice::Pad, Sequencer::phrase("C4+E4+G4/1", 7.0));
    const ClipAnalysis analysis = analyse(song.render(), true);
    EXPECT_GT(analysis.rms(0.0, 0.05), 0.01);
    // The arguments are a start and a duration: from 0.6 s to 2.6 s the release has died away and
    // the chord has not begun.
    EXPECT_LT(analysis.rms(0.6, 2.0), 1e-4);
    EXPECT_LT(analysis.seam().step, 1.5);
    EXPECT_LT(analysis.seam().bend, 1.5);
}

TEST(SequencerTest, EchoRepeatsAPartAfterItsDelay) {
    // One short hit at the start; with an echo of one beat (0.5 s) something sounds again there.
    const auto render = [](float echoLevel) {
        Sequencer song(120.0, 8.0, kRate);
        // The note is held for only 0.125 s, so at 0.5 s the dry version is quiet. The two songs
        // differ in echo level alone, so what is heard there is the echo.
        song.add(Voice::Pluck, Sequencer::phrase("C5/0.25"), 1.0f, Echo{1.0, 0.3f, echoLevel});
        return analyse(song.render(), true);
    };
    const ClipAnalysis dry = render(0.0f);
    const ClipAnalysis wet = render(0.5f);
    EXPECT_LT(dry.rms(0.5, 0.05), 0.002);
    EXPECT_GT(wet.rms(0.5, 0.05), 0.01);
    EXPECT_LT(wet.seam().step, 1.5);
}

TEST(SequencerTest, EmptySongIsSilence) {
    // With no parts added the output must be exactly zero, with no noise floor or offset.
    EXPECT_EQ(Sequencer(100.0, 4.0, kRate).render().peak(), 0.0f);
}

}  // namespace
}  // namespace hr::synth
