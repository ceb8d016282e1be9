// The game's two music loops, written for the sequencer: a relaxed tune for the menus and a faster
// one for racing. Both loop seamlessly and leave headroom for the sound effects over them.

#include "game/sound/sound_families.h"

#include <string>
#include <string_view>
#include <vector>

#include "game/sound/music_kit.h"
#include "platform/audio/synth/sequencer.h"

namespace hillrace::sound {

using namespace hr::synth;
using namespace music;

namespace {

// Every part is written against the same list of bars, queued on one beat grid and then rendered
// into a single signal. Bar holds string views, so the chord text must outlive the list; literals
// do.
Signal menu(int rate) {
    // G major at an easy walking pace: I vi IV V twice, then a lift through IV V iii vi to come home.
    const std::vector<Bar> bars = {
        {"G3+B3+D4", "G2"}, {"G3+B3+E4", "E2"},  {"G3+C4+E4", "C3"},  {"F#3+A3+D4", "D3"},
        {"G3+B3+D4", "G2"}, {"G3+B3+E4", "E2"},  {"G3+C4+E4", "C3"},  {"F#3+A3+D4", "D3"},
        {"G3+C4+E4", "C3"}, {"F#3+A3+D4", "D3"}, {"F#3+B3+D4", "B2"}, {"G3+B3+E4", "E2"},
        {"A3+C4+E4", "A2"}, {"F#3+A3+D4", "D3"}, {"G3+B3+D4", "G2"},  {"F#3+A3+D4", "D3"},
    };
    // The bar count sets the song's length and the drum parts, but the melody is written out by
    // hand, so a bar added above needs four more beats there too. 16 bars make 64 beats, which at
    // 112 a minute last about 34.29 s, the 1512000 samples listed for music_menu.
    const int count = static_cast<int>(bars.size());
    Sequencer song(112.0, count * kBar, rate);

    song.add(Voice::Pad, padPart(bars, 0.7f), 0.22f);
    // The figure rests from beat 1 to 1.5 and then runs unbroken to the bar line. Over a G2 root
    // it plays G2, G2, D3, G3, D3.
    song.add(Voice::Bass,
             bassPart(bars, {{0.0, 1.0, 0, 0.9f},
                             {1.5, 0.5, 0, 0.6f},
                             {2.0, 1.0, 7, 0.8f},
                             {3.0, 0.5, 12, 0.7f},
                             {3.5, 0.5, 7, 0.6f}}),
             0.42f);
    // Six indices meet eight half-beat steps, so each bar plays 0 1 2 3 2 1 0 1 and starts the
    // order afresh at the next.
    song.add(Voice::Pluck, arpeggioPart(bars, {0, 1, 2, 3, 2, 1}, 0.5, 0.5f), 0.2f, Echo{0.75, 0.3f, 0.25f});

    // The lengths in each bar add up to 4 beats, which keeps the tune over its chords and ends it
    // with them at beat 64.
    const std::string_view melody =
        "B4/1 D5/0.5 B4/0.5 G4/1 A4/1 | B4/1.5 G4/0.5 E4/2 | E4/0.5 G4/0.5 C5/1 B4/0.5 A4/0.5 G4/1 |"
        "A4/1.5 F#4/0.5 D4/1 ./1 |"
        "B4/1 D5/0.5 B4/0.5 G5/1 F#5/0.5 E5/0.5 | D5/1.5 B4/0.5 G4/1 B4/1 |"
        "C5/1 E5/1 D5/0.5 C5/0.5 B4/0.5 A4/0.5 | A4/2 ./1 D5/0.5 C5/0.5 |"
        "E5/1 G5/0.5 E5/0.5 C5/1 E5/1 | F#5/1.5 E5/0.5 D5/1 A4/1 | B4/1 D5/0.5 F#5/1.5 D5/1 |"
        "E5/1.5 D5/0.5 B4/1 G4/1 | A4/1 C5/0.5 E5/1 C5/0.5 A4/1 | F#4/0.5 A4/0.5 D5/1 C5/0.5 A4/0.5 F#4/1 |"
        "G4/1 B4/0.5 D5/0.5 G5/2 | F#5/0.5 E5/0.5 D5/1 A4/1 ./1";
    song.add(Voice::Lead, Sequencer::phrase(melody, 0.0, 0.75f), 0.32f, Echo{0.75, 0.3f, 0.2f});

    // Each character is a quarter of a beat, so a pattern needs 16 to fill a bar.
    song.add(Voice::Kick, drums("x.......x.......", "x.......x.......", count), 0.4f);
    song.add(Voice::Snare, drums("....o.......o...", "....o.......o.oo", count), 0.34f);
    song.add(Voice::HiHat, drums("x.o.x.o.x.o.x.o.", "x.o.x.o.x.o.x-..", count), 0.16f);

    Signal out = song.render();
    // Normalizing comes first so that the soft clip meets the same level however loudly the parts
    // add up.
    out.normalize(1.0f);
    out.softClip(0.9f);
    return out;
}

Signal race(int rate) {
    // A major, fast and driving: I V vi IV twice, then IV V iii vi and a climb back to the top.
    const std::vector<Bar> bars = {
        {"A3+C#4+E4", "A2"}, {"G#3+B3+E4", "E2"}, {"A3+C#4+F#4", "F#2"}, {"A3+D4+F#4", "D2"},
        {"A3+C#4+E4", "A2"}, {"G#3+B3+E4", "E2"}, {"A3+C#4+F#4", "F#2"}, {"A3+D4+F#4", "D2"},
        {"A3+D4+F#4", "D2"}, {"G#3+B3+E4", "E2"}, {"G#3+C#4+E4", "C#2"}, {"A3+C#4+F#4", "F#2"},
        {"A3+D4+F#4", "D2"}, {"G#3+B3+E4", "E2"}, {"A3+C#4+E4", "A2"},   {"G#3+B3+E4", "E2"},
    };
    const int count = static_cast<int>(bars.size());
    // 64 beats at 150 a minute last 25.6 s, the 1128960 samples listed for music_race; a new tempo
    // or bar count changes that length.
    Sequencer song(150.0, count * kBar, rate);

    song.add(Voice::Pad, padPart(bars, 0.6f), 0.17f);
    // Pumping eighths, the octave jumping on the off-beats.
    std::vector<BassStep> pump;
    // Each note stops 0.1 beat before the next, which keeps the eighths apart. For s = 3 the note
    // starts at beat 1.5, an octave up, at velocity 0.65.
    for (int s = 0; s < 8; ++s)
        pump.push_back({0.5 * s, 0.4, s % 2 == 0 ? 0 : 12, s % 2 == 0 ? 0.9f : 0.65f});
    song.add(Voice::Bass, bassPart(bars, pump), 0.4f);
    // Eight indices at quarter-beat steps go round exactly twice in a bar.
    song.add(Voice::Pluck, arpeggioPart(bars, {0, 1, 2, 3, 2, 1, 2, 3}, 0.25, 0.45f), 0.12f,
             Echo{0.75, 0.25f, 0.2f});

    const std::string_view melody =
        "E5/0.5 E5/0.5 C#5/0.5 E5/0.5 A5/1 E5/1 | G#5/0.5 F#5/0.5 E5/0.5 B4/0.5 E5/2 |"
        "F#5/0.5 E5/0.5 C#5/0.5 A4/0.5 C#5/1 F#5/1 | F#5/1.5 E5/0.5 D5/0.5 C#5/0.5 B4/1 |"
        "E5/0.5 E5/0.5 C#5/0.5 E5/0.5 A5/1 B5/1 | C#6/1 B5/0.5 G#5/0.5 E5/2 |"
        "A5/0.5 G#5/0.5 F#5/0.5 E5/0.5 C#5/1 E5/0.5 F#5/0.5 | E5/1.5 D5/0.5 C#5/1 B4/1 |"
        "A4/0.5 D5/0.5 F#5/0.5 A5/0.5 F#5/1 D5/1 | B4/0.5 E5/0.5 G#5/0.5 B5/0.5 G#5/1 E5/1 |"
        "C#5/0.5 E5/0.5 G#5/1 E5/0.5 C#5/0.5 E5/1 | F#5/1.5 E5/0.5 C#5/1 A4/1 |"
        "D5/0.5 F#5/0.5 A5/1 F#5/0.5 A5/0.5 B5/1 | G#5/1 E5/0.5 G#5/0.5 B5/2 |"
        "C#6/1.5 B5/0.5 A5/1 E5/1 | G#5/0.5 F#5/0.5 E5/0.5 D5/0.5 C#5/0.5 B4/0.5 G#4/1";
    song.add(Voice::Lead, Sequencer::phrase(melody, 0.0, 0.75f), 0.3f, Echo{0.75, 0.25f, 0.16f});

    song.add(Voice::Kick, drums("x...x...x...x...", "x...x...x...x.x.", count), 0.45f);
    song.add(Voice::Snare, drums("....x.......x...", "....x.......xooo", count), 0.36f);
    song.add(Voice::HiHat, drums("o.x.o.x.o.x.o.x.", "o.x.o.x.o.x.o.x-", count), 0.17f);

    Signal out = song.render();
    out.normalize(1.0f);
    out.softClip(0.9f);
    return out;
}

}  // namespace

void addMusic(hr::synth::SoundCatalogue& sounds) {
    // The functions are handed over uncalled, so nothing is rendered here. The names must match
    // those in addSoundLengths.
    sounds.add("music_menu", {menu, -3.0, true});
    sounds.add("music_race", {race, -3.0, true});
}

}  // namespace hillrace::sound
