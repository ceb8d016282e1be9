// The City Road's sounds: a bright, funky race tune and the hum of downtown traffic with the odd
// horn far off.

#include "game/sound/sound_families.h"

#include <vector>

#include "game/sound/ambience_kit.h"
#include "game/sound/music_kit.h"

namespace hillrace::sound {

using namespace hr::synth;
using namespace music;

namespace {

Signal cityMusic(int rate) {
    // D minor with a lift: i7 IV7 twice, then bVI bVII and back, at a strutting pace.
    const std::vector<Bar> bars = {
        {"C4+F4+A4", "D2"},   {"C4+E4+A4", "G2"}, {"C4+F4+A4", "D2"},   {"C4+E4+A4", "G2"},
        {"C4+F4+A4", "D2"},   {"C4+E4+A4", "G2"}, {"Bb3+D4+F4", "Bb1"}, {"C4+E4+G4", "C2"},
        {"C4+F4+A4", "D2"},   {"C4+E4+A4", "G2"}, {"C4+F4+A4", "D2"},   {"C4+E4+A4", "G2"},
        {"Bb3+D4+F4", "Bb1"}, {"C4+E4+G4", "C2"}, {"A3+C#4+E4", "A1"},  {"A3+C#4+G4", "A1"},
    };
    const int count = static_cast<int>(bars.size());
    Sequencer song(118.0, count * kBar, rate);
    song.add(Voice::Pad, padPart(bars, 0.5f), 0.14f);
    // A syncopated bass: root, octave pops and a slide up to the fifth.
    song.add(Voice::Bass,
             bassPart(bars, {{0.0, 0.5, 0, 0.95f},
                             {0.75, 0.25, 12, 0.6f},
                             {1.5, 0.5, 0, 0.8f},
                             {2.5, 0.25, 10, 0.6f},
                             {3.0, 0.5, 7, 0.85f},
                             {3.5, 0.5, 12, 0.6f}}),
             0.45f);
    song.add(Voice::Pluck, arpeggioPart(bars, {2, 1, 2, 0, 2, 1, 3, 1}, 0.5, 0.4f), 0.13f,
             Echo{0.5, 0.25f, 0.2f});
    const std::string_view melody =
        "A4/0.5 C5/0.5 D5/1 ./0.5 C5/0.5 D5/1 | F5/0.5 E5/0.5 D5/0.5 C5/0.5 A4/2 |"
        "A4/0.5 C5/0.5 D5/1 F5/0.5 G5/0.5 A5/1 | G5/0.5 F5/0.5 E5/1 D5/2 |"
        "A4/0.5 C5/0.5 D5/1 ./0.5 C5/0.5 D5/1 | F5/0.5 E5/0.5 D5/0.5 C5/0.5 A4/2 |"
        "Bb4/1 D5/0.5 F5/1.5 D5/1 | C5/1 E5/0.5 G5/1.5 E5/1 |"
        "D5/0.5 D5/0.5 F5/0.5 D5/0.5 A5/1 G5/1 | F5/0.5 E5/0.5 C5/1 A4/2 |"
        "D5/0.5 F5/0.5 A5/1 C6/0.5 A5/0.5 G5/1 | E5/1.5 D5/0.5 C5/1 A4/1 |"
        "Bb4/0.5 D5/0.5 F5/1 Bb5/1 A5/1 | G5/0.5 F5/0.5 E5/1 C5/2 |"
        "C#5/1 E5/1 A5/1 G5/1 | E5/0.5 C#5/0.5 A4/1 ./2";
    song.add(Voice::Lead, Sequencer::phrase(melody, 0.0, 0.75f), 0.28f, Echo{0.75, 0.25f, 0.15f});
    song.add(Voice::Kick, drums("x.....x...x.....", "x.....x...x...x.", count), 0.45f);
    song.add(Voice::Snare, drums("....x.......x..o", "....x.......xoxo", count), 0.35f);
    song.add(Voice::HiHat, drums("x.xox.xox.xox.xo", "x.xox.xox.xox-..", count), 0.15f);
    Signal out = song.render();
    out.normalize(1.0f);
    out.softClip(0.9f);
    return out;
}

Signal cityAmbience(int rate) {
    using Mode = StateVariableFilter::Mode;
    Signal loop = Signal::ofSeconds(8.0, rate);
    // The rumble of traffic, and cars passing: a brighter band that swells four times a loop.
    ambience::addNoise(loop, {Mode::LowPass, 180, 260, 0.7, 0.5f, 2, 0.6f, 1, 11});
    ambience::addNoise(loop, {Mode::BandPass, 700, 1400, 1.2, 0.35f, 4, 0.1f, 4, 12});
    // Two horns far off.
    ambience::addCall(loop, 2.3, 0.35, 392, 392, 0.06f);
    ambience::addCall(loop, 2.75, 0.2, 392, 392, 0.05f);
    ambience::addCall(loop, 6.1, 0.5, 330, 326, 0.05f);
    return loop;
}

}  // namespace

void addCityRoadSounds(SoundCatalogue& sounds) {
    sounds.add("music_city", {cityMusic, -3.0, true});
    sounds.add("ambience_city", {cityAmbience, -10.0, true});
}

}  // namespace hillrace::sound
