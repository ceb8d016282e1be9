// The Snow Road's sounds: a bright, sleigh-bell race tune in G major and the mountain wind howling
// through the pines.

#include "game/sound/sound_families.h"

#include <vector>

#include "game/sound/ambience_kit.h"
#include "game/sound/music_kit.h"

namespace hillrace::sound {

using namespace hr::synth;
using namespace music;

namespace {

Signal snowMusic(int rate) {
    // G major: I iii IV I, then vi ii V and home.
    const std::vector<Bar> bars = {
        {"G3+B3+D4", "G1"},  {"G3+B3+E4", "B1"},  {"G3+C4+E4", "C2"},  {"G3+B3+D4", "G1"},
        {"A3+C4+E4", "E2"},  {"A3+C4+F#4", "A1"}, {"A3+D4+F#4", "D2"}, {"G3+B3+D4", "G1"},
        {"G3+B3+D4", "G1"},  {"G3+B3+E4", "B1"},  {"G3+C4+E4", "C2"},  {"A3+C4+E4", "E2"},
        {"A3+C4+F#4", "A1"}, {"A3+D4+F#4", "D2"}, {"G3+B3+D4", "G1"},  {"A3+D4+F#4", "D2"},
    };
    const int count = static_cast<int>(bars.size());
    Sequencer song(144.0, count * kBar, rate);
    song.add(Voice::Pad, padPart(bars, 0.6f), 0.16f, Echo{1.5, 0.3f, 0.2f});
    song.add(Voice::Bass,
             bassPart(bars,
                      {{0.0, 1.0, 0, 0.9f}, {1.0, 1.0, 7, 0.7f}, {2.0, 1.0, 12, 0.75f}, {3.0, 1.0, 7, 0.7f}}),
             0.4f);
    // Bells: the chord's tones high and quick.
    song.add(Voice::Pluck, arpeggioPart(bars, {3, 2, 1, 2}, 0.25, 0.5f), 0.13f, Echo{0.5, 0.35f, 0.3f});
    const std::string_view melody =
        "D5/1 G5/1 B5/1 A5/1 | G5/1 D5/1 B4/2 | C5/1 E5/1 G5/1 E5/1 | D5/3 ./1 |"
        "E5/1 G5/1 C6/1 B5/1 | A5/1 F#5/1 E5/1 C5/1 | D5/1 F#5/1 A5/1 C6/1 | B5/3 ./1 |"
        "D5/1 G5/1 B5/1 D6/1 | B5/1 G5/1 D5/2 | E5/1 G5/1 C6/1 G5/1 | G5/1 E5/1 B4/2 |"
        "C5/1 E5/1 A5/1 G5/1 | F#5/1 A5/1 D6/2 | B5/1 A5/0.5 G5/0.5 D5/1 B4/1 | C5/1 F#5/1 A5/2";
    song.add(Voice::Lead, Sequencer::phrase(melody, 0.0, 0.75f), 0.28f, Echo{0.75, 0.25f, 0.15f});
    song.add(Voice::Kick, drums("x.......x.......", "x.......x...x.x.", count), 0.42f);
    song.add(Voice::Snare, drums("....x.......x...", "....x.......xoxo", count), 0.32f);
    // The sleigh bells, shaking on every eighth.
    song.add(Voice::HiHat, drums("xoxoxoxoxoxoxoxo", "xoxoxoxoxoxox-..", count), 0.15f);
    Signal out = song.render();
    out.normalize(1.0f);
    out.softClip(0.9f);
    return out;
}

Signal snowAmbience(int rate) {
    using Mode = StateVariableFilter::Mode;
    Signal loop = Signal::ofSeconds(8.0, rate);
    // The howl: a narrow, ringing band of wind sweeping up and down, over a low roar.
    ambience::addNoise(loop, {Mode::BandPass, 420, 900, 6.0, 0.55f, 2, 0.25f, 2, 61});
    ambience::addNoise(loop, {Mode::LowPass, 200, 320, 0.7, 0.35f, 2, 0.5f, 1, 62});
    return loop;
}

}  // namespace

void addSnowRoadSounds(SoundCatalogue& sounds) {
    sounds.add("music_snow", {snowMusic, -3.0, true});
    sounds.add("ambience_snow", {snowAmbience, -10.0, true});
}

}  // namespace hillrace::sound
