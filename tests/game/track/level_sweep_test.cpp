// The long sweep (CTest label "long", `ctest --preset long`): every car of the roster on every level of
// the maps after the Green Road with the gas held, and every car as the careful driver on each map's
// last two levels, and on those levels the careful driver against the gas held over the roster.

#include "tests/game/track/level_runs.h"

namespace hillrace::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(Sweep, LevelFinish,
                         ::testing::ValuesIn(everyCar(kLaterMaps, {0, 1, 2, 3, 4, 5, 6, 7})), levelRunName);
INSTANTIATE_TEST_SUITE_P(Sweep, CarefulDriver, ::testing::ValuesIn(everyCar(kLaterMaps, {6, 7})),
                         levelRunName);
INSTANTIATE_TEST_SUITE_P(Sweep, LateLevels, ::testing::ValuesIn(kLaterMaps));

}  // namespace
}  // namespace hillrace::testing
