// The Night Road's sounds: a slow, dreamy race tune in A minor and a warm summer night of crickets over
// a soft breeze.

#include "game/sound/sound_families.h"

#include <vector>

#include "game/sound/ambience_kit.h"
#include "game/sound/music_kit.h"

namespace hillrace::sound {

using namespace hr::synth;
using namespace music;

namespace {

Signal nightMusic(int rate) {
    // A minor, i VI III VII twice, then iv v and home.
    const std::vector<Bar> bars = {
        {"A3+C4+E4", "A1"}, {"A3+C4+F4", "F1"},  {"G3+C4+E4", "C2"}, {"G3+B3+D4", "G1"},
        {"A3+C4+E4", "A1"}, {"A3+C4+F4", "F1"},  {"G3+C4+E4", "C2"}, {"G3+B3+D4", "G1"},
        {"A3+D4+F4", "D2"}, {"G3+B3+E4", "E2"},  {"A3+C4+E4", "A1"}, {"A3+C4+F4", "F1"},
        {"A3+D4+F4", "D2"}, {"G#3+B3+E4", "E2"}, {"A3+C4+E4", "A1"}, {"G#3+B3+E4", "E2"},
    };
    const int count = static_cast<int>(bars.size());
    Sequencer song(100.0, count * kBar, rate);
    song.add(Voice::Pad, padPart(bars, 0.7f), 0.24f, Echo{1.5, 0.3f, 0.2f});
    // Driving eighths on the root, the way a night drive hums along.
    std::vector<BassStep> pulse;
    for (int s = 0; s < 8; ++s)
        pulse.push_back({0.5 * s, 0.45, s == 7 ? 12 : 0, s % 2 == 0 ? 0.85f : 0.6f});
    song.add(Voice::Bass, bassPart(bars, pulse), 0.4f);
    song.add(Voice::Pluck, arpeggioPart(bars, {0, 1, 2, 3}, 0.25, 0.4f), 0.1f, Echo{0.75, 0.4f, 0.3f});
    const std::string_view melody =
        "E5/2 D5/1 C5/1 | C5/2 A4/2 | G4/1 C5/1 E5/1.5 D5/0.5 | D5/4 |"
        "E5/2 G5/1 E5/1 | F5/2 C5/2 | E5/1 G5/1 C6/1.5 B5/0.5 | B5/2 ./2 |"
        "A5/1.5 F5/0.5 D5/2 | G#5/1.5 E5/0.5 B4/2 | C5/1 E5/1 A5/2 | F5/2 C5/2 |"
        "D5/1 F5/1 A5/1.5 F5/0.5 | E5/1 G#5/1 B5/2 | A5/3 E5/1 | G#5/2 B4/2";
    song.add(Voice::Lead, Sequencer::phrase(melody, 0.0, 0.7f), 0.28f, Echo{0.75, 0.35f, 0.25f});
    song.add(Voice::Kick, drums("x.......x.......", "x.......x...x.x.", count), 0.42f);
    song.add(Voice::Snare, drums("....x.......x...", "....x.......x.oo", count), 0.3f);
    song.add(Voice::HiHat, drums("..x...x...x...x.", "..x...x...x.x.x-", count), 0.13f);
    Signal out = song.render();
    out.normalize(1.0f);
    out.softClip(0.9f);
    return out;
}

Signal nightAmbience(int rate) {
    using Mode = StateVariableFilter::Mode;
    Signal loop = Signal::ofSeconds(8.0, rate);
    ambience::addNoise(loop, {Mode::BandPass, 300, 600, 0.8, 0.25f, 2, 0.4f, 1, 21});
    // Crickets: short trilled chirps, two voices answering each other.
    for (int i = 0; i < 16; ++i) {
        ambience::addCall(loop, 0.5 * i + 0.05, 0.18, 4400, 4350, 0.1f, 40.0);
        if (i % 3 != 1) ambience::addCall(loop, 0.5 * i + 0.29, 0.14, 3800, 3780, 0.07f, 45.0);
    }
    return loop;
}

}  // namespace

void addNightRoadSounds(SoundCatalogue& sounds) {
    sounds.add("music_night", {nightMusic, -3.0, true});
    sounds.add("ambience_night", {nightAmbience, -10.0, true});
}

}  // namespace hillrace::sound
