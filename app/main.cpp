// hillrace: command line, then the game in a window or headless.

#include "app/command_line.h"

int main(int argc, char** argv) {
    return hillrace::runFromCommandLine(argc, argv);
}
