// The race as a player meets it, through the console: the Green Road's start grid timeline (no
// countdown there), the countdown of a race scene that has one and the start it holds until the go,
// the opponents kept apart from the player, the coins on their way into the saved balance.

#include <gmock/gmock.h>

#include "game/race/bubble_load.h"
#include "game/race/game_manager.h"
#include "game/race/setting_ai_car.h"
#include "game/race/start_point.h"
#include "game/track/score_item.h"
#include "game/vehicle/car_controller.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/game/game_session.h"

namespace hr::testing {
namespace {

using hillrace::testing::GameSession;

using ::testing::Contains;

// A script with "$grid" standing for the start grid and "$countdown" for the start countdown.
std::string withNames(std::string script) {
    for (auto [name, target] : {std::pair{"$grid", "*StartPoint:StartPoint"},
                                std::pair{"$countdown", "*StartSound_Controller:StartSound_Controller"}}) {
        // Each search starts again from the front, which ends only because neither target contains
        // the name it replaces. "$grid.isRace" becomes "*StartPoint:StartPoint.isRace".
        for (size_t at; (at = script.find(name)) != std::string::npos;)
            script.replace(at, std::string_view(name).size(), target);
    }
    return script;
}

// `load` runs the scene's first frame; each `frames N` below lands N frames of 1/60 s later, a frame or
// two either side of each moment of the timeline.
TEST(RaceTimeline, TheGridSpawnsReleasesAndPowersTheCarsOnTime) {
    GameSession race;
    // The checks bracket the moments 0.3, 0.5, 1.0 and 1.5 s. Loading runs one frame, so 16 more
    // make 17/60 = 0.283 s, and another 3 make 20/60 = 0.333 s. The opponent at 60 starts driving
    // at the 1.0 s step and the one at 30 only at the 1.5 s step. The count has to stay the last
    // command, because its output is read back below as the last line.
    ASSERT_EQ(race.runScript(withNames(R"(
prefs set SelectedCar int 2
set StartPoint::isReadCarData false
load GreenRoad
# t = 1/60: the player's car stands on the grid.
expect $grid.playerCar.x > -0.01
expect $grid.playerCar.x < 0.01
expect $grid.playerCar.tag == "Car"
expect $grid.playerCar.layer == "Car"
expect /Car_Buggy.childCount == 3
expect $grid.Newcar == null
expect $grid.isRace == false
frames 16  # t = 0.283
expect $grid.Newcar == null
frames 3  # t = 0.333
expect $grid.Newcar.x == 30
expect $grid.Newcar.y > 1.79
expect $grid.Newcar.y < 1.81
expect $grid.CarController1.tag == "Car1"
expect $grid.CarController1.layer == "IgnoreRaycast1"
expect $grid.Newcar1 == null
frames 9  # t = 0.483
expect $grid.Newcar1 == null
frames 3  # t = 0.533
expect $grid.Newcar1.x == 60
expect $grid.CarController2.tag == "Car2"
expect $grid.isRace == false
expect /Canvas/Pedals.active == false
frames 27  # t = 0.983
expect $grid.isRace == false
expect $grid.CarController2.isAI == false
frames 3  # t = 1.033
expect $grid.isRace == true
expect /Canvas/Pedals.active == true
expect $grid.CarController2.isAI == true
expect $grid.CarController1.isAI == false
expect StartPoint::isReadCarData == false
frames 27  # t = 1.483
expect $grid.playerCar.powerTemp == 1500
expect $grid.playerCar.maxSpeed == 31
frames 3  # t = 1.533
expect $grid.CarController1.isAI == true
expect $grid.playerCar.powerTemp == 3000
expect $grid.playerCar.maxSpeed == 25
expect $grid.CarController1.powerTemp == 2500
expect $grid.CarController1.maxSpeed == 15
expect $grid.CarController2.powerTemp == 2500
expect $grid.CarController2.maxSpeed == 15
expect StartPoint::isReadCarData == true
expect $grid.playerCar.EngineSoundS.volume == 0.5
expect $grid.CarController1.EngineSoundS.volume == 0
expect $grid.CarController2.EngineSoundS.volume == 0
count *StartSound_Controller
)")),
              0)
        << race.errors();
    // The collectors and the drawing orders (two cars may come from one template, so not by path).
    hillrace::StartPoint* grid = hillrace::StartPoint::instance.get();
    // Fetched after the script has loaded the scene, and checked before its opponents are reached
    // through it.
    ASSERT_NE(grid, nullptr);
    struct Expected {
        hillrace::Setting_AiCar* settings;
        const char* coinTag;
        int bodyOrder, wheelOrder;
    };
    // The orders of the two opponents do not interleave: 6 and 8 for the first, 4 and 5 for the
    // second, with the wheels above the body's number in both.
    for (const Expected& e : {Expected{grid->Setting_AiCar1.get(), "CoinTrigger1", 6, 8},
                              Expected{grid->Setting_AiCar2.get(), "CoinTrigger2", 4, 5}}) {
        ASSERT_NE(e.settings, nullptr);
        // Guards the indexing below: entry 1 carries the body's sprite and entry 2 is the coin
        // collector.
        ASSERT_EQ(e.settings->vehicle_tag.size(), 3u);
        GameObject& collector = *e.settings->vehicle_tag[2];
        EXPECT_EQ(collector.tag(), e.coinTag);
        EXPECT_EQ(collector.layer(), race.engine().layerIndex("IgnoreRaycast1"));
        EXPECT_EQ(e.settings->vehicle_tag[1]->getComponent<SpriteRenderer>()->sortingOrder, e.bodyOrder);
        for (auto& tyre : e.settings->Tyre_Parts) {
            EXPECT_EQ(tyre->sortingOrder, e.wheelOrder);
            EXPECT_EQ(tyre->gameObject().layer(), race.engine().layerIndex("IgnoreRaycast1"));
        }
    }
    // The opponents and their collectors carry numbered tags, so a search for the plain tag must
    // find the player's alone. An opponent left with the plain tag would raise the count to 2 or
    // more.
    EXPECT_EQ(race.engine().findAllWithTag("Car").size(), 1u);
    EXPECT_EQ(race.engine().findAllWithTag("CoinTrigger").size(), 1u);
    EXPECT_EQ(race.lines().back(), R"({"count":"*StartSound_Controller","value":0})")
        << "the first map starts at once, without a countdown";
}

TEST(Countdown, BeepsThreeTimesAndGivesTheGoAtTenAndAHalfSeconds) {
    GameSession race;
    // The lights change at 3, 5.5, 8 and 10.5 s, 2.5 s apart, and each change is checked from both
    // sides. The script clears isRace after the third beep, so finding it true after the last step
    // shows that the go set it. The closing 300 frames show that the counter stays at 4.
    ASSERT_EQ(race.runScript(withNames(R"(
load TrackCountdownRace
frames 177  # t = 2.967
expect $countdown.soundId == 0
expect /Countdown/Beep1:AudioSource.isPlaying == false
frames 3  # t = 3.017
expect $countdown.soundId == 1
expect $countdown.Siron.sprite == "ui_start_light_0"
expect /Countdown/Beep1:AudioSource.isPlaying == true
expect $countdown.em1 == true
expect $countdown.em2 == true
frames 63  # t = 4.067: the flare is over
expect $countdown.em1 == false
expect /Countdown/FireLeft/Sparks:ParticleSystem.emissionEnabled == false
frames 86  # t = 5.483
expect $countdown.soundId == 1
frames 3  # t = 5.533
expect $countdown.soundId == 2
expect $countdown.Siron.sprite == "ui_start_light_1"
expect /Countdown/Beep2:AudioSource.isPlaying == true
frames 147  # t = 7.983
expect $countdown.soundId == 2
frames 3  # t = 8.033
expect $countdown.soundId == 3
expect $countdown.Siron.sprite == "ui_start_light_2"
expect /Countdown/Beep3:AudioSource.isPlaying == true
expect /Canvas/Go:Animator.enabled == false
set *StartPoint:StartPoint.isRace false
frames 147  # t = 10.483
expect $countdown.soundId == 3
expect *StartPoint:StartPoint.isRace == false
frames 3  # t = 10.533
expect $countdown.soundId == 4
expect $countdown.Siron.sprite == "ui_start_light_3"
expect /Countdown/GoBeep:AudioSource.isPlaying == true
expect /Countdown/FlameLeft:ParticleSystem.isPlaying == true
expect /Countdown/FlameRight:ParticleSystem.isPlaying == true
expect /Canvas/Go:Animator.enabled == true
expect *StartPoint:StartPoint.isRace == true
expect *StartPoint:StartPoint.CarController1.smokeTargetSpeed == 14
expect *StartPoint:StartPoint.playerCar.smokeTargetSpeed == 22
frames 300
expect $countdown.soundId == 4
)")),
              0)
        << race.errors();
}

TEST(Countdown, APauseDelaysTheGoByThePausedTime) {
    GameSession race;
    // One load frame, 90 frames of the first wait and 537 after the pause make 628/60 = 10.467 s
    // of game time, just short of the go. If the 2 s of pause counted, the countdown would already
    // stand at 12.467 s and soundId would be 4.
    ASSERT_EQ(race.runScript(withNames(R"(
load TrackCountdownRace
wait 1.5
call /Pause:Pause.Pausing
wait 2
call /Pause:Pause.Resume
frames 537  # 10.467 s of game time
expect $countdown.soundId == 3
frames 6
expect $countdown.soundId == 4
)")),
              0)
        << race.errors();
}

// Nothing moves before the go: the pedals show from 1 s, but the car, held on the gas pedal or the
// keyboard, and both opponents stand on the grid; at the go all three leave.
struct HeldStart {
    const char* name;
    // A console line put into the script as it stands; it must leave the gas held, as nothing
    // presses it again at the go.
    const char* holdGas;
};

void PrintTo(const HeldStart& start, std::ostream* out) {
    *out << start.name;
}

// Adds nothing of its own; it only ties the parameter type to the suite.
class CountdownStart : public ::testing::TestWithParam<HeldStart> {};

TEST_P(CountdownStart, HoldsTheGridUntilTheGoAndAGasAlreadyHeldDrivesAtTheGo) {
    GameSession race;
    // The first literal is wrapped in std::string because two C strings cannot be added. It ends
    // with a newline and the last one begins with one, which gives holdGas a line to itself. The 1
    // load frame, 66 waited and 560 more make 627/60 = 10.45 s, and 6 further frames pass the go.
    // HoriTemp at 0 with the gas held shows that the input is kept from the car, beyond the car
    // merely not having moved yet.
    ASSERT_EQ(race.runScript(withNames(std::string(R"(
load TrackCountdownRace
wait 1.1
expect /Canvas/Pedals.active == true
)") + GetParam().holdGas + R"(
frames 560  # t = 10.45
expect $countdown.soundId == 3
expect $grid.isRace == false
expect $grid.playerCar.HoriTemp == 0
expect $grid.playerCar.x > -0.2
expect $grid.playerCar.x < 0.2
expect $grid.CarController1.isAI == false
expect $grid.CarController1.x > 29.8
expect $grid.CarController1.x < 30.2
expect $grid.CarController2.isAI == false
expect $grid.CarController2.x > 59.8
expect $grid.CarController2.x < 60.2
frames 6  # t = 10.55
expect $countdown.soundId == 4
expect $grid.isRace == true
expect $grid.CarController1.isAI == true
expect $grid.CarController2.isAI == true
expect $grid.playerCar.powerTemp == 3000
wait 1
expect $grid.playerCar.x > 2
expect $grid.CarController1.x > 31
expect $grid.CarController2.x > 61
)")),
              0)
        << race.errors();
}

// The pedal and the drive axis are separate ways in, and the hold has to cover both.
INSTANTIATE_TEST_SUITE_P(Race, CountdownStart,
                         ::testing::Values(HeldStart{"GasPedal", "down /Canvas/Pedals/Gas"},
                                           HeldStart{"Keyboard", "axis 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Countdown, ItsCounterHoldsAtTheLimitOfInt) {
    GameSession race;
    // 2147483647 is the largest 32-bit int, so one more increment would be signed overflow, which
    // is undefined in C++. The call must leave the counter where it is and still show the last
    // light.
    ASSERT_EQ(race.runScript(withNames(R"(
load TrackCountdownRace
set $countdown.soundId 2147483647
call $countdown.OnCheckStartSoundPlay
frames 2
expect $countdown.soundId == 2147483647
expect $countdown.Siron.sprite == "ui_start_light_3"
)")),
              0)
        << race.errors();
}

// A coin laid on a car: the player's collector takes it, an opponent's passes through it.
GameObject& layCoin(Engine& engine, const GameObject& on) {
    GameObject& coin = engine.createObject("TestCoin");
    auto& trigger = coin.addComponent<CircleCollider2D>();
    // A trigger reports an overlap without pushing, so the coin cannot disturb the car it is laid
    // on.
    trigger.isTrigger = true;
    trigger.radius = 0.5f;
    coin.addComponent<hillrace::ScoreItem>();
    coin.transform().setPosition(on.transform().position());
    // The engine keeps the object, and being collected destroys it, so callers hold it through a
    // Ref and not through this reference.
    return coin;
}

TEST(Opponents, CollectNothingAndPassThroughThePlayerAndEachOther) {
    GameSession race;
    // 1.6 s is past the last step of the grid timeline at 1.5 s, so both opponents exist and are
    // driving. The 40 coins give a known balance to count from.
    ASSERT_EQ(race.runScript("prefs set Coins int 40\nload GreenRoad\nwait 1.6\n"), 0);
    hillrace::StartPoint* grid = hillrace::StartPoint::instance.get();
    ASSERT_NE(grid, nullptr);
    // The Ref turns false once the object is destroyed, which is how the test tells a collected
    // coin from one still lying there.
    Ref<GameObject> onOpponent = &layCoin(race.engine(), grid->CarController1->gameObject());
    // Gives the physics a few steps to notice the overlap before the coin is looked at.
    race.frames(3);
    EXPECT_TRUE(onOpponent);
    EXPECT_EQ(race.get("*GameManager:GameManager.Coins"), 40);
    Ref<GameObject> onPlayer = &layCoin(race.engine(), grid->playerCar->gameObject());
    race.frames(3);
    EXPECT_FALSE(onPlayer);
    // The coin is worth 100, so 40 becomes 140; the earlier coin on the opponent added nothing.
    // The bubble's counter holds the 100 alone, without the starting balance.
    EXPECT_EQ(race.get("*GameManager:GameManager.Coins"), 140);
    EXPECT_EQ(race.get("*BubbleLoad:BubbleLoad._coinCount1"), 100);

    // Both opponents dropped onto the player's car: nobody is pushed aside.
    hillrace::CarController* player = grid->playerCar.get();
    // Copied once before the loop, so both opponents are put on the same spot even if the player's
    // car shifts.
    Vec3 at = player->transform().position();
    for (hillrace::CarController* opponent : {grid->CarController1.get(), grid->CarController2.get()}) {
        // Switched off first so that the AI does not drive the car away again; the input and motor
        // speed it had already set are then cleared by hand.
        opponent->isAI = false;
        opponent->HoriTemp = 0;
        opponent->motorBack.motorSpeed = 0;
        GameObject* root = opponent->gameObject().parent();
        // The controller sits on a child of the car's root, so the root is placed short by the
        // distance between them. With the root at 0, the body at 30 and the player at 2, the
        // offset is 30, the root goes to -28 and the body lands on 2.
        Vec3 offset = opponent->transform().position() - root->transform().position();
        root->transform().setPosition(at - offset);
        // Moving the root does not stop its bodies, so each part's speed is cleared; otherwise a
        // car could roll off by itself and look as if it had been pushed.
        for (Rigidbody2D* part : root->getComponentsInChildren<Rigidbody2D>()) {
            part->setVelocity({0, 0});
            part->setAngularVelocity(0);
        }
    }
    // Half a second, time enough for solid bodies lying inside one another to be forced apart.
    race.frames(30);
    for (hillrace::CarController* opponent : {grid->CarController1.get(), grid->CarController2.get()}) {
        EXPECT_LT((opponent->transform().position() - player->transform().position()).length(), 1.0f);
    }
    // The player's car must also stay level, since a push from an overlapping car could tip it
    // without moving it far.
    EXPECT_LT(std::fabs(player->transform().rotation()), 5.0f);
}

}  // namespace
}  // namespace hr::testing
