// The chase camera: a tenth of a second after it starts it picks the object tagged "Car" and from then
// on, after every frame, holds it at 30 % from the left and halfway up the view, landing on that spot
// within the frame; with nothing to follow it stays where it is.

#include <gmock/gmock.h>

#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/smooth_follow_2d.h"
#include "platform/render/camera.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

constexpr const char* kFollow = "*SmoothFollow2D:SmoothFollow2D";

// A bare object to follow with an opponent ahead of it, and the camera at the world's origin.
constexpr const char* kCameraScene = R"({"objects": [
    {"name": "Opponent", "tag": "Car1", "position": [40, 0]},
    {"name": "Target", "tag": "Car", "position": [10, 3]},
    {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -15], "components": [
        {"type": "Camera", "fieldOfView": 60}, {"type": "SmoothFollow2D"}]}]})";

class ChaseCamera : public ::testing::Test {
  public:
    void SetUp() override { load(kCameraScene); }

    void load(const std::string& scene) {
        writeTestAssets(assets, scene);
        game = std::make_unique<GameSession>(assets);
        game->run("load A");
    }

    hr::Camera& camera() { return game->component<hr::Camera>("/MainCamera"); }
    hr::Vec3 cameraAt() { return camera().transform().position(); }
    // Where an object appears in the view: 0 to 1 from the left and from the bottom.
    hr::Vec3 onScreen(const std::string& path) {
        return camera().worldToViewport(game->object(path).transform().position());
    }
    void expectHeldAt(const std::string& path, float x, float y) {
        hr::Vec3 seen = onScreen(path);
        EXPECT_NEAR(seen.x, x, 1e-4f);
        EXPECT_NEAR(seen.y, y, 1e-4f);
        // The distance from the track plane is the car controller's business, never the camera's.
        EXPECT_FLOAT_EQ(cameraAt().z, -15.0f);
    }

    hr::testing::TemporaryFolder assets;
    std::unique_ptr<GameSession> game;
};

TEST_F(ChaseCamera, PicksTheCarATenthOfASecondAfterItStartsAndHoldsItAtThirtyPercentAndHalfway) {
    game->frames(4);  // t = 5/60
    EXPECT_EQ(game->get(std::string(kFollow) + ".target"), nullptr);
    EXPECT_EQ(cameraAt(), (hr::Vec3{0, 0, -15}));
    game->frames(2);  // t = 7/60
    EXPECT_EQ(game->get(std::string(kFollow) + ".target"), "/Target");
    expectHeldAt("/Target", 0.3f, 0.5f);
    // The camera moved in the track plane only, its centre ahead of the car.
    EXPECT_GT(cameraAt().x, 10.0f);
    EXPECT_FLOAT_EQ(cameraAt().y, 3.0f);
}

TEST_F(ChaseCamera, LandsOnTheSpotWithinTheFrameHoweverFarTheCarMoves) {
    game->frames(6);
    hr::GameObject& target = game->object("/Target");
    const float offset = cameraAt().x - 10.0f;
    struct Move {
        float x, y;
    };
    // Far ahead, far back (driving backwards), up and down a hill, then a few small steps.
    for (Move to : {Move{510, 43}, Move{-290, -7}, Move{-289.5f, -6.8f}, Move{-289, -6.5f}, Move{1200, 0}}) {
        GameSession::moveTo(target, {to.x, to.y});
        game->frames(1);
        SCOPED_TRACE(to.x);
        expectHeldAt("/Target", 0.3f, 0.5f);
        // Exactly on the desired spot: neither short of it nor past it.
        EXPECT_NEAR(cameraAt().x - to.x, offset, 1e-3f);
        EXPECT_NEAR(cameraAt().y, to.y, 1e-3f);
    }
    // Standing still, the camera stands still too.
    hr::Vec3 settled = cameraAt();
    game->frames(30);
    EXPECT_EQ(cameraAt(), settled);
}

TEST_F(ChaseCamera, TheTagAndTheHeldPointAreItsOwnFields) {
    const std::string follow = kFollow;
    game->run("set " + follow + ".targetTag \"Car1\"");
    game->run(R"(set )" + follow + R"(.position {"x":0.5,"y":0.25})");
    game->frames(6);
    EXPECT_EQ(game->get(follow + ".target"), "/Opponent");
    expectHeldAt("/Opponent", 0.5f, 0.25f);
}

TEST_F(ChaseCamera, WithNoCarAtATenthOfASecondItNeverFollows) {
    load(R"({"objects": [
        {"name": "Target", "position": [10, 3]},
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -15], "components": [
            {"type": "Camera", "fieldOfView": 60}, {"type": "SmoothFollow2D"}]}]})");
    game->frames(10);
    // A car that turns up later is not looked for again.
    game->run("set /Target.tag \"Car\"");
    game->seconds(1);
    EXPECT_EQ(game->get(std::string(kFollow) + ".target"), nullptr);
    EXPECT_EQ(cameraAt(), (hr::Vec3{0, 0, -15}));
    EXPECT_THAT(game->problems(), ::testing::IsEmpty());
}

TEST_F(ChaseCamera, StaysWhereItIsOnceTheCarIsGone) {
    game->frames(6);
    GameSession::moveTo(game->object("/Target"), {50, 8});
    game->frames(1);
    hr::Vec3 last = cameraAt();
    game->engine().destroy(game->object("/Target"));
    game->frames(30);
    EXPECT_EQ(game->get(std::string(kFollow) + ".target"), nullptr);
    EXPECT_EQ(cameraAt(), last);
    EXPECT_THAT(game->problems(), ::testing::IsEmpty());
}

// In the race: the player's car, not the opponents ahead of it, held at its spot driving forwards and
// backwards.
TEST(ChaseCameraInTheRace, HoldsThePlayersCarForwardsAndBackwards) {
    GameSession race("GreenRoad");
    race.run("wait 1.1");
    StartPoint* grid = StartPoint::instance.get();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->playerCar, nullptr);
    hr::GameObject& player = grid->playerCar->gameObject();
    EXPECT_EQ(race.get(std::string(kFollow) + ".target"), race.get("*StartPoint:StartPoint.playerCar"));
    auto& camera = race.component<hr::Camera>("/MainCamera");

    // Every frame of a stretch of driving the car is at its spot; returns how far the camera went.
    auto follow = [&](int frames) {
        float startX = camera.transform().position().x;
        for (int frame = 0; frame < frames && !::testing::Test::HasFailure(); ++frame) {
            race.frames(1);
            hr::Vec3 seen = camera.worldToViewport(player.transform().position());
            EXPECT_NEAR(seen.x, 0.3f, 1e-3f) << "frame " << frame;
            EXPECT_NEAR(seen.y, 0.5f, 1e-3f) << "frame " << frame;
            EXPECT_FLOAT_EQ(camera.transform().position().z, -15.0f);
        }
        return camera.transform().position().x - startX;
    };
    race.run("down /Canvas/Pedals/Gas");
    EXPECT_GT(follow(180), 20.0f);
    race.run("up /Canvas/Pedals/Gas");
    // Braking to a stop, then reversing.
    race.run("down /Canvas/Pedals/Brake");
    follow(420);
    EXPECT_LT(follow(120), -3.0f);
}

}  // namespace
}  // namespace hillrace::testing
