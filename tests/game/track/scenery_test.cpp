// Scenery that moves: backgrounds scrolled by a car's signed speed, drifting and spinning objects, the
// endless pulse of a sign, each in game time; and the connection screen, whose bar fills while it waits
// three seconds of game time before it opens the race scene of the stored map.

#include <gmock/gmock.h>

#include <cmath>

#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / GameSession::kFramesPerSecond;

// A background of the scene and the speed that drives it.
struct Background {
    std::string component;  // the scrolling component, "/Object:Type"
    std::string renderer;
    std::string carSpeed;  // the member it should read

    std::string member(std::string_view field) const { return component + "." + std::string(field); }
};

const Background kNearHills{"/NearHills:ScrollTexture", "/NearHills:QuadRenderer",
                            "*StartPoint:StartPoint.playerCar.speed"};
const Background kFarHills{"/FarHills:ScrollTexture", "/FarHills:QuadRenderer",
                           "*StartPoint:StartPoint.playerCar.speed"};
const Background kMenuHills{"/MenuHills:ScrollTexture_Menu", "/MenuHills:QuadRenderer",
                            "/MenuCar/Body:CarController.speed"};

// Runs frames checking each against one scroll step: the offset moves by the frame's game time × the
// car's speed (as the car measured it after the frame before) ÷ scrollSpeed, and the renderer's texture
// shows it. Returns how far the offset moved over all of them.
float scrollFrames(GameSession& game, const Background& background, int count, float timeScale = 1.0f) {
    const float divisor = game.number(background.member("scrollSpeed"));
    const float start = game.number(background.member("offset"));
    for (int i = 0; i < count; ++i) {
        const float speed = game.number(background.carSpeed);
        const float before = game.number(background.member("offset"));
        game.frames(1);
        const float after = game.number(background.member("offset"));
        EXPECT_EQ(game.number(background.member("CheckSpeed")), speed);
        EXPECT_FLOAT_EQ(after, before + kFrame * timeScale * speed / divisor)
            << background.component << " frame " << i;
        EXPECT_EQ(game.number(background.renderer + ".textureOffset.x"), after);
        EXPECT_EQ(game.number(background.renderer + ".textureOffset.y"), 0.0f);
    }
    return game.number(background.member("offset")) - start;
}

// The race's backgrounds take the player's car 0.1 s of game time after their first frame; the car
// drops onto the road and moves from the start, but they stand still until then.
struct TakeCase {
    const char* name;
    float timeScale;
    int framesWithoutCar;
};

void PrintTo(const TakeCase& c, std::ostream* out) {
    *out << c.name;
}

class ScrollTextureStart : public ::testing::TestWithParam<TakeCase> {};

