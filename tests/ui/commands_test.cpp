// The event-list codec, and the console's press, down and up commands through the real console: a
// finger at the control's centre, routed like a real one.

#include <gmock/gmock.h>

#include <sstream>

#include "platform/engine/console.h"
#include "platform/ui/button.h"
#include "platform/ui/event_list.h"
#include "platform/ui/image.h"
#include "tests/engine/ticker.h"
#include "tests/render/render_fixture.h"
#include "tests/ui/ui_test_scene.h"

namespace hr::testing {
namespace {

using ::testing::HasSubstr;

// Decodes lists of calls from JSON and invokes them on one scene object, then drives pointer
// commands through a real Console at buttons on a canvas. Each fixture starts rendering and builds
// its scene in SetUp, so a test body can look paths up at once. Button events land as pings on
// Ticker objects under /Counters; the counts last for the whole test, so later expectations
// include earlier presses. A command that succeeds returns 0, and one that is refused returns 2
// with its reason in the errors stream.
class EventListTest : public RenderTest {
  public:
    void SetUp() override {
        RenderTest::SetUp();
        startRendering();
        // Two components on one object let a target name its component ("/Target:Ticker") or leave
        // it to be found by the operation ("/Target" with SetQualityLevel).
        scene(
            R"({"objects": [{"name": "Target", "components": [{"type": "Ticker"}, {"type": "RenderSettings"}]}]})");
    }
    // Paths are resolved while decoding, so the scene must exist before this is called; a wrong
    // path throws ValueError here, not at invoke.
    EventList parse(const std::string& json) {
        EventList list;
        FieldCodec<EventList>::fromValue(list, Value::parse(json), engine->resolver());
        return list;
    }
};

TEST_F(EventListTest, CallsGoToTheNamedComponentWithTheirArgument) {
    EventList list = parse(R"([{"target": "/Target:Ticker", "operation": "Ping"},
                               {"target": "/Target", "operation": "SetQualityLevel", "argument": 2},
                               {"target": "/Target", "operation": "SetQualityLevel"}])");
    // A call without an argument of its own takes the one the control passes (a panel index).
    EXPECT_EQ(list.invoke(*engine, Value(4)), 3);
    // Ping takes no argument, and the 4 handed to invoke does not stop it from running.
    EXPECT_EQ(component<Ticker>("/Target").pings, 1);
    // The calls run in list order: the second sets 2 from its own argument, then the third, having
    // none, sets the 4 passed in.
    EXPECT_EQ(renderer->qualityLevel(), 4);
    // The third call is written back without an argument, so the 4 it borrowed during invoke was
    // not stored in the list.
    EXPECT_EQ(
        toJsonText(FieldCodec<EventList>::toValue(list)),
        R"([{"target":"/Target:Ticker","operation":"Ping"},{"target":"/Target","operation":"SetQualityLevel","argument":2},)"
        R"({"target":"/Target","operation":"SetQualityLevel"}])");
    // A call whose target has gone is logged and skipped.
    engine->destroy(*engine->findByPath("/Target"));
    // All three calls name /Target, so the count of calls made drops from 3 to 0, without an
    // exception.
    frames(1);
    EXPECT_EQ(list.invoke(*engine), 0);
}

TEST_F(EventListTest, MistakesInDataAreReportedWithWhatIsWrong) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The messages must tell near misses apart: a named component lacking the operation, no
    // component on the object having it, and an element that is no call at all, reported by its
    // index from 0.
    for (const Case& c :
         {Case{R"({"target": "/Target"})", "expected a list of calls"},
          Case{R"([{"operation": "Ping"}])", "needs a \"target\""},
          Case{R"([{"target": "/Target"}])", "needs an \"operation\""},
          Case{R"([{"target": "/Nobody", "operation": "Ping"}])", "no object at /Nobody"},
          Case{R"([{"target": "/Target:Button", "operation": "Ping"}])", "has no Button"},
          Case{R"([{"target": "/Target:Ticker", "operation": "Jump"}])", "Ticker has no operation Jump"},
          Case{R"([{"target": "/Target", "operation": "Jump"}])",
               "no component on /Target has the operation Jump"},
          Case{R"([{"target": "/Target:Ticker", "operation": "Ping", "argument": 1}])", "takes no argument"},
          Case{R"([{"target": "/Target", "operation": "Ping", "when": 2}])", "unknown key \"when\""},
          Case{R"([7])", "call 0: expected"}}) {
        try {
            // The failure below is reached only when parse does not throw. It is not fatal, so the
            // remaining cases still run.
            parse(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ValueError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.json;
        }
    }
}

class PointerCommandsTest : public RenderTest {
  public:
    void SetUp() override {
        RenderTest::SetUp();
        startRendering();
        // The callback lets a command run engine frames by itself, which is how one console line
        // can span a press and its release.
        console = std::make_unique<Console>(
            *engine, [this] { frames(1); }, out, errors);
        UserInterfaceModule().addCommands(*console);
        // Cover is a later sibling with the same centre as Hidden but half its width, so Hidden
        // shows around the edges while its centre is blocked. The false on Locked makes it not
        // interactable.
        scene(canvasScene(
            buttonObject("Gas", 600, -300, 200, 200) + "," + buttonObject("Brake", -600, -300, 200, 200) +
                "," + buttonObject("Locked", 0, 0, 200, 200, false) + "," +
                buttonObject("Hidden", 0, 300, 200, 200) + "," + buttonObject("Cover", 0, 300, 100, 100) +
                R"(, {"name": "Label", "components": [{"type": "Text", "raycastTarget": false}]})",
            countersFor({"Gas", "Brake", "Locked", "Hidden", "Cover"})));
    }
    // Clears only the error text, so a message check sees the last command alone; what is printed
    // to out keeps adding up.
    int run(const std::string& line) {
        errors.str("");
        return console->runLine(line);
    }
    int pings(const std::string& counter) { return component<Ticker>("/Counters/" + counter).pings; }

