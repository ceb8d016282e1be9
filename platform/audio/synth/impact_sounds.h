#pragma once
// Recipes of things hit, broken and blown up on the track.

#include "platform/audio/synth/signal.h"

namespace hr::synth::impact_sounds {

Signal boxCrack(int sampleRate);
Signal boxBlast(int sampleRate);
Signal carCrash(int sampleRate);
Signal drumBlast(int sampleRate);
Signal kick(int sampleRate);
Signal fruit(int sampleRate);

}  // namespace hr::synth::impact_sounds
