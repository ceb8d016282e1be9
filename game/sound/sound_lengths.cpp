// How long each of the game's sounds is, in samples at 44100 a second, so a silent run knows when a
// sound ends without rendering it. Written by tools/synth_preview: after changing a sound, run
//   cmake --build --preset debug --target sound_lengths
// (a test fails while a length here is not what its sound renders).

#include "game/sound/sound_families.h"

namespace hillrace::sound {

void addSoundLengths(hr::synth::SoundCatalogue& sounds) {
    sounds.setKnownLength("engine_loop", 32000);
    sounds.setKnownLength("brake", 44100);
    sounds.setKnownLength("boost", 52920);
    sounds.setKnownLength("flame", 24255);
    sounds.setKnownLength("horn_1", 33516);
    sounds.setKnownLength("horn_2", 44100);
    sounds.setKnownLength("horn_3", 26460);
    sounds.setKnownLength("countdown_beep", 11025);
    sounds.setKnownLength("countdown_go", 26460);
    sounds.setKnownLength("coin", 13451);
    sounds.setKnownLength("purchase", 44100);
    sounds.setKnownLength("click", 1544);
    sounds.setKnownLength("error", 13671);
    sounds.setKnownLength("box_crack", 13230);
    sounds.setKnownLength("box_blast", 50715);
    sounds.setKnownLength("car_crash", 59535);
    sounds.setKnownLength("drum_blast", 132300);
    sounds.setKnownLength("kick", 13230);
    sounds.setKnownLength("fruit", 17640);
    sounds.setKnownLength("music_menu", 1512000);
    sounds.setKnownLength("music_race", 1128960);
    sounds.setKnownLength("music_city", 1435119);
    sounds.setKnownLength("ambience_city", 352800);
    sounds.setKnownLength("music_harbour", 1282909);
    sounds.setKnownLength("ambience_harbour", 352800);
    sounds.setKnownLength("music_tunnel", 1209600);
    sounds.setKnownLength("ambience_tunnel", 352800);
    sounds.setKnownLength("music_night", 1693440);
    sounds.setKnownLength("ambience_night", 352800);
    sounds.setKnownLength("music_desert", 1411200);
    sounds.setKnownLength("ambience_desert", 352800);
    sounds.setKnownLength("music_snow", 1176000);
    sounds.setKnownLength("ambience_snow", 352800);
}

}  // namespace hillrace::sound