TEST_P(ScrollTextureStart, TakesThePlayersCarATenthOfASecondIn) {
    const TakeCase& c = GetParam();
    GameSession game;
    game.engine().time().setTimeScale(c.timeScale);
    game.run("load TrackScenery");
    int framesWithoutCar = 0;
    while (game.get(kNearHills.member("CarController")).is_null() && framesWithoutCar < 30) {
        EXPECT_EQ(game.number(kNearHills.member("offset")), 0.0f);
        game.frames(1);
        ++framesWithoutCar;
    }
    EXPECT_EQ(framesWithoutCar, c.framesWithoutCar);
    EXPECT_GT(std::fabs(game.number("*StartPoint:StartPoint.playerCar.speed")), 0.1f);
    EXPECT_EQ(game.get(kNearHills.member("CarController")), "/TrackTestCar/Body");
    EXPECT_EQ(game.get(kFarHills.member("CarController")), "/TrackTestCar/Body");
    EXPECT_EQ(game.number(kNearHills.member("offset")), 0.0f);
    EXPECT_GT(scrollFrames(game, kNearHills, 10, c.timeScale), 0.0f);
    EXPECT_THAT(game.problems(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scales, ScrollTextureStart,
                         ::testing::Values(TakeCase{"FullSpeed", 1.0f, 6}, TakeCase{"SlowMotion", 0.5f, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollTexture, FollowsTheSignedSpeedOfThePlayersCar) {
    GameSession game("TrackScenery");
    game.seconds(0.2);

    // The car settles and comes to rest: the backgrounds follow it, then stand still.
    EXPECT_GT(scrollFrames(game, kNearHills, 60), 0.0f);
    ASSERT_TRUE(
        game.framesUntil([&] { return game.number("*StartPoint:StartPoint.playerCar.speed") == 0.0f; }, 300));
    EXPECT_EQ(scrollFrames(game, kNearHills, 30), 0.0f);
    EXPECT_EQ(scrollFrames(game, kFarHills, 30), 0.0f);

    // Gas scrolls them forward, the far hills at an eighth of the rate of the near ones.
    game.run("call /Pedals:CarInput.Gas");
    EXPECT_GT(scrollFrames(game, kNearHills, 60), 0.1f);
    game.run("call /Pedals:CarInput.ReleaseGasBrake");
    EXPECT_NEAR(game.number(kFarHills.member("offset")) * 8.0f, game.number(kNearHills.member("offset")),
                1e-4f);

    // A held brake counts the speed negative from the first frame, so the backgrounds run backwards.
    game.run("call /Pedals:CarInput.Brake");
    game.frames(1);
    EXPECT_LT(game.number("*StartPoint:StartPoint.playerCar.speed"), 0.0f);
    EXPECT_LT(scrollFrames(game, kNearHills, 90), -0.1f);
    EXPECT_LT(scrollFrames(game, kFarHills, 30), 0.0f);
    EXPECT_THAT(game.problems(), IsEmpty());
}

TEST(ScrollTexture_Menu, ScrollsWithTheCarOfItsSceneFromTheFirstFrames) {
    GameSession game("TrackMenu");
    game.frames(1);
    EXPECT_NE(game.number(kMenuHills.member("offset")), 0.0f) << "no wait for a car it already has";

    // The demo car drives off; the scene's own car comes to rest and holds the background.
    ASSERT_TRUE(game.framesUntil([&] { return game.number(kMenuHills.carSpeed) == 0.0f; }, 300));
    EXPECT_GT(game.number("StartPoint1::instance.playerCar.speed"), 1.0f);
    EXPECT_EQ(scrollFrames(game, kMenuHills, 30), 0.0f);

    game.run("set /MenuCar/Body:CarController.HoriTemp 1");
    EXPECT_GT(scrollFrames(game, kMenuHills, 60), 0.1f);
    game.run("set /MenuCar/Body:CarController.HoriTemp -1");
    game.frames(1);
    EXPECT_LT(scrollFrames(game, kMenuHills, 90), -0.1f);
    EXPECT_THAT(game.problems(), IsEmpty());
}

// The sign pulses from (2, 1, 1) by 0.1 each way and back, 0.5 s a half: its scale after this much game
// time of the pulse, from `from`.
float pulseAt(float from, double seconds) {
    double phase = std::fmod(seconds / 0.5, 2.0);
    return from + 0.1f * static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
}

// Everything of the scenery runs on game time: a pause stands it still, a slow motion slows it.
struct ScaleCase {
    const char* name;
    float scale;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class SceneryUnderTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SceneryUnderTimeScale, MovesAtTheRateOfGameTime) {
    const float scale = GetParam().scale;
    GameSession game("TrackScenery");
    game.frames(66);
    game.run("call /Pedals:CarInput.Gas");
    game.frames(30);
    const int pulseFrames = 1 + 66 + 30;  // the sign's pulse began with the scene's first frame
    const float balloonY = game.number("/Balloon.y");
    const float turnedX = game.number("/TurnedBalloon.x");
    const float turnedY = game.number("/TurnedBalloon.y");
    const float spinY = game.number("/SpinnerY:Y.speed");
    const float spinZ = game.number("/Hub/SpinnerZ.rotation");

    game.engine().time().setTimeScale(scale);
    const float scrolled = scrollFrames(game, kNearHills, 60, scale);
    const float seconds = scale;  // of game time in those 60 frames

    EXPECT_NEAR(game.number("/Balloon.y") - balloonY, 10.0f * seconds, 1e-3f);
    // Up its own axis, which a quarter turn points to the left.
    EXPECT_NEAR(game.number("/TurnedBalloon.x") - turnedX, -10.0f * seconds, 1e-3f);
    EXPECT_NEAR(game.number("/TurnedBalloon.y"), turnedY, 1e-3f);
    // Y turns at +200° a second (its default), Z at −90° (its field), both as world angles.
    EXPECT_NEAR(game.number("/SpinnerY:Y.speed") - spinY, 200.0f * seconds, 1e-3f);
    EXPECT_NEAR(game.object("/SpinnerY").transform().eulerAngles().y, game.number("/SpinnerY:Y.speed"),
                1e-3f);
    EXPECT_NEAR(game.number("/Hub/SpinnerZ.rotation") - spinZ, -90.0f * seconds, 1e-3f);
    EXPECT_NEAR(game.number("/Hub/SpinnerZ.rotation"), game.number("/Hub/SpinnerZ:Z.speed"), 1e-3f);
    EXPECT_NEAR(game.number("/Sign.scaleX"), pulseAt(2.0f, pulseFrames * kFrame + seconds), 1e-4f);
    if (scale == 0.0f) {
        EXPECT_EQ(scrolled, 0.0f);
    } else {
        EXPECT_GT(scrolled, 0.0f);
    }
    EXPECT_THAT(game.problems(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scales, SceneryUnderTimeScale,
                         ::testing::Values(ScaleCase{"Paused", 0.0f}, ScaleCase{"SlowMotion", 0.5f},
                                           ScaleCase{"FullSpeed", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scale_Effect, LoopsGrowAndShrinkAndAReactivationPulsesFromTheScaleItHasThen) {
    GameSession game("TrackScenery");
    auto scale = [&] { return game.object("/Sign").transform().localScale(); };
    // The pulse began with the scene's first frame, which has run.
    int frame = 1;
    for (int until : {15, 30, 45, 60, 75, 90, 105}) {
        game.frames(until - frame);
        frame = until;
        const double seconds = frame * kFrame;
        EXPECT_NEAR(scale().x, pulseAt(2.0f, seconds), 1e-4f) << "at frame " << frame;
        EXPECT_NEAR(scale().y, pulseAt(1.0f, seconds), 1e-4f) << "at frame " << frame;
        EXPECT_NEAR(scale().z, pulseAt(1.0f, seconds), 1e-4f) << "at frame " << frame;
    }

    // Hidden halfway up a grow, it keeps that scale; shown again, it pulses by 0.1 from there.
    game.run("set /Sign.active false");
    game.frames(40);
    EXPECT_NEAR(scale().x, 2.05f, 1e-4f);
    EXPECT_NEAR(scale().y, 1.05f, 1e-4f);
    game.run("set /Sign.active true");
    frame = 0;
    for (int until : {15, 30, 45, 60, 90}) {
        game.frames(until - frame);
        frame = until;
        EXPECT_NEAR(scale().x, pulseAt(2.05f, frame * kFrame), 1e-4f) << frame << " frames after";
        EXPECT_NEAR(scale().y, pulseAt(1.05f, frame * kFrame), 1e-4f) << frame << " frames after";
    }
    EXPECT_THAT(game.problems(), IsEmpty());
}

// A spin and a pulse far down the road stand still while the camera is away and, once it comes, are
// where they would have been had they run all along; with no camera to see by, they run everywhere.
TEST(SceneryForTheEye, RunsNearTheCameraAndCatchesUpWhenTheCameraComes) {
    GameSession game("TrackScenery");
    game.frames(59);  // a second of the scene, its first frame included
    EXPECT_NEAR(game.number("/SpinnerY:Y.speed"), 200.0f, 1e-2f);
    EXPECT_EQ(game.number("/FarSpinner:Y.speed"), 0.0f);
    EXPECT_EQ(game.number("/FarSign.scaleX"), 1.0f);

    game.run("set /Camera:SmoothFollow2D.enabled false");
    game.run("set /Camera.x 600");
    game.frames(1);
    const double seconds = 61 * kFrame;
    EXPECT_NEAR(game.number("/FarSpinner:Y.speed"), 200.0f * seconds, 1e-2f);
    EXPECT_NEAR(game.object("/FarSpinner").transform().eulerAngles().y, game.number("/FarSpinner:Y.speed"),
                1e-3f);
    EXPECT_NEAR(game.number("/FarSign.scaleX"), pulseAt(1.0f, seconds), 1e-4f);
    game.frames(30);
    EXPECT_NEAR(game.number("/FarSpinner:Y.speed"), 200.0f * (seconds + 30 * kFrame), 1e-2f);
    EXPECT_NEAR(game.number("/FarSign.scaleX"), pulseAt(1.0f, seconds + 30 * kFrame), 1e-4f);
    // Left behind by the camera, the sign near the start holds its scale.
    const float nearSign = game.number("/Sign.scaleX");
    game.frames(10);
    EXPECT_EQ(game.number("/Sign.scaleX"), nearSign);

    // Without a camera nothing tells near from far: the spinner near the start, still since the camera
    // left it 41 frames ago, catches up and runs on.
    EXPECT_NEAR(game.number("/SpinnerY:Y.speed"), 200.0f, 1e-2f);
    game.run("set /Camera:Camera.enabled false");
    game.frames(1);
    EXPECT_NEAR(game.number("/SpinnerY:Y.speed"), 200.0f * (1.0f + 42 * kFrame), 1e-2f);
    game.frames(1);
    EXPECT_NEAR(game.number("/SpinnerY:Y.speed"), 200.0f * (1.0f + 43 * kFrame), 1e-2f);
    EXPECT_NEAR(game.number("/FarSpinner:Y.speed"), 200.0f * (seconds + 42 * kFrame), 1e-2f);
    EXPECT_THAT(game.problems(), IsEmpty());
}

// A prop's bob that only the eye needs waits far down the road while the camera is away and, once it
// comes, stands where it would have had it run all along; one not marked so runs everywhere.
TEST(SceneryForTheEye, AnAnimatorOnlyNearTheCameraCatchesUpWhenTheCameraComes) {
    GameSession game("TrackScenery");
    game.frames(59);
    EXPECT_NEAR(game.number("/NearBob:Animator.stateTime"), 1.0f, 1e-4f);
    EXPECT_NEAR(game.number("/NearBob.y"), 1.0f, 1e-4f);
    EXPECT_EQ(game.number("/FarBob:Animator.stateTime"), 0.0f);
    EXPECT_EQ(game.number("/FarBob.y"), 0.0f);
    EXPECT_GT(game.number("/FarBobEverywhere:Animator.stateTime"), 0.9f);

    game.run("set /Camera:SmoothFollow2D.enabled false");
    game.run("set /Camera.x 600");
    game.frames(70);
    // 130 frames in: into the second pass of two seconds.
    const float seconds = 130 * kFrame - 2.0f;
    EXPECT_NEAR(game.number("/FarBob:Animator.stateTime"), seconds, 1e-4f);
    EXPECT_NEAR(game.number("/FarBob.y"), seconds, 1e-4f);
    EXPECT_EQ(game.text("/FarBob:Animator.currentState"), "Bob");
    // Left behind by the camera, the one near the start holds where it was.
    const float nearY = game.number("/NearBob.y");
    game.frames(10);
    EXPECT_EQ(game.number("/NearBob.y"), nearY);
    EXPECT_NEAR(game.number("/FarBob.y"), seconds + 10 * kFrame, 1e-4f);
    EXPECT_THAT(game.problems(), IsEmpty());
}

// The connection screen opens the race scene of the stored map, the list indexed by the map number
// itself; a number outside the list opens its first scene and says so.
struct ConnectCase {
    const char* name;
    const char* saved;  // console line run before the screen starts
    const char* opens;
    const char* warning;  // part of the log line, or nullptr for none
};

void PrintTo(const ConnectCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerConnect : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(PlayerConnect, FillsTheBarForThreeSecondsThenOpensTheStoredMapsScene) {
    const ConnectCase& c = GetParam();
    GameSession game("TrackConnect", {c.saved});
    // 0.3 a second from the first frame.
    game.frames(59);
    EXPECT_NEAR(game.number("/Canvas/Bar:Image.fillAmount"), 0.3f, 1e-4f);
    game.frames(120);
    EXPECT_NEAR(game.number("/Canvas/Bar:Image.fillAmount"), 0.9f, 1e-4f);
    EXPECT_EQ(game.sceneName(), "TrackConnect");
    EXPECT_THAT(game.problems(), IsEmpty());

    game.frames(1);
    EXPECT_EQ(game.sceneName(), c.opens);
    if (c.warning) {
        ASSERT_EQ(game.problems().size(), 1u);
        EXPECT_THAT(game.problems().front(), HasSubstr(c.warning));
    } else {
        EXPECT_THAT(game.problems(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, PlayerConnect,
    ::testing::Values(ConnectCase{"MapTwo", "prefs set currentTrack int 2", "TrackMap2", nullptr},
                      ConnectCase{"MapOne", "prefs set currentTrack int 1", "TrackMap1", nullptr},
                      ConnectCase{"NoMapStored", "prefs clear", "TrackMap0", nullptr},
                      ConnectCase{"MapPastTheList", "prefs set currentTrack int 3", "TrackMap0",
                                  "saved map 3 has no scene among 3"},
                      ConnectCase{"NegativeMap", "prefs set currentTrack int -1", "TrackMap0",
                                  "saved map -1 has no scene among 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerConnect, TheBarStopsFullAndTheWaitIsGameTime) {
    GameSession game("TrackConnect", {"prefs set currentTrack int 2"});
    game.run("set /Canvas/Bar:Image.fillAmount 0.95");
    game.frames(10);
    EXPECT_NEAR(game.number("/Canvas/Bar:Image.fillAmount"), 1.0f, 1e-5f);
    game.frames(60);
    EXPECT_EQ(game.number("/Canvas/Bar:Image.fillAmount"), 1.0f);

    // A pause holds both the bar and the wait.
    game.run("set /Canvas/Bar:Image.fillAmount 0");
    game.engine().time().setTimeScale(0.0f);
    game.frames(300);
    EXPECT_EQ(game.number("/Canvas/Bar:Image.fillAmount"), 0.0f);
    game.engine().time().setTimeScale(1.0f);
    game.frames(109);
    EXPECT_EQ(game.sceneName(), "TrackConnect");
    EXPECT_NEAR(game.number("/Canvas/Bar:Image.fillAmount"), 0.545f, 1e-4f);
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "TrackMap2");
    EXPECT_THAT(game.problems(), IsEmpty());
}

}  // namespace
}  // namespace hillrace::testing
