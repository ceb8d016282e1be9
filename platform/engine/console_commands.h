#pragma once
// The console's own commands (load, frames, wait, until, key, axis, call, get, set, expect, count,
// prefs, scene, log, timescale, seed, quit), added to its table like any module's.

namespace hr {

class Console;

void addBuiltInCommands(Console& console);

}  // namespace hr
