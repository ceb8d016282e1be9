// The physics as a scene file describes it and as the console reaches it: every component member
// by name, the wheel motor printed in degrees per second, colliders switched off from a script.

#include <gmock/gmock.h>

#include <sstream>

#include "platform/engine/console.h"
#include "tests/physics/physics_fixture.h"

namespace hr::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drives the physics through console scripts over a small car scene and checks exit codes, printed
// lines and error text. A test hands a script to run(), then reads what that one script printed
// through lines(). The engine and console live for the whole test, so a later script carries on in
// the scene an earlier one loaded. Error text gathers across scripts until a test clears it.
class PhysicsConsole : public PhysicsTest {
  public:
    void SetUp() override {
        // Has to come first: the base writes an empty scene to the same path and would wipe out
        // the one below.
        PhysicsTest::SetUp();
        // The ground lies at y 0 and both wheels have radius 0.5 with centres at y 0.5, so they
        // start just touching it. The car sits at y 1.5 with anchors at (-1.1, -1) and (1.1, -1),
        // which puts each anchor exactly on its wheel's centre. The back joint is listed first and
        // is the one with the motor on, so a script's /Car:WheelJoint2D reaches the driven wheel.
        assets.write("scenes/a.json", R"({"objects": [
            {"name": "Level", "components": [{"type": "ChainCollider2D",
                "points": [[-60, 0], [-20, 0], [20, 0], [60, 0]]}]},
            {"name": "Car", "position": [0, 1.5], "layer": "Car", "components": [
                {"type": "Rigidbody2D", "mass": 20, "centerOfMass": [0, -0.2]},
                {"type": "BoxCollider2D", "size": [3, 0.6]},
                {"type": "WheelJoint2D", "connectedBody": "/Back", "anchor": [-1.1, -1],
                 "suspension": {"frequency": 4}, "motor": {"motorSpeed": -1400, "maxMotorTorque": 1000}},
                {"type": "WheelJoint2D", "connectedBody": "/Front", "anchor": [1.1, -1], "useMotor": false}],
             "children": [{"name": "Collector", "components": [{"type": "CircleCollider2D", "isTrigger": true}]}]},
            {"name": "Back", "position": [-1.1, 0.5], "layer": "Car", "components": [
                {"type": "Rigidbody2D", "mass": 2}, {"type": "CircleCollider2D", "radius": 0.5, "friction": 1}]},
            {"name": "Front", "position": [1.1, 0.5], "layer": "Car", "components": [
                {"type": "Rigidbody2D", "mass": 2}, {"type": "CircleCollider2D", "radius": 0.5, "friction": 1}]},
            {"name": "Box", "position": [-10, 0.5], "components": [
                {"type": "Rigidbody2D", "bodyType": "static"}, {"type": "BoxCollider2D"}]}
        ]})");
        // The engine must exist before the console, which is built on a reference to it.
        start();
        console = std::make_unique<Console>(
            *engine, [this] { engine->runFrame(1.0 / 60.0); }, out, errors);
        PhysicsModule().addCommands(*console);
    }

    // Empties the printed output but leaves the errors alone. The tests expect 0 for a script that
    // went through and 2 for a refused one.
    int run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        return console->runScript(in);
    }
    // Reads from a copy of the output, so it can be called repeatedly; a closing newline adds no
    // empty last entry.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

    std::ostringstream out;
    std::ostringstream errors;
    // Declared after the streams it was given, so it is destroyed before them, and before the
    // engine held by the base class.
    std::unique_ptr<Console> console;
};

