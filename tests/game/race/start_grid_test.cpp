// The start grid's opponents: where they stand, which templates they come from, what Setting_AiCar
// changes on them (and only on them), and the countdown's go that gives all three cars their race
// settings again.

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/race/setting_ai_car.h"
#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A grid away from the origin, turned and set back in depth, over the templates given.
std::string gridScene(const std::string& cars) {
    return R"({"objects": [{"name": "StartPoint", "position": [100, 20, 5], "rotation": 10,
        "components": [{"type": "StartPoint", "cars": )" +
           cars + "}]}]}";
}

// What a car looks like to the rest of the game: the tags, layers and drawing orders of its parts.
struct CarLooks {
    std::string bodyTag, coinTag, bodyLayer, coinLayer, wheelLayer;
    int bodyOrder = 0, wheelOrder = 0;
    bool operator==(const CarLooks&) const = default;
};

void PrintTo(const CarLooks& c, std::ostream* out) {
    *out << "tags " << c.bodyTag << "/" << c.coinTag << ", layers " << c.bodyLayer << "/" << c.coinLayer
         << "/" << c.wheelLayer << ", orders " << c.bodyOrder << "/" << c.wheelOrder;
}

CarLooks looksOf(hr::Engine& engine, CarController& car) {
    hr::GameObject& body = car.gameObject();
    hr::GameObject& root = *body.parent();
    hr::GameObject* coin = root.findDescendant("Body/CoinCollector");
    hr::GameObject* sprite = root.findDescendant("Body/BodySprite");
    hr::GameObject* wheel = root.findDescendant("RearWheel");
    hr::GameObject* front = root.findDescendant("FrontWheel");
    if (!coin || !sprite || !wheel || !front) {
        ADD_FAILURE() << root.name() << " lacks a part of the car templates";
        return {};
    }
    EXPECT_EQ(wheel->getComponent<hr::SpriteRenderer>()->sortingOrder,
              front->getComponent<hr::SpriteRenderer>()->sortingOrder);
    EXPECT_EQ(wheel->layer(), front->layer());
    return {body.tag(),
            coin->tag(),
            engine.layerName(body.layer()),
            engine.layerName(coin->layer()),
            engine.layerName(wheel->layer()),
            sprite->getComponent<hr::SpriteRenderer>()->sortingOrder,
            wheel->getComponent<hr::SpriteRenderer>()->sortingOrder};
}

// With a roster of one, all three cars are copies of one template: the opponents' changes land on the
// opponents' copies alone.
TEST(StartGrid, OpponentsOfThePlayersOwnTemplateAreChangedAndThePlayerIsNot) {
    hr::testing::TemporaryFolder assets;
    writeTestAssets(assets, gridScene(R"(["Car_Jeep"])"));
    GameSession game(assets);
    game.run("load A");
    game.run("wait 0.55");
    StartPoint* grid = StartPoint::instance.get();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->playerCar && grid->CarController1 && grid->CarController2 && grid->Newcar &&
                grid->Newcar1);
    hr::Engine& engine = game.engine();

    EXPECT_EQ(looksOf(engine, *grid->playerCar),
              (CarLooks{"Car", "CoinTrigger", "Car", "Car", "Car", 10, 12}));
    EXPECT_EQ(looksOf(engine, *grid->CarController1),
              (CarLooks{"Car1", "CoinTrigger1", "IgnoreRaycast1", "IgnoreRaycast1", "IgnoreRaycast1", 6, 8}));
    EXPECT_EQ(looksOf(engine, *grid->CarController2),
              (CarLooks{"Car2", "CoinTrigger2", "IgnoreRaycast1", "IgnoreRaycast1", "IgnoreRaycast1", 4, 5}));
    EXPECT_EQ(engine.findAllWithTag("Car"), std::vector<hr::GameObject*>{&grid->playerCar->gameObject()});

    // Each opponent's references are its own copy's.
    for (auto [root, controller, settings] :
         {std::tuple{grid->Newcar.get(), grid->CarController1.get(), grid->Setting_AiCar1.get()},
          std::tuple{grid->Newcar1.get(), grid->CarController2.get(), grid->Setting_AiCar2.get()}}) {
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(&settings->gameObject(), root);
        EXPECT_EQ(controller->gameObject().parent(), root);
        // Parts outside its lists keep their layer and drawing order.
        hr::GameObject* sprite = root->findDescendant("Body/BodySprite");
        EXPECT_EQ(sprite->layer(), engine.layerIndex("Default"));
        EXPECT_EQ(root->findDescendant("Body/Dust")->getComponent<hr::ParticleSystem>()->sortingOrder, 9);
        EXPECT_EQ(root->findDescendant("RearWheel")->tag(), "Untagged");
    }

    // The player on the grid's spot and turn; the opponents 30 and 60 ahead on the grid's height, in
    // the track plane, turned as the grid is.
    const std::vector<std::pair<hr::GameObject*, hr::Vec3>> spots{
        {grid->playerCar->gameObject().parent(), hr::Vec3{100, 20, 5}},
        {grid->Newcar.get(), hr::Vec3{130, 20, 0}},
        {grid->Newcar1.get(), hr::Vec3{160, 20, 0}}};
    for (const auto& [root, at] : spots) {
        EXPECT_EQ(root->transform().position(), at) << root->name();
        EXPECT_NEAR(root->transform().rotation(), 10.0f, 1e-4f);
    }
}

