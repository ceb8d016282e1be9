#pragma once
// Whole races on every map's levels, driven as a player drives them: the gas pedal held from the moment
// the race opens (at 1 s, or at the countdown's go) reaches the level-complete screen, paying each coin
// taken once, and the car never sticks anywhere on the way; and on a map's hardest levels a driver who keeps
// the car on the ground beats both opponents, as holding the gas alone does not always do. A case is a map's
// race scene, a level index and a car index; the suites that include this choose which cases they run.

#include <gmock/gmock.h>

#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "game/track/score_item.h"
#include "platform/engine/time.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {

inline constexpr const char* kCars[] = {"Jeep",  "Pickup", "Buggy",  "Monster",
                                        "Rally", "Sports", "Police", "Truck"};
inline constexpr int kCarCount = 8;

using LevelRun = std::tuple<std::string, int, int>;

// The map number ("currentTrack") of a race scene, as the map screens store it.
inline int mapNumberOf(const std::string& scene) {
    const std::string scenes[] = {"GreenRoad", "CityRoad",   "CityRoad2", "CityRoad3",
                                  "NightRoad", "DesertRoad", "SnowRoad"};
    for (int i = 0; i < 7; ++i)
        if (scenes[i] == scene) return i + 1;
    return 0;
}

// The race scenes of the maps after the Green Road, in map order, as they join the game.
inline const std::vector<std::string> kLaterMaps = {"CityRoad",  "CityRoad2",  "CityRoad3",
                                                    "NightRoad", "DesertRoad", "SnowRoad"};

inline std::string levelRunName(const ::testing::TestParamInfo<LevelRun>& info) {
    return std::get<0>(info.param) + "_Level" + std::to_string(std::get<1>(info.param) + 1) + "_" +
           kCars[std::get<2>(info.param)];
}

// Every (level, car) pair of the levels given, on each map.
inline std::vector<LevelRun> everyCar(const std::vector<std::string>& maps, std::vector<int> levels) {
    std::vector<LevelRun> runs;
    for (const std::string& map : maps)
        for (int level : levels)
            for (int car = 0; car < kCarCount; ++car)
                runs.emplace_back(map, level, car);
    return runs;
}

// One car per level, each level another car, so a map's eight levels meet the whole roster once.
inline std::vector<LevelRun> carPerLevel(const std::vector<std::string>& maps, std::vector<int> levels,
                                         int firstCar = 0) {
    std::vector<LevelRun> runs;
    for (const std::string& map : maps)
        for (size_t i = 0; i < levels.size(); ++i)
            runs.emplace_back(map, levels[i], (firstCar + static_cast<int>(i)) % kCarCount);
    return runs;
}

// The race of a case, its map, level and car stored before its scene loads as the screens store them.
struct RaceOf {
    explicit RaceOf(const LevelRun& run)
        : map("prefs set currentTrack int " + std::to_string(mapNumberOf(std::get<0>(run)))),
          level("prefs set SelectedLevel int " + std::to_string(std::get<1>(run))),
          car("prefs set SelectedCar int " + std::to_string(std::get<2>(run))),
          game(std::get<0>(run), {map, level, car}) {}
    int saved(const std::string& key) {
        game.run("prefs get " + key);
        return hr::Value::parse(game.lines().at(0))["value"].get<int>();
    }
    std::string map, level, car;
    GameSession game;
};

// The worth of the coins still on the road.
inline int coinsOnTheRoad(GameSession& game) {
    int worth = 0;
    game.engine().forEachObject([&](hr::GameObject& object) {
        auto* coin = object.getComponent<ScoreItem>();
        if (coin && coin->type == ScoreType::Coin && !object.destroying()) worth += coin->Score;
    });
    return worth;
}

// Runs the race up to its opening: the start grid's release at 1 s, held by a countdown until its go.
inline void untilTheRaceOpens(GameSession& game) {
    game.seconds(1.1);
    ASSERT_TRUE(game.framesUntil([&] { return game.flag("*StartPoint:StartPoint.isRace"); },
                                 15 * GameSession::kFramesPerSecond));
}

class LevelFinish : public ::testing::TestWithParam<LevelRun> {};

TEST_P(LevelFinish, GasHeldFromTheOpeningReachesTheLevelCompleteScreen) {
    RaceOf race(GetParam());
    GameSession& game = race.game;
    ASSERT_NO_FATAL_FAILURE(untilTheRaceOpens(game));
    const int onTheRoad = coinsOnTheRoad(game);
    game.run("down /Canvas/Pedals/Gas");
    const double limit = 150.0;
    // A car that overshoots a deck can end on its roof in the pit: the driver presses the flip button.
    double best = game.number("*StartPoint:StartPoint.playerCar.x");
    double bestAt = game.gameTime();
    while (!game.flag("/Canvas/LevelComplete.active")) {
        game.seconds(0.5);
        if (game.flag("/Canvas/Flip.active")) game.run("press /Canvas/Flip");
        double x = game.number("*StartPoint:StartPoint.playerCar.x");
        if (x > best + 1.0) {
            best = x;
            bestAt = game.gameTime();
        }
        ASSERT_LT(game.gameTime() - bestAt, 8.0) << "the car sticks at x " << x << ", turned "
                                                 << game.number("*StartPoint:StartPoint.playerCar.rotation");
        ASSERT_LT(game.gameTime(), limit) << "at x " << x;
    }
    EXPECT_THAT(game.problems(), ::testing::IsEmpty());
    // The race pays each coin it took off the road once: the tally shown, and the balance saved.
    const int taken = onTheRoad - coinsOnTheRoad(game);
    EXPECT_EQ(game.get("*BubbleLoad:BubbleLoad._coinCount1").get<int>(), taken);
    EXPECT_EQ(race.saved("Coins"), taken);
    // A map's eighth level opens the next map, up to map 6.
    const int map = mapNumberOf(std::get<0>(GetParam()));
    if (std::get<1>(GetParam()) == 7 && map >= 1 && map <= 5) {
        EXPECT_EQ(race.saved("UnlockTracklock" + std::to_string(map + 1)), 1);
    }
}