    // Declared before the console that writes to them, so they are destroyed after it.
    std::ostringstream out, errors;
    std::unique_ptr<Console> console;
};

TEST_F(PointerCommandsTest, PressClicksAndDownUpHoldAcrossFrames) {
    uint64_t before = engine->time().frameCount();
    EXPECT_EQ(run("press /Canvas/Gas"), 0) << errors.str();
    // One press takes exactly two frames, and yields one down, one up and one click on the
    // counters.
    EXPECT_EQ(engine->time().frameCount() - before, 2u);
    EXPECT_EQ(pings("GasDown") + pings("GasUp") + pings("GasClick"), 3);
    // Two held controls at once, released one by one.
    EXPECT_EQ(run("down /Canvas/Gas"), 0) << errors.str();
    EXPECT_EQ(run("down /Canvas/Brake"), 0) << errors.str();
    EXPECT_TRUE(component<Button>("/Canvas/Gas").isPressed());
    EXPECT_TRUE(component<Button>("/Canvas/Brake").isPressed());
    EXPECT_EQ(run("get /Canvas/Gas:Button.isPressed"), 0);
    EXPECT_THAT(out.str(), HasSubstr(R"({"get":"/Canvas/Gas:Button.isPressed","value":true})"));
    // Letting go of Gas must not release Brake, which is held separately.
    EXPECT_EQ(run("up /Canvas/Gas"), 0) << errors.str();
    EXPECT_FALSE(component<Button>("/Canvas/Gas").isPressed());
    EXPECT_TRUE(component<Button>("/Canvas/Brake").isPressed());
    EXPECT_EQ(run("up /Canvas/Brake"), 0) << errors.str();
    // One click comes from the press and one from the down and up pair.
    EXPECT_EQ(pings("GasClick"), 2);
    EXPECT_EQ(pings("BrakeDown"), 1);
}

TEST_F(PointerCommandsTest, ControlsAFingerCannotReachAreScriptErrors) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c :
         {Case{"press /Canvas/Hidden", "/Canvas/Hidden is covered at its centre by /Canvas/Cover (Image)"},
          Case{"down /Canvas/Locked", "/Canvas/Locked is not interactable"},
          Case{"press /Canvas/Label", "/Canvas/Label is not a control"},
          Case{"press /Canvas/Nothing", "unknown target /Canvas/Nothing"},
          Case{"up /Canvas/Gas", "/Canvas/Gas is not held down"}, Case{"press", "press needs a target"}}) {
        EXPECT_EQ(run(c.line), 2) << c.line;
        EXPECT_THAT(errors.str(), HasSubstr(c.message)) << c.line;
    }
    // Done after the table because its "up /Canvas/Gas" case needs Gas active to get the "not held
    // down" message.
    engine->findByPath("/Canvas/Gas")->setActive(false);
    EXPECT_EQ(run("press /Canvas/Gas"), 2);
    EXPECT_THAT(errors.str(), HasSubstr("is not active"));
    // A refused command must leave no trace: none of these controls received a down.
    EXPECT_EQ(pings("HiddenDown") + pings("LockedDown") + pings("GasDown"), 0);
}

