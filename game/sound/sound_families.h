#pragma once
// The families of the game's sounds, one file each; each lists its sounds in the catalogue with the
// peak level its clips are finished at (quieter interface ticks, louder crashes, music with headroom
// for the effects over it). A map theme with sounds of its own adds a family here.

#include "platform/audio/synth/sound_catalogue.h"

namespace hillrace::sound {

void addVehicleSounds(hr::synth::SoundCatalogue& sounds);
void addInterfaceSounds(hr::synth::SoundCatalogue& sounds);
void addImpactSounds(hr::synth::SoundCatalogue& sounds);
void addMusic(hr::synth::SoundCatalogue& sounds);
// Each road theme with sounds of its own: its race music and its ambience (music_city, ambience_city …).
void addCityRoadSounds(hr::synth::SoundCatalogue& sounds);
void addHarbourRoadSounds(hr::synth::SoundCatalogue& sounds);
void addTunnelRoadSounds(hr::synth::SoundCatalogue& sounds);
void addNightRoadSounds(hr::synth::SoundCatalogue& sounds);
void addDesertRoadSounds(hr::synth::SoundCatalogue& sounds);
void addSnowRoadSounds(hr::synth::SoundCatalogue& sounds);
// How long each listed clip is (sound_lengths.cpp, which synth_preview writes), so a silent run knows
// when a sound ends without rendering it.
void addSoundLengths(hr::synth::SoundCatalogue& sounds);

}  // namespace hillrace::sound