class GasHeldLoses : public ::testing::TestWithParam<LevelRun> {};

// Holding the gas does not always win a late level: a car at full gas comes down at a deck's end and
// noses over into its pit, and finishes behind an opponent, where it wins driven with care.
TEST_P(GasHeldLoses, FinishesBehindAnOpponent) {
    RaceOf race(GetParam());
    GameSession& game = race.game;
    ASSERT_NO_FATAL_FAILURE(untilTheRaceOpens(game));
    game.run("down /Canvas/Pedals/Gas");
    const std::string place = "*RaceResult:RaceResult.place";
    ASSERT_TRUE(
        game.framesUntil([&] { return game.number(place) > 0; }, 150 * GameSession::kFramesPerSecond));
    EXPECT_GT(game.number(place), 1);
}

// The long sweep runs every car as the careful driver, not these.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GasHeldLoses);

// The careful driver: gas only with the wheels on the ground and below 18 m/s (65 km/h), so it comes
// to a crest slower than the gas held would. Drives until the player crosses the finish; false when it
// does not within the limit.
inline bool driveCarefully(GameSession& game) {
    const std::string player = "*StartPoint:StartPoint.playerCar";
    bool gas = false;
    return game.framesUntil(
        [&] {
            // Past the finish the pedals are put away.
            if (game.flag("*GameManager:GameManager.Finished")) return true;
            bool wanted = game.flag(player + ".isGrounded") && game.number(player + ".speed") < 18.0f;
            if (wanted != gas) {
                game.run(wanted ? "down /Canvas/Pedals/Gas" : "up /Canvas/Pedals/Gas");
                gas = wanted;
            }
            return false;
        },
        150 * GameSession::kFramesPerSecond);
}

class CarefulDriver : public ::testing::TestWithParam<LevelRun> {};

// A car held at full gas flies over the crests of the late levels and loses on landing what the
// opponents, capped at 15, keep; the careful driver keeps it on the ground and wins.
TEST_P(CarefulDriver, BeatsBothOpponentsToTheFinish) {
    RaceOf race(GetParam());
    GameSession& game = race.game;
    ASSERT_NO_FATAL_FAILURE(untilTheRaceOpens(game));
    ASSERT_TRUE(driveCarefully(game));
    const std::string player = "*StartPoint:StartPoint.playerCar";
    const float x = game.number(player + ".x");
    EXPECT_LT(game.number("*StartPoint:StartPoint.CarController1.x"), x);
    EXPECT_LT(game.number("*StartPoint:StartPoint.CarController2.x"), x);
}

// The player's race time, from the release to the finish, and place; a race not finished within the
// limit has place 0.
struct RaceFinish {
    double seconds = 0;
    int place = 0;
};

inline RaceFinish finishOf(GameSession& game, bool finished) {
    if (!finished) return {};
    game.frames(1);
    return {game.number("*LevelRecord:LevelRecord.raceSteps") * hr::Time::kPhysicsStep,
            static_cast<int>(game.number("*RaceResult:RaceResult.place"))};
}

inline RaceFinish raceGasHeld(const LevelRun& run) {
    RaceOf race(run);
    GameSession& game = race.game;
    untilTheRaceOpens(game);
    game.run("down /Canvas/Pedals/Gas");
    // Flipped in a pit, the driver presses the flip button.
    int frame = 0;
    return finishOf(game, game.framesUntil(
                              [&] {
                                  if (++frame % 30 == 0 && game.flag("/Canvas/Flip.active"))
                                      game.run("press /Canvas/Flip");
                                  return game.flag("*GameManager:GameManager.Finished");
                              },
                              150 * GameSession::kFramesPerSecond));
}

inline RaceFinish raceCarefully(const LevelRun& run) {
    RaceOf race(run);
    GameSession& game = race.game;
    untilTheRaceOpens(game);
    return finishOf(game, driveCarefully(game));
}

class LateLevels : public ::testing::TestWithParam<std::string> {};

// Over a map's last two levels and the whole roster, easing off before the decks pays: the careful
// driver is faster on average than the gas held, and the gas alone wins fewer than half of the races.
TEST_P(LateLevels, EasingOffBeforeTheCrestsPays) {
    double gasTotal = 0, carefulTotal = 0;
    int races = 0, gasWins = 0;
    for (const LevelRun& run : everyCar({GetParam()}, {6, 7})) {
        RaceFinish gas = raceGasHeld(run), careful = raceCarefully(run);
        ASSERT_GT(gas.place, 0) << levelRunName({run, 0}) << ": the gas held did not finish";
        ASSERT_GT(careful.place, 0) << levelRunName({run, 0}) << ": the careful driver did not finish";
        std::cout << levelRunName({run, 0}) << " gas " << gas.seconds << " s, place " << gas.place
                  << "; careful " << careful.seconds << " s, place " << careful.place << "\n";
        gasTotal += gas.seconds;
        carefulTotal += careful.seconds;
        gasWins += gas.place == 1;
        ++races;
    }
    std::cout << GetParam() << ": gas held " << gasTotal / races << " s on average, " << gasWins << " of "
              << races << " won; careful " << carefulTotal / races << " s\n";
    EXPECT_LT(carefulTotal, gasTotal);
    EXPECT_LT(gasWins * 2, races);
}

// Only the long sweep runs it.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LateLevels);

}  // namespace hillrace::testing
