// The Tunnel Road's sounds: a dark, driving race tune in E minor and the drone of the city at dusk,
// the hum of the highway overhead and its traffic rushing past.

#include "game/sound/sound_families.h"

#include <vector>

#include "game/sound/ambience_kit.h"
#include "game/sound/music_kit.h"

namespace hillrace::sound {

using namespace hr::synth;
using namespace music;

namespace {

Signal tunnelMusic(int rate) {
    // E minor, i i VI VII, twice, then iv v and a rising turn.
    const std::vector<Bar> bars = {
        {"E3+G3+B3", "E1"}, {"E3+G3+B3", "E1"},   {"E3+G3+C4", "C2"}, {"D3+F#3+A3", "D2"},
        {"E3+G3+B3", "E1"}, {"E3+G3+B3", "E1"},   {"E3+G3+C4", "C2"}, {"D3+F#3+A3", "D2"},
        {"E3+A3+C4", "A1"}, {"F#3+B3+D4", "B1"},  {"E3+G3+B3", "E1"}, {"E3+G3+C4", "C2"},
        {"E3+A3+C4", "A1"}, {"F#3+B3+D#4", "B1"}, {"E3+G3+B3", "E1"}, {"F#3+B3+D#4", "B1"},
    };
    const int count = static_cast<int>(bars.size());
    Sequencer song(140.0, count * kBar, rate);
    song.add(Voice::Pad, padPart(bars, 0.6f), 0.18f, Echo{1.0, 0.3f, 0.2f});
    std::vector<BassStep> gallop;
    for (int s = 0; s < 16; ++s)
        if (s % 4 != 1) gallop.push_back({0.25 * s, 0.2, s == 14 ? 12 : 0, s % 4 == 0 ? 0.95f : 0.6f});
    song.add(Voice::Bass, bassPart(bars, gallop), 0.42f);
    song.add(Voice::Pluck, arpeggioPart(bars, {0, 1, 2, 1}, 0.25, 0.35f), 0.1f, Echo{0.75, 0.3f, 0.2f});
    const std::string_view melody =
        "B4/1.5 G4/0.5 E4/1 F#4/1 | G4/1 A4/1 B4/2 | C5/1.5 B4/0.5 A4/1 G4/1 | F#4/2 D4/2 |"
        "B4/1.5 G4/0.5 E4/1 F#4/1 | G4/1 B4/1 E5/2 | E5/1 D5/1 C5/1 B4/1 | A4/2 F#4/2 |"
        "C5/1 E5/1 A5/1.5 G5/0.5 | F#5/1 D#5/1 B4/2 | E5/1 G5/1 B5/1.5 A5/0.5 | G5/2 E5/2 |"
        "A5/1 G5/0.5 F#5/0.5 E5/1 C5/1 | D#5/1 F#5/1 B5/2 | G5/1 F#5/1 E5/1 B4/1 | D#5/2 F#5/2";
    song.add(Voice::Lead, Sequencer::phrase(melody, 0.0, 0.75f), 0.28f, Echo{0.75, 0.3f, 0.18f});
    song.add(Voice::Kick, drums("x...x...x...x...", "x...x...x.x.x.x.", count), 0.46f);
    song.add(Voice::Snare, drums("....x.......x...", "....x.......xxxx", count), 0.36f);
    song.add(Voice::HiHat, drums("xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxx-..", count), 0.1f);
    Signal out = song.render();
    out.normalize(1.0f);
    out.softClip(0.9f);
    return out;
}

Signal tunnelAmbience(int rate) {
    using Mode = StateVariableFilter::Mode;
    Signal loop = Signal::ofSeconds(8.0, rate);
    // The highway's hum (an 8 s loop holds whole cycles of 55 Hz) and its traffic rushing over it.
    ambience::addHum(loop, 55.0, 0.12f, 2);
    ambience::addNoise(loop, {Mode::LowPass, 120, 200, 0.7, 0.45f, 1, 0.7f, 1, 41});
    ambience::addNoise(loop, {Mode::BandPass, 600, 2000, 1.0, 0.3f, 3, 0.0f, 3, 42});
    return loop;
}

}  // namespace

void addTunnelRoadSounds(SoundCatalogue& sounds) {
    sounds.add("music_tunnel", {tunnelMusic, -3.0, true});
    sounds.add("ambience_tunnel", {tunnelAmbience, -10.0, true});
}

}  // namespace hillrace::sound
