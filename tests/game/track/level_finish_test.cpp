// Every level of every map finished with the gas held, and the careful driver's win on each map's last
// two levels (see level_runs.h). The Green Road runs every car of the roster here; the later maps run
// one car per level, and every car in the long sweep (level_sweep_test.cpp, label "long").

#include "tests/game/track/level_runs.h"

namespace hillrace::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(GreenRoad, LevelFinish,
                         ::testing::ValuesIn(everyCar({"GreenRoad"}, {0, 1, 2, 3, 4, 5, 6, 7})),
                         levelRunName);
INSTANTIATE_TEST_SUITE_P(GreenRoad, CarefulDriver, ::testing::ValuesIn(everyCar({"GreenRoad"}, {6, 7})),
                         levelRunName);
INSTANTIATE_TEST_SUITE_P(Maps, LevelFinish,
                         ::testing::ValuesIn(carPerLevel(kLaterMaps, {0, 1, 2, 3, 4, 5, 6, 7})),
                         levelRunName);
// Two cars on each of a map's last two levels, four cars of the roster in all.
INSTANTIATE_TEST_SUITE_P(Maps, CarefulDriver, ::testing::ValuesIn([] {
                             std::vector<LevelRun> runs = carPerLevel(kLaterMaps, {6, 7}, 2);
                             for (const LevelRun& run : carPerLevel(kLaterMaps, {6, 7}, 7))
                                 runs.push_back(run);
                             return runs;
                         }()),
                         levelRunName);
// Two late races that the gas alone loses and the careful driver wins with the same car.
const LevelRun kGasHeldLoses[] = {{"CityRoad", 6, 0}, {"DesertRoad", 7, 2}};
INSTANTIATE_TEST_SUITE_P(Maps, GasHeldLoses, ::testing::ValuesIn(kGasHeldLoses), levelRunName);
INSTANTIATE_TEST_SUITE_P(WhereTheGasLoses, CarefulDriver, ::testing::ValuesIn(kGasHeldLoses), levelRunName);

}  // namespace
}  // namespace hillrace::testing
