// The console's parser and runner on any script: every line either runs or is refused with a message;
// nothing crashes, hangs or trips a sanitizer. Lines that would run for long (many frames, long waits)
// or write files are left out, so each input stays short.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/engine/console.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Whether a line keeps the run short: at most a few frames, and no files written.
bool short_(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "screenshot" || command == "quit") return false;
    if (command == "frames" || command == "wait" || command == "until") {
        std::string word, last;
        while (words >> word)
            last = word;
        if (command == "until" && line.find(" within ") == std::string::npos) return false;
        char* end = nullptr;
        double amount = std::strtod(last.c_str(), &end);
        if (end == last.c_str() || !(amount <= (command == "frames" ? 30.0 : 0.5))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hillrace::Application& game = hillrace::fuzzing::game();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(text);
    std::string script;
    for (std::string line; std::getline(lines, line);) {
        if (short_(line)) script += line + "\n";
    }
    std::istringstream in(script);
    game.console().runScript(in);
    return 0;
}
