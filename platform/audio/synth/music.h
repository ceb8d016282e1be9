#pragma once
// The game's two music loops, written for the sequencer: a relaxed tune for the menus and a faster
// one for racing. Both loop seamlessly and leave headroom for the sound effects over them.

#include "platform/audio/synth/signal.h"

namespace hr::synth::music {

Signal menu(int sampleRate);
Signal race(int sampleRate);

}  // namespace hr::synth::music