// Any template of the roster, the player's own included, for either opponent.
TEST(StartGrid, OpponentsArePickedFromTheWholeRoster) {
    hr::testing::TemporaryFolder assets;
    writeTestAssets(assets, gridScene(R"(["Car_Jeep", "Car_Pickup", "Car_Buggy"])"));
    std::set<std::string> first, second;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        GameSession game(assets, seed);
        game.run("load A");
        game.run("wait 0.55");
        EXPECT_EQ(game.get("*StartPoint:StartPoint.playerCar"), "/Car_Jeep/Body");
        first.insert(game.get("*StartPoint:StartPoint.Newcar.name").get<std::string>());
        second.insert(game.get("*StartPoint:StartPoint.Newcar1.name").get<std::string>());
    }
    const std::set<std::string> roster{"Car_Jeep", "Car_Pickup", "Car_Buggy"};
    EXPECT_EQ(first, roster);
    EXPECT_EQ(second, roster);
}

// The operations through the console, on a car spawned by hand.
TEST(SettingAiCar, EachOperationChangesTheObjectsOfItsOwnList) {
    GameSession game;
    game.spawn("Car_Rally", "Rally", {0, 5});
    const std::string settings = "/Rally:Setting_AiCar";
    game.run("call " + settings +
             R"(.OnCheckChangeTag {"body": "Car2", "coin": "CoinTrigger2", "bodyorder": 4})");
    EXPECT_EQ(game.get("/Rally/Body.tag"), "Car2");
    EXPECT_EQ(game.get("/Rally/Body/CoinCollector.tag"), "CoinTrigger2");
    EXPECT_EQ(game.get("/Rally/Body/BodySprite:SpriteRenderer.sortingOrder"), 4);
    EXPECT_EQ(game.get("/Rally/Body/BodySprite.tag"), "Untagged");
    EXPECT_EQ(game.get("/Rally/Body.layer"), "Car");

    // A mistyped argument is a bad script line, and nothing changes.
    for (const char* bad :
         {R"({"body": 5, "coin": "CoinTrigger1"})", R"({"body": "Car1", "coin": ["CoinTrigger1"]})",
          R"({"body": "Car1", "coin": "CoinTrigger1", "bodyorder": "6"})", R"("Car1")"}) {
        EXPECT_EQ(game.runScript("call " + settings + ".OnCheckChangeTag " + bad + "\n"), 2) << bad;
        EXPECT_THAT(game.errors(), HasSubstr("bad argument")) << bad;
    }
    EXPECT_EQ(game.get("/Rally/Body.tag"), "Car2");
    EXPECT_EQ(game.get("/Rally/Body/CoinCollector.tag"), "CoinTrigger2");
    EXPECT_EQ(game.get("/Rally/Body/BodySprite:SpriteRenderer.sortingOrder"), 4);

    game.run("call " + settings + ".OnCheckChangeLayerOrder 5");
    EXPECT_EQ(game.get("/Rally/RearWheel:SpriteRenderer.sortingOrder"), 5);
    EXPECT_EQ(game.get("/Rally/FrontWheel:SpriteRenderer.sortingOrder"), 5);
    EXPECT_EQ(game.get("/Rally/Body/BodySprite:SpriteRenderer.sortingOrder"), 4);

    // A layer the project does not have changes nothing and says so.
    game.run("call " + settings + R"(.OnCheckChangeLayer "NoSuchLayer")");
    EXPECT_EQ(game.get("/Rally/Body.layer"), "Car");
    EXPECT_THAT(game.problems(), Contains(HasSubstr("NoSuchLayer")));

    game.run("call " + settings + R"(.OnCheckChangeLayer "IgnoreRaycast1")");
    for (const char* part :
         {"/Rally/Body", "/Rally/Body/CoinCollector", "/Rally/RearWheel", "/Rally/FrontWheel"})
        EXPECT_EQ(game.get(std::string(part) + ".layer"), "IgnoreRaycast1") << part;
    EXPECT_EQ(game.get("/Rally/Body/BodySprite.layer"), "Default");
    EXPECT_EQ(game.get("/Rally/Body/Dust.layer"), "Default");
}

