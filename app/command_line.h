#pragma once
// The hillrace command line: reads the options, puts the game together and plays it or runs its
// script. Returns the process exit status (2 for a bad command line, 1 when the game cannot start).

#include "platform/engine/module.h"

namespace hillrace {

// `extraModules` start after the game's own: the tests' testbed adds the tests' component types.
int runFromCommandLine(int argc, char** argv, hr::ModuleList extraModules = {});

}  // namespace hillrace
