#pragma once
// What the application adds for the audio module besides the AudioSystem itself: the component type
// and the console command.

namespace hr {

class Console;
class TypeRegistry;

void registerAudioComponents(TypeRegistry& registry);

// `audio` prints {"audio":{"silent":..,"device":..,"effects":..,"music":..,"muted":..,"voices":..,
// "audible":..,"clips":..}}; `audio effects V` and `audio music V` set a bus volume (0 to 1), `audio
// muted true|false` the master mute.
void addAudioCommands(Console& console);

}  // namespace hr