TEST_F(PhysicsConsole, TheMotorReadsInDegreesPerSecondAndDrivesTheCarForward) {
    ASSERT_EQ(run("load A\n"
                  "get /Car:WheelJoint2D.motor\n"
                  "get /Car:Rigidbody2D.bodyType\n"
                  "get /Car:Rigidbody2D.centerOfMass\n"
                  "get /Car/Collector:CircleCollider2D.attachedRigidbody\n"
                  "get /Box:Rigidbody2D.bodyType\n"),
              0)
        << errors.str();
    // The car's body type is not in the scene and reads back as the default, "dynamic". The
    // collector has no body of its own, so its collider reports the one on its parent, /Car.
    EXPECT_THAT(
        lines(),
        ElementsAre(R"({"get":"/Car:WheelJoint2D.motor","value":{"motorSpeed":-1400,"maxMotorTorque":1000}})",
                    R"({"get":"/Car:Rigidbody2D.bodyType","value":"dynamic"})",
                    R"({"get":"/Car:Rigidbody2D.centerOfMass","value":{"x":0,"y":-0.2}})",
                    R"({"get":"/Car/Collector:CircleCollider2D.attachedRigidbody","value":"/Car"})",
                    R"({"get":"/Box:Rigidbody2D.bodyType","value":"static"})"));
    // At -1400 degrees per second, about -24.4 radians, a wheel of radius 0.5 rolls at roughly
    // 12.2 units per second towards +x. The limits of 5 and 10 leave room for the time spent
    // speeding up.
    EXPECT_EQ(run("wait 3\n"
                  "expect /Car:Rigidbody2D.velocityX > 5\n"
                  "expect /Car.x > 10\n"
                  "expect /Car:WheelJoint2D.jointSpeed < -1000\n"),
              0)
        << errors.str();
}

TEST_F(PhysicsConsole, MembersCanBeSetAndOperationsCalled) {
    // A motor set with one key keeps the other, so the torque stays 1000. Vertical velocity is
    // zeroed first so that the impulse alone decides the result: 40 on a mass of 20 gives 2. The
    // script asks for no frames in between, which would let gravity change it.
    EXPECT_EQ(run("load A\n"
                  "set /Car:WheelJoint2D.motor {\"motorSpeed\":0}\n"
                  "get /Car:WheelJoint2D.motor\n"
                  "set /Car:Rigidbody2D.velocityX 7.5\n"
                  "get /Car:Rigidbody2D.velocityX\n"
                  "set /Car:Rigidbody2D.velocityY 0\n"
                  "call /Car:Rigidbody2D.addImpulse [0, 40]\n"
                  "get /Car:Rigidbody2D.velocityY\n"
                  "set /Box:Rigidbody2D.bodyType \"dynamic\"\n"
                  "get /Box:Rigidbody2D.bodyType\n"),
              0)
        << errors.str();
    EXPECT_THAT(
        lines(),
        ElementsAre(R"({"get":"/Car:WheelJoint2D.motor","value":{"motorSpeed":0,"maxMotorTorque":1000}})",
                    R"({"get":"/Car:Rigidbody2D.velocityX","value":7.5})",
                    R"({"get":"/Car:Rigidbody2D.velocityY","value":2})",
                    R"({"get":"/Box:Rigidbody2D.bodyType","value":"dynamic"})"));
    EXPECT_EQ(run("set /Car:WheelJoint2D.motor {\"speed\":3}\n"), 2);
    EXPECT_THAT(errors.str(), HasSubstr("unknown key \"speed\""));
}

