#pragma once
// Recipes of the car: its engine loop, tyres, booster, exhaust flame and horns.

#include "platform/audio/synth/signal.h"

namespace hr::synth::vehicle_sounds {

// A seamless loop; the game pitches it from 1.0 up to 2.4 with the gas.
Signal engineLoop(int sampleRate);
Signal brake(int sampleRate);
Signal boost(int sampleRate);
Signal flame(int sampleRate);
Signal hornTwoTone(int sampleRate);
Signal hornTruck(int sampleRate);
Signal hornBeepBeep(int sampleRate);

}  // namespace hr::synth::vehicle_sounds
