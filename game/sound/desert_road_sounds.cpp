// The Desert Road's sounds: a twanging, dusty race tune in A minor and the desert wind, gusting and
// whistling over the sand, with a hawk's cry high above.

#include "game/sound/sound_families.h"

#include <vector>

#include "game/sound/ambience_kit.h"
#include "game/sound/music_kit.h"

namespace hillrace::sound {

using namespace hr::synth;
using namespace music;

namespace {

Signal desertMusic(int rate) {
    // A minor with the Phrygian lean of the desert: i bVII bVI V.
    const std::vector<Bar> bars = {
        {"A3+C4+E4", "A1"}, {"G3+B3+D4", "G1"}, {"F3+A3+C4", "F1"}, {"E3+G#3+B3", "E1"},
        {"A3+C4+E4", "A1"}, {"G3+B3+D4", "G1"}, {"F3+A3+C4", "F1"}, {"E3+G#3+B3", "E1"},
        {"D3+F3+A3", "D2"}, {"A3+C4+E4", "A1"}, {"D3+F3+A3", "D2"}, {"E3+G#3+B3", "E1"},
        {"F3+A3+C4", "F1"}, {"G3+B3+D4", "G1"}, {"F3+A3+C4", "F1"}, {"E3+G#3+B3", "E1"},
    };
    const int count = static_cast<int>(bars.size());
    Sequencer song(120.0, count * kBar, rate);
    song.add(Voice::Pad, padPart(bars, 0.5f), 0.14f);
    song.add(Voice::Bass,
             bassPart(bars, {{0.0, 0.75, 0, 0.95f},
                             {0.75, 0.25, 0, 0.6f},
                             {1.5, 0.5, 7, 0.75f},
                             {2.0, 0.75, 0, 0.9f},
                             {2.75, 0.25, 0, 0.6f},
                             {3.5, 0.5, 12, 0.7f}}),
             0.44f);
    song.add(Voice::Pluck, arpeggioPart(bars, {0, 2, 3, 2, 1, 2}, 0.5, 0.55f), 0.2f, Echo{0.75, 0.35f, 0.3f});
    const std::string_view melody =
        "E5/1.5 D5/0.5 C5/1 B4/1 | D5/1.5 C5/0.5 B4/1 A4/1 | C5/1.5 B4/0.5 A4/1 G#4/1 | B4/4 |"
        "E5/1.5 F5/0.5 E5/1 D5/1 | D5/1.5 E5/0.5 D5/1 B4/1 | C5/1 A4/1 F5/1 E5/1 | E5/2 ./2 |"
        "F5/1 E5/1 D5/1 A4/1 | C5/1 E5/1 A5/2 | A5/1 G5/0.5 F5/0.5 E5/1 D5/1 | E5/2 B4/2 |"
        "C5/1 F5/1 A5/1.5 G5/0.5 | G5/1 F5/1 D5/2 | C5/1 B4/0.5 A4/0.5 F5/1 E5/1 | G#4/2 B4/2";
    song.add(Voice::Lead, Sequencer::phrase(melody, 0.0, 0.75f), 0.28f, Echo{0.75, 0.35f, 0.2f});
    song.add(Voice::Kick, drums("x.....x.x.......", "x.....x.x...x.x.", count), 0.44f);
    song.add(Voice::Snare, drums("....x.......x...", "....x.......x.oo", count), 0.32f);
    song.add(Voice::HiHat, drums("x..ox..ox..ox..o", "x..ox..ox..ox-..", count), 0.14f);
    Signal out = song.render();
    out.normalize(1.0f);
    out.softClip(0.9f);
    return out;
}

Signal desertAmbience(int rate) {
    using Mode = StateVariableFilter::Mode;
    Signal loop = Signal::ofSeconds(8.0, rate);
    // Gusts of wind, their pitch rising as they blow, and sand hissing under them.
    ambience::addNoise(loop, {Mode::BandPass, 350, 900, 2.5, 0.5f, 3, 0.2f, 3, 51});
    ambience::addNoise(loop, {Mode::HighPass, 3000, 4500, 0.7, 0.08f, 3, 0.3f, 3, 52});
    // A hawk's cry.
    ambience::addCall(loop, 4.2, 0.6, 2600, 1900, 0.08f);
    return loop;
}

}  // namespace

void addDesertRoadSounds(SoundCatalogue& sounds) {
    sounds.add("music_desert", {desertMusic, -3.0, true});
    sounds.add("ambience_desert", {desertAmbience, -10.0, true});
}

}  // namespace hillrace::sound
