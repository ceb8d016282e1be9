// The input module without a window: events handed over as the pump would, the keyboard axis eased
// the way players expect, keys, focus listeners, window close, and pointers into the user interface.

#include <gtest/gtest.h>

#include "platform/input/input_module.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "tests/engine/ticker.h"

#include <cstring>
#include "tests/render/render_fixture.h"
#include "tests/ui/ui_test_scene.h"

namespace hr::testing {
namespace {

// Builds SDL events by hand and feeds them to the input system, so keys, controllers, touches and
// window changes are tested with no real window or device. Each fixture test calls startInput
// first, then passes events to handleEvent. From there two paths lead on: updateAxis moves the
// keyboard axis by a given time step, while frames(1) publishes key presses and pointers for one
// frame. Results are read from the engine's shared input state, from the widgets, or from counters
// wired to the buttons.
SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
    // The braces zero the whole union, so fields that are not set here, such as modifiers and
    // scancode, read as 0 and not as leftovers.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// One step of the axis: from current towards target for the given seconds, ending at expected.
struct EaseCase {
    float current, target, seconds, expected;
};

// GoogleTest finds this overload by its argument type and prints the sentence instead of the raw
// bytes of a failing case.
void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << c.current << " towards " << c.target << " for " << c.seconds << " s";
}

class AxisEase : public ::testing::TestWithParam<EaseCase> {};

// The step is 3 times the seconds, cut off at the target: 0.9 + 0.3 ends at 1. When the target
// lies on the other side of zero the step starts from 0, so -1 towards 1 for 1/60 s gives 0.05 and
// not -0.95. A step of no time leaves the value as it is.
TEST_P(AxisEase, MovesAtThreeUnitsASecondAndSnapsToZeroWhenReversing) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(InputSystem::easeAxis(c.current, c.target, c.seconds), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AxisEase,
                         ::testing::Values(EaseCase{0, 1, 0.1f, 0.3f},       // pressing
                                           EaseCase{0.9f, 1, 0.1f, 1.0f},    // never past the target
                                           EaseCase{0.6f, 0, 0.1f, 0.3f},    // released: back towards 0
                                           EaseCase{0.6f, -1, 0.1f, -0.3f},  // reversed: from 0
                                           EaseCase{-1, 1, 1.0f / 60, 0.05f}, EaseCase{0.5f, 1, 0, 0.5f}));

class InputSystemTest : public RenderTest {
  public:
    // Must come first in each test, since input is null until then. Rendering is started before
    // the input module, and the system is then looked up in the engine.
    InputSystem& startInput() {
        startRendering();
        startModule(*engine, InputModule());
        input = engine->subsystem<InputSystem>();
        return *input;
    }
    InputSystem* input = nullptr;
};

TEST_F(InputSystemTest, ArrowsAndLettersDriveTheHorizontalAxis) {
    startInput();
    // The event only marks the key as held; the axis moves in updateAxis, here by 3 * 0.1 = 0.3.
    input->handleEvent(keyEvent(SDLK_RIGHT, true));
    input->updateAxis(0.1f);
    EXPECT_NEAR(engine->input().axis("Horizontal"), 0.3f, 1e-5f);
    // The target turns from 1 to -1. Easing straight on would give 0.3 - 0.3 = 0, so the -0.3
    // proves the jump to zero.
    input->handleEvent(keyEvent(SDLK_RIGHT, false));
    input->handleEvent(keyEvent(SDLK_a, true));
    input->updateAxis(0.1f);
    EXPECT_NEAR(engine->input().axis("Horizontal"), -0.3f, 1e-5f) << "reversing starts from 0";
    // Both directions at once cancel out.
    input->handleEvent(keyEvent(SDLK_d, true));
    input->updateAxis(1.0f);
    EXPECT_EQ(engine->input().axis("Horizontal"), 0.0f);
    // A script's held axis wins over the keyboard.
    engine->input().holdAxis("Horizontal", 0.7f);
    // With A released only D is held and the keyboard alone would reach 1, so reading 0.7 shows
    // that the held value comes first.
    input->handleEvent(keyEvent(SDLK_a, false));
    input->updateAxis(1.0f);
    EXPECT_FLOAT_EQ(engine->input().axis("Horizontal"), 0.7f);
}

TEST_F(InputSystemTest, KeyDownsReachTheGameOnceAndNotWhileTyping) {
    startInput();
    scene(canvasScene(
        R"({"name": "Field", "components": [{"type": "RectTransform", "sizeDelta": [400, 80]}, {"type": "Image"},
        {"type": "InputField"}]})"));
    input->handleEvent(keyEvent(SDLK_h, true));
    input->handleEvent(keyEvent(SDLK_h, true, true));  // held: the repeats are not new presses
    input->handleEvent(keyEvent(SDLK_ESCAPE, true));
    // Key presses become readable with the next frame and last for that frame only, which is why
    // the second frame finds H gone.
    frames(1);
    EXPECT_TRUE(engine->input().keyDown("H"));
    EXPECT_TRUE(engine->input().keyDown("Escape"));
    frames(1);
    EXPECT_FALSE(engine->input().keyDown("H"));
    // With the field focused, letters are text: the developer keys must not fire while typing a code.
    ui->focus(&component<InputField>("/Canvas/Field"));
    // The lines below make sense only if the field really took the focus, hence the ASSERT.
    ASSERT_TRUE(engine->input().textWanted());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "h");
    // While typing, a letter's key press and its text arrive as separate events, and only the text
    // may reach the field. It goes from empty to "h", back to empty by Backspace and to "h" again,
    // and Return then submits it.
    input->handleEvent(keyEvent(SDLK_h, true));
    input->handleEvent(text);
    input->handleEvent(keyEvent(SDLK_BACKSPACE, true));
    input->handleEvent(text);
    input->handleEvent(keyEvent(SDLK_RETURN, true));
    frames(1);
    EXPECT_FALSE(engine->input().keyDown("H"));
    EXPECT_FALSE(engine->input().keyDown("Return"));
    EXPECT_EQ(component<InputField>("/Canvas/Field").text(), "h");
    EXPECT_FALSE(component<InputField>("/Canvas/Field").focused()) << "Return submits and lets go";
    // A game controller's Start pauses like Escape.
    SDL_Event start{};
    start.type = SDL_CONTROLLERBUTTONDOWN;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    input->handleEvent(start);
    frames(1);
    EXPECT_TRUE(engine->input().keyDown("Escape"));
    EXPECT_EQ(InputSystem::keyName(SDLK_F12), "F12");
    // Keys with the same meaning share one name, so scripts need not tell the keypad's Enter or
    // the right Shift apart. A key without a name gives an empty string.
    EXPECT_EQ(InputSystem::keyName(SDLK_KP_ENTER), "Return");
    EXPECT_EQ(InputSystem::keyName(SDLK_RSHIFT), "Shift");
    EXPECT_EQ(InputSystem::keyName(SDLK_CAPSLOCK), "");
}

