#pragma once
// Recipes of the countdown and menu sounds: short, clean tones with clear pitches.

#include "platform/audio/synth/signal.h"

namespace hr::synth::interface_sounds {

Signal countdownBeep(int sampleRate);
Signal countdownGo(int sampleRate);
Signal coin(int sampleRate);
Signal purchase(int sampleRate);
Signal click(int sampleRate);
Signal error(int sampleRate);

}  // namespace hr::synth::interface_sounds
