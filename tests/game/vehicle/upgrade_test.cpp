// The upgrades bought in the shop on the cars of the Green Road race: each car's stored engine, speed
// and suspension levels pick the entries of its template's tables when the car is created, for the
// player and for the opponents alike, until the start grid's fixed race power takes over.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/upgrade_loader.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

constexpr const char* kPlayer = "*StartPoint:StartPoint.playerCar";

struct LevelCase {
    const char* name;
    int car;                         // "SelectedCar"
    std::vector<std::string> saved;  // console lines that store the levels
    float motorPower, maxSpeed, rotateForce;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedLevels : public ::testing::TestWithParam<LevelCase> {};

// Read on the scene's first frame, before the grid's race power: the values the car was created with.
TEST_P(SavedLevels, PickTheEntriesOfTheCarsOwnTables) {
    const LevelCase& c = GetParam();
    GameSession game;
    game.run("prefs set SelectedCar int " + std::to_string(c.car));
    for (const std::string& line : c.saved)
        game.run(line);
    game.run("load GreenRoad");
    const std::string player = kPlayer;
    EXPECT_EQ(game.get(player + ":UpgradeLoader.carID"), c.car);
    // The controller took its starting power from the upgraded motor power when it first ran.
    EXPECT_FLOAT_EQ(game.number(player + ".powerTemp"), c.motorPower);
    EXPECT_FLOAT_EQ(game.number(player + ".motorPower"), c.motorPower);
    EXPECT_FLOAT_EQ(game.number(player + ".maxSpeed"), c.maxSpeed);
    EXPECT_FLOAT_EQ(game.number(player + ".RotateForce"), c.rotateForce);
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
}

// One case per car of the roster, so every template's index and tables are read as written.
INSTANTIATE_TEST_SUITE_P(
    Roster, SavedLevels,
    ::testing::Values(
        LevelCase{"JeepNothingStored", 0, {}, 1400, 30, 140},
        LevelCase{"PickupEngineAtTheTop", 1, {"prefs set Engine1 int 4"}, 2250, 30, 140},
        LevelCase{"BuggySpeedAtTheTop", 2, {"prefs set Speed2 int 4"}, 1500, 39, 150},
        LevelCase{"MonsterSuspensionAtTheTop", 3, {"prefs set Suspension3 int 4"}, 1300, 31, 210},
        LevelCase{"RallyEachPartItsOwnLevel",
                  4,
                  {"prefs set Engine4 int 1", "prefs set Speed4 int 2", "prefs set Suspension4 int 3"},
                  1800,
                  36,
                  220},
        LevelCase{
            "SportsFuelIsNotApplied", 5, {"prefs set Fuel5 int 4", "prefs set Engine5 int 0"}, 1700, 33, 160},
        LevelCase{"PoliceIgnoresOtherCarsLevels",
                  6,
                  {"prefs set Engine6 int 2", "prefs set Speed6 int 1", "prefs set Engine5 int 4",
                   "prefs set Speed7 int 4", "prefs set Suspension0 int 4"},
                  1900,
                  32,
                  150},
        LevelCase{"TruckLevelsOneToThree",
                  7,
                  {"prefs set Engine7 int 3", "prefs set Speed7 int 3", "prefs set Suspension7 int 1"},
                  1950,
                  36,
                  160}),
    [](const auto& info) { return std::string(info.param.name); });

// The sports car fully upgraded: 2500 of engine (below the race's 3000) and a cap of 41 (above its 25).
TEST(RacePower, ReplacesTheEngineAndSpeedLevelsAtOneAndAHalfSecondsAndTheSuspensionStays) {
    GameSession game("GreenRoad",
                     {"set StartPoint::isReadCarData false", "prefs set SelectedCar int 5",
                      "prefs set Engine5 int 4", "prefs set Speed5 int 4", "prefs set Suspension5 int 4"});
    const std::string player = kPlayer;
    game.run("wait 1.45");
    EXPECT_FLOAT_EQ(game.number(player + ".powerTemp"), 2500);
    EXPECT_FLOAT_EQ(game.number(player + ".maxSpeed"), 41);
    EXPECT_FALSE(game.flag("StartPoint::isReadCarData"));
    game.run("until StartPoint::isReadCarData == true within 0.1");
    EXPECT_FLOAT_EQ(game.number(player + ".powerTemp"), 3000);
    EXPECT_FLOAT_EQ(game.number(player + ".maxSpeed"), 25);
    EXPECT_FLOAT_EQ(game.number(player + ".RotateForce"), 240);
    // The next physics step applies the race power, not the upgraded one.
    game.frames(1);
    EXPECT_FLOAT_EQ(game.number(player + ".motorPower"), 3000);
}

// Every car index has its own levels, so an opponent shows those of the template it was made from.
TEST(OpponentUpgrades, ComeFromTheirOwnTemplatesLevelsUntilTheRacePower) {
    GameSession game;
    for (int car = 0; car < 8; ++car) {
        const std::string n = std::to_string(car);
        game.run("prefs set Engine" + n + " int " + std::to_string(car % 5));
        game.run("prefs set Speed" + n + " int " + std::to_string((car + 2) % 5));
        game.run("prefs set Suspension" + n + " int " + std::to_string((car + 4) % 5));
    }
    game.run("load GreenRoad");
    game.run("wait 0.6");  // both opponents spawned, neither powered yet

    StartPoint* grid = StartPoint::instance.get();
    ASSERT_NE(grid, nullptr);
    struct Opponent {
        CarController* car;
        UpgradeLoader* loader;
    };
    std::vector<Opponent> opponents;
    for (CarController* car : {grid->CarController1.get(), grid->CarController2.get()}) {
        ASSERT_NE(car, nullptr);
        auto* loader = car->gameObject().getComponent<UpgradeLoader>();
        ASSERT_NE(loader, nullptr);
        opponents.push_back({car, loader});
    }
    ASSERT_TRUE(std::any_of(opponents.begin(), opponents.end(), [](const Opponent& o) {
        return o.loader->carID != 0;
    })) << "both opponents drive the player's car; pick another seed";

    for (const Opponent& o : opponents) {
        const int id = o.loader->carID;
        SCOPED_TRACE(o.car->gameObject().parent()->name());
        // The template's index in the roster is the index its levels are stored under.
        ASSERT_GE(id, 0);
        ASSERT_LT(id, static_cast<int>(grid->cars.size()));
        EXPECT_EQ(grid->cars[static_cast<size_t>(id)].name, o.car->gameObject().parent()->name());
        EXPECT_FLOAT_EQ(o.car->powerTemp, o.loader->engineUpgrade.at(static_cast<size_t>(id % 5)));
        EXPECT_FLOAT_EQ(o.car->maxSpeed, o.loader->speedUpgrade.at(static_cast<size_t>((id + 2) % 5)));
        EXPECT_FLOAT_EQ(o.car->RotateForce, o.loader->rotateUpgrade.at(static_cast<size_t>((id + 4) % 5)));
    }

    game.run("wait 1");
    for (const Opponent& o : opponents) {
        const int id = o.loader->carID;
        EXPECT_FLOAT_EQ(o.car->powerTemp, 2500);
        EXPECT_FLOAT_EQ(o.car->maxSpeed, 15);
        EXPECT_FLOAT_EQ(o.car->RotateForce, o.loader->rotateUpgrade.at(static_cast<size_t>((id + 4) % 5)));
    }
}

}  // namespace
}  // namespace hillrace::testing