// The own name must be an empty string and not null where there is none, because the test reads
// its first character.
struct ButtonCase {
    SDL_GameControllerButton button;
    const char* menuKey;  // what the menus read
    const char* ownKey;   // the button's own name; empty for the d-pad
};

// The fixture is not a parameterised one, so the parameter comes in through the separate
// interface.
class ControllerButtons : public InputSystemTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ControllerButtons, GoDownAsTheirMenuKeyAndTheirOwnNameInOneFrame) {
    startInput();
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.button = static_cast<uint8_t>(GetParam().button);
    input->handleEvent(press);
    frames(1);
    EXPECT_TRUE(engine->input().keyDown(GetParam().menuKey));
    if (*GetParam().ownKey) {
        EXPECT_TRUE(engine->input().keyDown(GetParam().ownKey));
    }
    frames(1);
    // A controller press lasts one frame just like a key, even though no release was sent.
    EXPECT_FALSE(engine->input().keyDown(GetParam().menuKey));
}

// Y stands for no menu key, so both columns hold its own name.
INSTANTIATE_TEST_SUITE_P(Buttons, ControllerButtons,
                         ::testing::Values(ButtonCase{SDL_CONTROLLER_BUTTON_A, "Return", "PadA"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_B, "Escape", "PadB"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_START, "Escape", "PadStart"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_BACK, "F1", "PadBack"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_Y, "PadY", "PadY"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left", ""}));

TEST_F(InputSystemTest, ReboundAxisKeysDriveTheAxisAndTheOldOnesNoLonger) {
    startInput();
    // The first list pulls the axis to -1 and the second to 1; several keys may share a direction.
    engine->input().setAxisKeys("Horizontal", {{"s"}, {"w", "up"}});
    input->handleEvent(keyEvent(SDLK_RIGHT, true));
    input->updateAxis(1.0f);
    EXPECT_EQ(engine->input().axis("Horizontal"), 0.0f);
    input->handleEvent(keyEvent(SDLK_RIGHT, false));
    input->handleEvent(keyEvent(SDLK_UP, true));
    input->updateAxis(1.0f);
    EXPECT_EQ(engine->input().axis("Horizontal"), 1.0f);
    // Up has to be released first, or it would cancel S and leave the axis at 0.
    input->handleEvent(keyEvent(SDLK_UP, false));
    input->handleEvent(keyEvent(SDLK_s, true));
    input->updateAxis(1.0f);
    EXPECT_EQ(engine->input().axis("Horizontal"), -1.0f);
    // Keys held while the window loses focus never send their release.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->handleEvent(lost);
    // A whole second is up to 3 units of travel, enough to come back from -1 to 0 once S no longer
    // counts as held.
    input->updateAxis(1.0f);
    EXPECT_EQ(engine->input().axis("Horizontal"), 0.0f);
}

TEST_F(InputSystemTest, AKeyFilterTakesKeysBeforeAnyoneReadsThemNewestFirst) {
    startInput();
    std::vector<std::string> older, newer;
    // A filter that returns true takes the key: neither older filters nor the game see it. W stops
    // at the newer one, F1 passes it and stops at the older one, and Escape passes both.
    int first = engine->input().addKeyFilter([&](const std::string& key) {
        older.push_back(key);
        return key == "F1";
    });
    int second = engine->input().addKeyFilter([&](const std::string& key) {
        newer.push_back(key);
        return key == "W";
    });
    input->handleEvent(keyEvent(SDLK_w, true));
    input->handleEvent(keyEvent(SDLK_F1, true));
    input->handleEvent(keyEvent(SDLK_ESCAPE, true));
    frames(1);
    EXPECT_FALSE(engine->input().keyDown("W"));
    EXPECT_FALSE(engine->input().keyDown("F1"));
    EXPECT_TRUE(engine->input().keyDown("Escape"));
    EXPECT_EQ(newer, (std::vector<std::string>{"W", "F1", "Escape"}));
    EXPECT_EQ(older, (std::vector<std::string>{"F1", "Escape"})) << "the newer filter took W first";
    // Both filters write into vectors of this test, so they are removed by their ids before those
    // vectors go away.
    engine->input().removeKeyFilter(second);
    engine->input().removeKeyFilter(first);
    input->handleEvent(keyEvent(SDLK_w, true));
    frames(1);
    EXPECT_TRUE(engine->input().keyDown("W"));
}

TEST_F(InputSystemTest, FocusChangesReachTheListenersAndCloseQuits) {
    startInput();
    std::vector<bool> seen;
    int id = engine->input().addFocusListener([&](bool focused) { seen.push_back(focused); });
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->handleEvent(event);
    // On phones the application events take the place of window focus: coming to the foreground
    // counts as gained and going to the background as lost.
    event.type = SDL_APP_DIDENTERFOREGROUND;
    input->handleEvent(event);
    event.type = SDL_APP_WILLENTERBACKGROUND;
    input->handleEvent(event);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(engine->input().focused());
    engine->input().removeFocusListener(id);
    event.type = SDL_APP_DIDENTERFOREGROUND;
    input->handleEvent(event);
    // The removed listener must not hear the last event, so the count stays at 3.
    EXPECT_EQ(seen.size(), 3u);
    // A held arrow is let go when the window loses focus (its release would never come).
    input->handleEvent(keyEvent(SDLK_RIGHT, true));
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->handleEvent(event);
    input->updateAxis(1.0f);
    EXPECT_EQ(input->keyboardAxis(), 0.0f);
    EXPECT_FALSE(engine->quitRequested());
    event.type = SDL_QUIT;
    input->handleEvent(event);
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(InputSystemTest, MouseAndTouchesAreFingersOfTheUserInterface) {
    startInput();
    scene(canvasScene(
        buttonObject("Brake", -600, -300, 200, 200) + "," + buttonObject("Gas", 600, -300, 200, 200),
        countersFor({"Brake", "Gas"})));
    // Without a window the mouse gives canvas units already and a touch a fraction of the canvas.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 960 + 600;
    press.button.y = 540 + 300;
    input->handleEvent(press);
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.touchId = 1;
    touch.tfinger.fingerId = 77;
    // 360 / 1920 = 0.1875 of the width, which must come out again as 360 canvas units.
    touch.tfinger.x = (960.0f - 600.0f) / 1920.0f;
    touch.tfinger.y = (540.0f + 300.0f) / 1080.0f;
    input->handleEvent(touch);
    // The same touch arriving as a mouse event is not a second finger.
    SDL_Event echoed = press;
    echoed.button.which = SDL_TOUCH_MOUSEID;
    // The echo is placed over Brake, so taking it for a real press would show in the pointers or
    // in Brake's count.
    echoed.button.x = 960 - 600;
    input->handleEvent(echoed);
    frames(1);
    // The frame's pointers, in canvas units, are what the user interface routed.
    const std::vector<PointerInput>& pointers = engine->input().pointers();
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0].finger, InputState::kMouseFinger);
    EXPECT_EQ(pointers[0].canvas, (Vec2{1560, 840}));
    EXPECT_EQ(pointers[1].phase, PointerPhase::Down);
    EXPECT_NEAR(pointers[1].canvas.x, 360, 1e-3f);
    EXPECT_NEAR(pointers[1].canvas.y, 840, 1e-3f);
    EXPECT_EQ(component<Ticker>("/Counters/GasDown").pings, 1);
    EXPECT_EQ(component<Ticker>("/Counters/BrakeDown").pings, 1);
    // The release keeps the position of the press: a click needs both on the same button.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    input->handleEvent(release);
    touch.type = SDL_FINGERUP;
    input->handleEvent(touch);
    frames(1);
    EXPECT_EQ(component<Ticker>("/Counters/GasClick").pings, 1);
    EXPECT_EQ(component<Ticker>("/Counters/BrakeClick").pings, 1);
    // A mouse button held while the window loses focus is let go: its release would never come.
    input->handleEvent(press);
    frames(1);
    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->handleEvent(away);
    frames(1);
    // The first of the two came from the ordinary release above, the second from losing the focus.
    EXPECT_EQ(component<Ticker>("/Counters/GasUp").pings, 2);
    EXPECT_FALSE(component<Button>("/Canvas/Gas").isPressed());
}

}  // namespace
}  // namespace hr::testing
