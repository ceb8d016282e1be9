// The Green Road race as a player meets it, through the console: the start grid's timeline and the
// countdown, the opponents kept apart from the player, the finish and the coins on their way into the
// saved balance and onto the level-complete screen.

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

constexpr const char* kGrid = "*StartPoint:StartPoint";

// `load` runs the scene's first frame; each `frames N` below lands N frames of 1/60 s later, a frame or
// two either side of each moment of the timeline.
TEST(RaceTimeline, TheGridSpawnsReleasesAndPowersTheCarsOnTime) {
    GameSession race;
    std::string g = kGrid;
    ASSERT_EQ(race.runScript("prefs set SelectedCar int 2\n"
                       "set StartPoint::isReadCarData false\n"
                       "load GreenRoad\n"
                       // t = 1/60: the player's car stands on the grid.
                       "expect " + g + ".playerCar.x == 0\n"
                       "expect " + g + ".playerCar.tag == \"Car\"\n"
                       "expect " + g + ".playerCar.layer == \"Car\"\n"
                       "expect /Car_Buggy.childCount == 3\n"
                       "expect " + g + ".Newcar == null\n"
                       "expect " + g + ".isRace == false\n"
                       "frames 16\n"  // t = 0.283
                       "expect " + g + ".Newcar == null\n"
                       "frames 3\n"  // t = 0.333
                       "expect " + g + ".Newcar.x == 30\n"
                       "expect " + g + ".Newcar.y > 1.79\n"
                       "expect " + g + ".Newcar.y < 1.81\n"
                       "expect " + g + ".CarController1.tag == \"Car1\"\n"
                       "expect " + g + ".CarController1.layer == \"IgnoreRaycast1\"\n"
                       "expect " + g + ".Newcar1 == null\n"
                       "frames 9\n"  // t = 0.483
                       "expect " + g + ".Newcar1 == null\n"
                       "frames 3\n"  // t = 0.533
                       "expect " + g + ".Newcar1.x == 60\n"
                       "expect " + g + ".CarController2.tag == \"Car2\"\n"
                       "expect " + g + ".isRace == false\n"
                       "expect /Canvas/Pedals.active == false\n"
                       "frames 27\n"  // t = 0.983
                       "expect " + g + ".isRace == false\n"
                       "expect " + g + ".CarController2.isAI == false\n"
                       "frames 3\n"  // t = 1.033
                       "expect " + g + ".isRace == true\n"
                       "expect /Canvas/Pedals.active == true\n"
                       "expect " + g + ".CarController2.isAI == true\n"
                       "expect " + g + ".CarController1.isAI == false\n"
                       "expect StartPoint::isReadCarData == false\n"
                       "frames 27\n"  // t = 1.483
                       "expect " + g + ".playerCar.powerTemp == 1500\n"
                       "expect " + g + ".playerCar.maxSpeed == 31\n"
                       "frames 3\n"  // t = 1.533
                       "expect " + g + ".CarController1.isAI == true\n"
                       "expect " + g + ".playerCar.powerTemp == 3000\n"
                       "expect " + g + ".playerCar.maxSpeed == 25\n"
                       "expect " + g + ".CarController1.powerTemp == 2500\n"
                       "expect " + g + ".CarController1.maxSpeed == 15\n"
                       "expect " + g + ".CarController2.powerTemp == 2500\n"
                       "expect " + g + ".CarController2.maxSpeed == 15\n"
                       "expect StartPoint::isReadCarData == true\n"
                       "expect " + g + ".playerCar.EngineSoundS.volume == 0.5\n"
                       "expect " + g + ".CarController1.EngineSoundS.volume == 0\n"
                       "expect " + g + ".CarController2.EngineSoundS.volume == 0\n"),
              0)
        << race.errors();
    // The collectors and the drawing orders (two cars may come from one template, so not by path).
    hillrace::StartPoint* grid = hillrace::StartPoint::instance.get();
    ASSERT_NE(grid, nullptr);
    struct Expected {
        hillrace::Setting_AiCar* settings;
        const char* coinTag;
        int bodyOrder, wheelOrder;
    };
    for (const Expected& e : {Expected{grid->Setting_AiCar1.get(), "CoinTrigger1", 6, 8},
                              Expected{grid->Setting_AiCar2.get(), "CoinTrigger2", 4, 5}}) {
        ASSERT_NE(e.settings, nullptr);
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
    EXPECT_EQ(race.engine().findAllWithTag("Car").size(), 1u);
    EXPECT_EQ(race.engine().findAllWithTag("CoinTrigger").size(), 1u);
}

TEST(RaceTimeline, TheCountdownBeepsThreeTimesAndGivesTheGoAtTenAndAHalfSeconds) {
    GameSession race;
    std::string c = "*StartSound_Controller:StartSound_Controller";
    ASSERT_EQ(race.runScript("load GreenRoad\n"
                       "frames 177\n"  // t = 2.967
                       "expect " + c + ".soundId == 0\n"
                       "expect /Countdown/Beep1:AudioSource.isPlaying == false\n"
                       "frames 3\n"  // t = 3.017
                       "expect " + c + ".soundId == 1\n"
                       "expect " + c + ".Siron.sprite == \"ui_start_light_0\"\n"
                       "expect /Countdown/Beep1:AudioSource.isPlaying == true\n"
                       "expect " + c + ".em1 == true\n"
                       "expect " + c + ".em2 == true\n"
                       "frames 63\n"  // t = 4.067: the flare is over
                       "expect " + c + ".em1 == false\n"
                       "expect /Countdown/FireLeft/Sparks:ParticleSystem.emissionEnabled == false\n"
                       "frames 86\n"  // t = 5.483
                       "expect " + c + ".soundId == 1\n"
                       "frames 3\n"  // t = 5.533
                       "expect " + c + ".soundId == 2\n"
                       "expect " + c + ".Siron.sprite == \"ui_start_light_1\"\n"
                       "expect /Countdown/Beep2:AudioSource.isPlaying == true\n"
                       "frames 147\n"  // t = 7.983
                       "expect " + c + ".soundId == 2\n"
                       "frames 3\n"  // t = 8.033
                       "expect " + c + ".soundId == 3\n"
                       "expect " + c + ".Siron.sprite == \"ui_start_light_2\"\n"
                       "expect /Countdown/Beep3:AudioSource.isPlaying == true\n"
                       "expect /Canvas/Go:Animator.enabled == false\n"
                       "set *StartPoint:StartPoint.isRace false\n"
                       "frames 147\n"  // t = 10.483
                       "expect " + c + ".soundId == 3\n"
                       "expect *StartPoint:StartPoint.isRace == false\n"
                       "frames 3\n"  // t = 10.533
                       "expect " + c + ".soundId == 4\n"
                       "expect " + c + ".Siron.sprite == \"ui_start_light_3\"\n"
                       "expect /Countdown/GoBeep:AudioSource.isPlaying == true\n"
                       "expect /Countdown/FlameLeft:ParticleSystem.isPlaying == true\n"
                       "expect /Countdown/FlameRight:ParticleSystem.isPlaying == true\n"
                       "expect /Canvas/Go:Animator.enabled == true\n"
                       "expect *StartPoint:StartPoint.isRace == true\n"
                       "expect *StartPoint:StartPoint.CarController1.smokeTargetSpeed == 14\n"
                       "expect *StartPoint:StartPoint.playerCar.smokeTargetSpeed == 22\n"
                       "frames 300\n"
                       "expect " + c + ".soundId == 4\n"),
              0)
        << race.errors();
}

TEST(RaceTimeline, APauseDuringTheCountdownDelaysTheGoByThePausedTime) {
    GameSession race;
    std::string c = "*StartSound_Controller:StartSound_Controller";
    ASSERT_EQ(race.runScript("load GreenRoad\n"
                       "wait 1.5\n"
                       "call /Pause:Pause.Pausing\n"
                       "wait 2\n"
                       "call /Pause:Pause.Resume\n"
                       "frames 537\n"  // 10.467 s of game time
                       "expect " + c + ".soundId == 3\n"
                       "frames 6\n"
                       "expect " + c + ".soundId == 4\n"),
              0)
        << race.errors();
}

// A coin laid on a car: the player's collector takes it, an opponent's passes through it.
GameObject& layCoin(Engine& engine, const GameObject& on) {
    GameObject& coin = engine.createObject("TestCoin");
    auto& trigger = coin.addComponent<CircleCollider2D>();
    trigger.isTrigger = true;
    trigger.radius = 0.5f;
    coin.addComponent<hillrace::ScoreItem>();
    coin.transform().setPosition(on.transform().position());
    return coin;
}

TEST(Opponents, CollectNothingAndPassThroughThePlayerAndEachOther) {
    GameSession race;
    ASSERT_EQ(race.runScript("prefs set Coins int 40\nload GreenRoad\nwait 1.6\n"), 0);
    hillrace::StartPoint* grid = hillrace::StartPoint::instance.get();
    ASSERT_NE(grid, nullptr);
    Ref<GameObject> onOpponent = &layCoin(race.engine(), grid->CarController1->gameObject());
    race.frames(3);
    EXPECT_TRUE(onOpponent);
    EXPECT_EQ(race.get("*GameManager:GameManager.Coins"), 40);
    Ref<GameObject> onPlayer = &layCoin(race.engine(), grid->playerCar->gameObject());
    race.frames(3);
    EXPECT_FALSE(onPlayer);
    EXPECT_EQ(race.get("*GameManager:GameManager.Coins"), 140);
    EXPECT_EQ(race.get("*BubbleLoad:BubbleLoad._coinCount1"), 100);

    // Both opponents dropped onto the player's car: nobody is pushed aside.
    hillrace::CarController* player = grid->playerCar.get();
    Vec3 at = player->transform().position();
    for (hillrace::CarController* opponent : {grid->CarController1.get(), grid->CarController2.get()}) {
        opponent->isAI = false;
        opponent->HoriTemp = 0;
        opponent->motorBack.motorSpeed = 0;
        GameObject* root = opponent->gameObject().parent();
        Vec3 offset = opponent->transform().position() - root->transform().position();
        root->transform().setPosition(at - offset);
        for (Rigidbody2D* part : root->getComponentsInChildren<Rigidbody2D>()) {
            part->setVelocity({0, 0});
            part->setAngularVelocity(0);
        }
    }
    race.frames(30);
    for (hillrace::CarController* opponent : {grid->CarController1.get(), grid->CarController2.get()}) {
        EXPECT_LT((opponent->transform().position() - player->transform().position()).length(), 1.0f);
    }
    EXPECT_LT(std::fabs(player->transform().rotation()), 5.0f);
}

}  // namespace
}  // namespace hr::testing
