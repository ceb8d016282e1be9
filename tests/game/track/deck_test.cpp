// The pit at a deck's end as a player meets it at its worst: come to a stop on its floor, on the
// loosest road of the game, a car drives out up the far side with the gas held.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_righting.h"
#include "platform/engine/data_file.h"
#include "platform/physics/rigidbody_2d.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

struct Point {
    double x, y;
};

// The line of a level's road, as its ground collider holds it.
std::vector<Point> roadOf(const std::string& level) {
    hr::DataDocument document =
        hr::DataDocument::load(std::string(HILLRACE_ASSETS_DIR) + "/levels/" + level + ".json");
    std::vector<Point> road;
    for (const hr::Value& point : document.root()["children"][0]["components"][0]["points"])
        road.push_back({point[0].get<double>(), point[1].get<double>()});
    return road;
}

// Where the road drops away at a deck's end, further in four metres than anywhere else it goes.
std::vector<Point> deckEnds(const std::vector<Point>& road) {
    std::vector<Point> ends;
    for (size_t i = 0; i + 2 < road.size(); ++i)
        if (road[i].y - road[i + 2].y > 4.5 && (ends.empty() || road[i].x > ends.back().x + 10.0))
            ends.push_back(road[i]);
    return ends;
}

// Takes the player's car, every part of it, to stand at rest on the road below (x, y).
void setDownAt(GameSession& game, double x, double y) {
    CarController* car = StartPoint::instance->playerCar.get();
    const hr::Vec3 from = car->transform().position();
    const hr::Vec3 by{static_cast<float>(x) - from.x, static_cast<float>(y) - from.y, 0.0f};
    for (hr::Rigidbody2D* part : car->gameObject().parent()->getComponentsInChildren<hr::Rigidbody2D>()) {
        part->transform().setPosition(part->transform().position() + by);
        part->setVelocity({0.0f, 0.0f});
        part->setAngularVelocity(0.0f);
    }
    ASSERT_TRUE(setOnWheels(game.engine(), car->gameObject()));
}

// The two cars that climb worst, on Snow Road's last level.
class StoppedInADeckPit : public ::testing::TestWithParam<int> {};

TEST_P(StoppedInADeckPit, DrivesOutUpItsFarSideOnSnow) {
    const std::vector<Point> road = roadOf("SnowRoad_Level8");
    const std::vector<Point> ends = deckEnds(road);
    ASSERT_FALSE(ends.empty()) << "no deck on the level";
    const std::string car = "prefs set SelectedCar int " + std::to_string(GetParam());
    GameSession game("SnowRoad", {"prefs set currentTrack int 7", "prefs set SelectedLevel int 7", car});
    const std::string player = "*StartPoint:StartPoint.playerCar";
    game.run("wait 1.1");
    ASSERT_TRUE(game.framesUntil([&] { return game.flag("*StartPoint:StartPoint.isRace"); },
                                 15 * GameSession::kFramesPerSecond));
    for (const Point& end : ends) {
        // At rest on the far side, just up from the floor: where a car that dropped in has lost its run.
        Point foot = end;
        for (const Point& p : road)
            if (p.x > end.x && p.x < end.x + 14.0 && p.y <= foot.y + 0.05) foot = p;
        ASSERT_NO_FATAL_FAILURE(setDownAt(game, foot.x + 1.5, end.y + 2.0));
        game.frames(30);
        ASSERT_LT(game.number(player + ".y"), end.y - 3.0) << "down in the pit";
        game.run("down /Canvas/Pedals/Gas");
        EXPECT_TRUE(game.framesUntil([&] { return game.number(player + ".x") > end.x + 20.0; },
                                     8 * GameSession::kFramesPerSecond))
            << "stuck in the pit after the deck ending at x " << end.x << ": at x "
            << game.number(player + ".x") << ", turned " << game.number(player + ".rotation");
        game.run("up /Canvas/Pedals/Gas");
    }
}

INSTANTIATE_TEST_SUITE_P(WeakestClimbers, StoppedInADeckPit, ::testing::Values(4, 6),
                         [](const auto& info) { return info.param == 4 ? "Rally" : "Police"; });

}  // namespace
}  // namespace hillrace::testing