// The resting mouse lights up the control a click there would reach, and only that one.
TEST_F(PointerCommandsTest, TheRestingMouseHoversTheControlItWouldClick) {
    // Empties out first so that the whole printed line can be compared.
    auto hovered = [&] {
        out.str("");
        EXPECT_EQ(run("hover"), 0) << errors.str();
        return out.str();
    };
    Button& gas = component<Button>("/Canvas/Gas");
    // Copied before the mouse arrives, since hovering changes the tint.
    const Color normal = component<Image>("/Canvas/Gas").tint;
    EXPECT_EQ(run("hover /Canvas/Gas"), 0) << errors.str();
    EXPECT_EQ(hovered(), "{\"hover\":\"/Canvas/Gas\"}\n");
    EXPECT_TRUE(gas.isHovered());
    EXPECT_EQ(component<Image>("/Canvas/Gas").tint, gas.highlightedColor);
    // Without this, equal colours would let the highlight check pass on a button that never
    // changed.
    EXPECT_NE(gas.highlightedColor, normal);

    EXPECT_EQ(run("hover /Canvas/Brake"), 0) << errors.str();
    EXPECT_FALSE(gas.isHovered());
    EXPECT_EQ(component<Image>("/Canvas/Gas").tint, normal);
    EXPECT_TRUE(component<Button>("/Canvas/Brake").isHovered());

    struct Case {
        const char* name;
        const char* at;      // the control whose centre the mouse rests on
        const char* hovers;  // what `hover` prints then
    };
    for (const Case& c : {Case{"covered", "/Canvas/Hidden", "/Canvas/Cover"},
                          Case{"not interactable", "/Canvas/Locked", nullptr}}) {
        // Sets the mouse directly, because the hover command refuses a control that cannot be
        // clicked, as the Locked check near the end shows.
        engine->input().setHover(ui->frameOf(*engine->findByPath(c.at))->centre());
        frames(1);
        EXPECT_EQ(hovered(), c.hovers ? "{\"hover\":\"" + std::string(c.hovers) + "\"}\n"
                                      : std::string("{\"hover\":null}\n"))
            << c.name;
    }

    // Held down by the mouse it shows pressed, not hovered; switched off or left, nothing is hovered.
    const Vec2 centre = ui->frameOf(*engine->findByPath("/Canvas/Gas"))->centre();
    engine->input().setHover(centre);
    engine->input().queuePointer(PointerPhase::Down, InputState::kMouseFinger, centre);
    frames(1);
    EXPECT_FALSE(gas.isHovered());
    EXPECT_EQ(component<Image>("/Canvas/Gas").tint, gas.pressedColor);
    engine->input().queuePointer(PointerPhase::Up, InputState::kMouseFinger, centre);
    frames(1);
    // The lift does not move the resting mouse, so the hover comes back by itself.
    EXPECT_TRUE(gas.isHovered());
    engine->findByPath("/Canvas/Gas")->setActive(false);
    frames(1);
    EXPECT_FALSE(gas.isHovered());
    EXPECT_EQ(hovered(), "{\"hover\":null}\n");
    engine->findByPath("/Canvas/Gas")->setActive(true);
    EXPECT_EQ(run("hover /Canvas/Brake"), 0) << errors.str();
    EXPECT_EQ(run("hover off"), 0) << errors.str();
    EXPECT_EQ(hovered(), "{\"hover\":null}\n");
    EXPECT_EQ(run("hover /Canvas/Locked"), 2) << "a mouse rests only over a control it could click";
    EXPECT_EQ(pings("BrakeClick") + pings("BrakeDown"), 0) << "hovering clicks nothing";
}

}  // namespace
}  // namespace hr::testing
