/*
 * Passes one catalogue through each family of sounds in turn, vehicles first and the road themes
 * later; the call for sound lengths comes last, after the families have run.
 */
#include "game/sound/game_sounds.h"

#include "game/sound/sound_families.h"

namespace hillrace {

void addGameSounds(hr::synth::SoundCatalogue& sounds) {
    sound::addVehicleSounds(sounds);
    sound::addInterfaceSounds(sounds);
    sound::addImpactSounds(sounds);
    sound::addMusic(sounds);
    sound::addCityRoadSounds(sounds);
    sound::addHarbourRoadSounds(sounds);
    sound::addTunnelRoadSounds(sounds);
    sound::addNightRoadSounds(sounds);
    sound::addDesertRoadSounds(sounds);
    sound::addSnowRoadSounds(sounds);
    sound::addSoundLengths(sounds);
}

}  // namespace hillrace
