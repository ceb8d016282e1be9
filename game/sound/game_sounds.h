#pragma once
// Every sound of the game, made by code: the application lists them in the audio module's sound
// catalogue at start-up, and the tools that preview them in a catalogue of their own.

namespace hr::synth {
class SoundCatalogue;
}

namespace hillrace {

void addGameSounds(hr::synth::SoundCatalogue& sounds);

}  // namespace hillrace
