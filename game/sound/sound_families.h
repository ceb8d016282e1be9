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

}  // namespace hillrace::sound
