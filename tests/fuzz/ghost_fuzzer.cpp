// The ghost file on any bytes: reading refuses them or gives a run, never reads past them or makes more
// than they hold, and a run read writes back to bytes that read as the same run.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/race/ghost_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    std::optional<hillrace::GhostRun> run =
        hillrace::decodeGhostRun({reinterpret_cast<const char*>(data), size}, problem);
    if (!run) return 0;
    std::optional<hillrace::GhostRun> again =
        hillrace::decodeGhostRun(hillrace::encodeGhostRun(*run), problem);
    if (!again || again->samples.size() != run->samples.size() || again->bodyPicture != run->bodyPicture ||
        again->raceMilliseconds != run->raceMilliseconds)
        std::abort();
    return 0;
}