// A ground of one point or a wheel of no radius had been logged without file or line and left out,
// dropping the car into the void: both are bad values where they are written.
TEST_F(PhysicsConsole, AGroundOfFewerThanTwoPointsAndAWheelWithoutRadiusAreBadValues) {
    ASSERT_EQ(run("load A\n"), 0) << errors.str();
    for (const char* line :
         {"set /Level:ChainCollider2D.points [[0, 0]]", "set /Level:ChainCollider2D.points []",
          "set /Back:CircleCollider2D.radius -0.5", "set /Back:CircleCollider2D.radius 0"}) {
        // Cleared on each turn, or a message from an earlier line would satisfy the check for this
        // one.
        errors.str("");
        EXPECT_EQ(run(std::string(line) + "\n"), 2) << line;
        EXPECT_THAT(errors.str(), ::testing::AnyOf(HasSubstr("a chain needs at least two points"),
                                                   HasSubstr("the radius must be positive")));
    }
    // The refused values must have left the old ones in place: index 3 is the last of the four
    // original points. Two points is the shortest chain accepted.
    EXPECT_EQ(run("expect /Level:ChainCollider2D.points.3 == {\"x\":60,\"y\":0}\n"
                  "expect /Back:CircleCollider2D.radius == 0.5\n"
                  "set /Level:ChainCollider2D.points [[-60, 0], [60, 0]]\n"),
              0)
        << errors.str();

    assets.write("scenes/a.json", R"({"objects": [{"name": "Wheel", "components": [
        {"type": "CircleCollider2D", "radius": 0.5}, {"type": "CircleCollider2D",
         "radius": -0.45}]}]})");
    EXPECT_EQ(run("load A\n"), 2);
    EXPECT_THAT(errors.str(), HasSubstr("a.json:3: field 'radius': the radius must be positive"));
    assets.write("scenes/a.json", R"({"objects": [{"name": "Ground",
        "components": [{"type": "ChainCollider2D", "points": [[0, 0]]}]}]})");
    EXPECT_EQ(run("load A\n"), 2);
    EXPECT_THAT(errors.str(), HasSubstr("a.json:2: field 'points': a chain needs at least two points"));
}

TEST_F(PhysicsConsole, AColliderSwitchedOffFromAScriptLetsTheCarFall) {
    // The car starts at y 1.5 and must stay above 1 while the ground holds it. With the ground at
    // y 0, it can only get below -1 by passing through.
    EXPECT_EQ(run("load A\n"
                  "wait 1\n"
                  "expect /Car.y > 1\n"
                  "set /Level:ChainCollider2D.enabled false\n"
                  "wait 1\n"
                  "expect /Car.y < -1\n"
                  "get /Level:ChainCollider2D.inWorld\n"),
              0)
        << errors.str();
    EXPECT_THAT(lines(), ElementsAre(R"({"get":"/Level:ChainCollider2D.inWorld","value":false})"));
}

TEST_F(PhysicsConsole, ATeleportFromTheConsoleMovesTheBody) {
    // The box is static, so nothing but the console moves it; the one frame lets the body take
    // over the object's new place.
    EXPECT_EQ(run("load A\n"
                  "wait 0.5\n"
                  "set /Box.x 40\n"
                  "frames 1\n"
                  "expect /Box:Rigidbody2D.position == {\"x\":40,\"y\":0.5}\n"),
              0)
        << errors.str();
}

// The hash of a scene's motion: equal after the same frames, different after the smallest push, and it
// counts only the bodies in the world (the static box is one; a collider without a body is not).
TEST_F(PhysicsConsole, ThePhysicsHashFollowsEveryBodysMotionToTheBit) {
    // Loads the scene afresh each time, so every hash starts from the same state. The physics
    // command runs last, which makes its report the last line printed.
    auto hashAfter = [this](const std::string& script) {
        out.str("");
        std::istringstream in("load A\n" + script + "physics\n");
        EXPECT_EQ(console->runScript(in), 0) << errors.str();
        Value line = Value::parse(lines().back());
        // Car, Back, Front and Box.
        EXPECT_EQ(line["physics"]["bodies"], 4);
        return line["physics"]["hash"].get<std::string>();
    };
    std::string first = hashAfter("wait 2\n");
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(hashAfter("wait 2\n"), first);
    // Both scripts run two seconds in all, so only the push differs: 0.001 on a wheel of mass 2
    // changes its speed by 0.0005.
    EXPECT_NE(hashAfter("wait 1\ncall /Back:Rigidbody2D.addImpulse [0.001, 0]\nwait 1\n"), first);
    EXPECT_EQ(run("physics now\n"), 2);
}

}  // namespace
}  // namespace hr::testing
