// The Harbour Road's sounds: a swinging sea-shanty of a race tune in D major and the harbour itself,
// waves lapping at the quay, gulls crying and a ship's horn far out.

#include "game/sound/sound_families.h"

#include <vector>

#include "game/sound/ambience_kit.h"
#include "game/sound/music_kit.h"

namespace hillrace::sound {

using namespace hr::synth;
using namespace music;

namespace {

Signal harbourMusic(int rate) {
    // D major, I IV I V, then vi IV I V and a turn home.
    const std::vector<Bar> bars = {
        {"D4+F#4+A4", "D2"}, {"D4+G4+B4", "G2"}, {"D4+F#4+A4", "D2"}, {"C#4+E4+A4", "A1"},
        {"D4+F#4+A4", "D2"}, {"D4+G4+B4", "G2"}, {"C#4+E4+A4", "A1"}, {"D4+F#4+A4", "D2"},
        {"D4+F#4+B4", "B1"}, {"D4+G4+B4", "G2"}, {"D4+F#4+A4", "D2"}, {"C#4+E4+A4", "A1"},
        {"D4+F#4+B4", "B1"}, {"D4+G4+B4", "G2"}, {"C#4+E4+A4", "A1"}, {"D4+F#4+A4", "D2"},
    };
    const int count = static_cast<int>(bars.size());
    Sequencer song(132.0, count * kBar, rate);
    song.add(Voice::Pad, padPart(bars, 0.55f), 0.15f);
    // An oom-pah bass: root and fifth.
    song.add(
        Voice::Bass,
        bassPart(bars, {{0.0, 0.9, 0, 0.9f}, {1.0, 0.9, 7, 0.7f}, {2.0, 0.9, 0, 0.85f}, {3.0, 0.9, 7, 0.7f}}),
        0.42f);
    song.add(Voice::Pluck, arpeggioPart(bars, {0, 2, 1, 2}, 0.5, 0.45f), 0.15f, Echo{0.5, 0.2f, 0.15f});
    const std::string_view melody =
        "A4/1 D5/0.5 D5/0.5 D5/1 F#5/1 | G5/1 F#5/0.5 E5/0.5 D5/1 B4/1 | A4/1 D5/0.5 E5/0.5 F#5/1 A5/1 |"
        "G5/1 F#5/1 E5/2 | A4/1 D5/0.5 D5/0.5 D5/1 F#5/1 | G5/1 A5/0.5 B5/0.5 A5/2 | E5/1 F#5/0.5 G5/0.5 "
        "F#5/1 E5/1 |"
        "D5/3 ./1 | F#5/1 B5/1 A5/1 F#5/1 | G5/1 B5/1 D6/2 | A5/1 F#5/1 D5/1 F#5/1 | E5/1 C#5/1 A4/2 |"
        "F#5/1 B5/1 A5/1 F#5/1 | G5/1 F#5/0.5 E5/0.5 D5/1 B4/1 | A4/1 C#5/1 E5/1 G5/1 | F#5/2 D5/2";
    song.add(Voice::Lead, Sequencer::phrase(melody, 0.0, 0.75f), 0.3f, Echo{0.75, 0.2f, 0.12f});
    song.add(Voice::Kick, drums("x.......x.......", "x.......x...x.x.", count), 0.42f);
    song.add(Voice::Snare, drums("....x.......x...", "....x.......xoxo", count), 0.32f);
    song.add(Voice::HiHat, drums("x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x-..", count), 0.14f);
    Signal out = song.render();
    out.normalize(1.0f);
    out.softClip(0.9f);
    return out;
}

Signal harbourAmbience(int rate) {
    using Mode = StateVariableFilter::Mode;
    Signal loop = Signal::ofSeconds(8.0, rate);
    // Waves: low noise swelling four times a loop, with the wash of their breaking above it.
    ambience::addNoise(loop, {Mode::LowPass, 250, 500, 0.7, 0.55f, 4, 0.15f, 4, 31});
    ambience::addNoise(loop, {Mode::BandPass, 1200, 2200, 0.9, 0.2f, 4, 0.0f, 4, 32});
    // Gulls: falling cries, two and three at a time.
    for (double at : {1.1, 1.45, 5.2, 5.5, 5.85}) {
        ambience::addCall(loop, at, 0.28, 1900, 1300, 0.09f);
    }
    // A ship's horn far out.
    ambience::addCall(loop, 3.0, 1.4, 110, 110, 0.12f);
    ambience::addCall(loop, 3.0, 1.4, 165, 165, 0.06f);
    return loop;
}

}  // namespace

void addHarbourRoadSounds(SoundCatalogue& sounds) {
    sounds.add("music_harbour", {harbourMusic, -3.0, true});
    sounds.add("ambience_harbour", {harbourAmbience, -10.0, true});
}

}  // namespace hillrace::sound