// Whatever became of the cars' settings during the countdown, its go sets them all again.
TEST(StartGrid, TheGoGivesAllThreeCarsTheirRaceSettingsAgain) {
    GameSession race("TrackCountdownRace");
    const std::string g = "*StartPoint:StartPoint";
    race.run("wait 10");
    race.run("set " + g + ".playerCar.powerTemp 1234\nset " + g + ".playerCar.maxSpeed 40\n" + "set " + g +
             ".playerCar.smokeTargetSpeed 1\nset " + g + ".playerCar.EngineSoundS.volume 1\n" + "set " + g +
             ".CarController1.isAI false\nset " + g + ".CarController1.maxSpeed 40\nset " + g +
             ".CarController1.powerTemp 99\nset " + g + ".CarController1.EngineSoundS.volume 1\n" + "set " +
             g + ".CarController2.maxSpeed 3\nset " + g + ".CarController2.smokeTargetSpeed 1");
    race.run("wait 0.45");  // t = 10.47
    EXPECT_FLOAT_EQ(race.number(g + ".playerCar.powerTemp"), 1234);
    EXPECT_FALSE(race.flag(g + ".CarController1.isAI"));
    race.run("until " + g + ".playerCar.powerTemp == 3000 within 0.1");

    EXPECT_FLOAT_EQ(race.number(g + ".playerCar.maxSpeed"), 25);
    EXPECT_FLOAT_EQ(race.number(g + ".playerCar.smokeTargetSpeed"), 22);
    EXPECT_FLOAT_EQ(race.number(g + ".playerCar.EngineSoundS.volume"), 0.5f);
    EXPECT_FALSE(race.flag(g + ".playerCar.isAI"));
    for (const char* opponent : {".CarController1", ".CarController2"}) {
        const std::string car = g + opponent;
        EXPECT_TRUE(race.flag(car + ".isAI")) << opponent;
        EXPECT_FLOAT_EQ(race.number(car + ".powerTemp"), 2500) << opponent;
        EXPECT_FLOAT_EQ(race.number(car + ".maxSpeed"), 15) << opponent;
        EXPECT_FLOAT_EQ(race.number(car + ".smokeTargetSpeed"), 14) << opponent;
        EXPECT_FLOAT_EQ(race.number(car + ".EngineSoundS.volume"), 0) << opponent;
    }
}

}  // namespace
}  // namespace hillrace::testing
