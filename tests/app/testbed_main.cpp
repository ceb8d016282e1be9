// The game binary with the tests' own component types, so whole-game tests can run the engine's
// example scenes of the test assets as a player's scripted session would.

#include "app/command_line.h"
#include "tests/engine/test_module.h"

int main(int argc, char** argv) {
    hr::ModuleList modules;
    modules.push_back(std::make_unique<hr::TestModule>());
    return hillrace::runFromCommandLine(argc, argv, std::move(modules));
}
