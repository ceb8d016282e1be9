// Pointer routing: the topmost raycast target decides, a finger keeps its control until it lifts, a
// click needs the lift over the same control, two fingers hold two controls, disabled controls do
// nothing; and the controls' own behaviour under fingers.

#include <gmock/gmock.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/engine/ticker.h"
#include "tests/render/render_fixture.h"
#include "tests/ui/ui_test_scene.h"

namespace hr::testing {
namespace {

// Canvas point (y down) of the canvas centre plus (x, y) with y up.
Vec2 point(float x, float y) {
    // The canvas centre is (960, 540), so point(150, -300) gives (1110, 840): below the centre, as
    // canvas y grows downwards.
    return {960 + x, 540 - y};
}

class RoutingTest : public RenderTest {
  public:
    int pings(const std::string& counter) { return component<Ticker>("/Counters/" + counter).pings; }
    // A pointer event in the input state, as the input module or the console puts it there.
    void pointer(PointerPhase phase, int finger, Vec2 at) {
        // The event is only queued here; the frame that follows delivers it. Each pointer call
        // therefore costs one frame, which matters to tests that drag or wait for easing.
        engine->input().queuePointer(phase, finger, at);
        frames(1);
    }
    void down(int finger, Vec2 at) { pointer(PointerPhase::Down, finger, at); }
    void move(int finger, Vec2 at) { pointer(PointerPhase::Move, finger, at); }
    void up(int finger, Vec2 at) { pointer(PointerPhase::Up, finger, at); }
    // Text defaults to empty for edits such as Erase, Submit and Leave that carry none.
    void type(TextEdit edit, std::string_view text = {}) {
        engine->input().queueText(edit, text);
        frames(1);
    }
};

TEST_F(RoutingTest, TopmostTargetWinsAndAClickNeedsDownAndUpOnTheSameControl) {
    startRendering();
    // Under spans x from -200 to 200 and Over from 0 to 200, so x = 150 hits both and x = -150
    // hits only Under.
    scene(canvasScene(buttonObject("Under", 0, 0, 400, 200) + "," + buttonObject("Over", 100, 0, 200, 200) +
                          "," + buttonObject("Other", 0, -300, 200, 100),
                      countersFor({"Under", "Over", "Other"})));
    // Where both lie, the later sibling is on top.
    down(1, point(150, 0));
    EXPECT_EQ(pings("OverDown"), 1);
    EXPECT_EQ(pings("UnderDown"), 0);
    EXPECT_TRUE(component<Button>("/Canvas/Over").isPressed());
    // Moving off and lifting elsewhere: the up is made, the click is not, and the other control gets
    // nothing.
    move(1, point(0, -300));
    // The finger belongs to Over since its down, so Over gets the up although the lift happens on
    // Other.
    up(1, point(0, -300));
    EXPECT_EQ(pings("OverUp"), 1);
    EXPECT_EQ(pings("OverClick"), 0);
    EXPECT_EQ(pings("OtherDown") + pings("OtherUp") + pings("OtherClick"), 0);
    EXPECT_FALSE(component<Button>("/Canvas/Over").isPressed());
    // Where only the lower one lies, it gets the finger; lifting over it clicks.
    down(2, point(-150, 0));
    // The lift is 10 units away from the down on both axes but still over Under, so a small slip
    // keeps the click.
    up(2, point(-140, 10));
    EXPECT_EQ(pings("UnderClick"), 1);
    // A lift with no finger down does nothing.
    up(3, point(-150, 0));
    // The count stays at the 1 made by finger 2.
    EXPECT_EQ(pings("UnderUp"), 1);
}

TEST_F(RoutingTest, TwoFingersHoldTwoControlsAtOnce) {
    startRendering();
    scene(canvasScene(
        buttonObject("Brake", -600, -300, 200, 200) + "," + buttonObject("Gas", 600, -300, 200, 200),
        countersFor({"Brake", "Gas"})));
    down(1, point(600, -300));
    // The mouse counts as one more finger with its own id, so it can hold Brake while finger 1
    // holds Gas.
    down(InputState::kMouseFinger, point(-600, -300));
    EXPECT_TRUE(component<Button>("/Canvas/Gas").isPressed());
    EXPECT_TRUE(component<Button>("/Canvas/Brake").isPressed());
    up(1, point(600, -300));
    EXPECT_FALSE(component<Button>("/Canvas/Gas").isPressed());
    EXPECT_TRUE(component<Button>("/Canvas/Brake").isPressed());
    up(InputState::kMouseFinger, point(-600, -300));
    EXPECT_EQ(pings("GasDown") + pings("GasUp") + pings("GasClick"), 3);
    EXPECT_EQ(pings("BrakeDown") + pings("BrakeUp") + pings("BrakeClick"), 3);
}

TEST_F(RoutingTest, ADisabledButtonDoesNothingAndStillCoversWhatLiesUnder) {
    startRendering();
    // Disabled is the later sibling and lies wholly inside Under, so a finger at the centre is
    // over both.
    scene(canvasScene(
        buttonObject("Under", 0, 0, 300, 300) + "," + buttonObject("Disabled", 0, 0, 200, 200, false),
        countersFor({"Under", "Disabled"})));
    down(1, point(0, 0));
    up(1, point(0, 0));
    EXPECT_EQ(pings("DisabledDown") + pings("DisabledUp") + pings("DisabledClick"), 0);
    EXPECT_EQ(pings("UnderDown") + pings("UnderUp") + pings("UnderClick"), 0);
    // Its Click operation is refused too.
    component<Button>("/Canvas/Disabled").click();
    EXPECT_EQ(pings("DisabledClick"), 0);
    // A graphic that is not a raycast target lets pointers through.
    component<Image>("/Canvas/Disabled").raycastTarget = false;
    // The same touch as before now passes through the image to Under, which shows that the raycast
    // flag did the blocking, not the disabled state.
    down(1, point(0, 0));
    up(1, point(0, 0));
    EXPECT_EQ(pings("UnderClick"), 1);
}

TEST_F(RoutingTest, SliderAndToggleReportEveryChange) {
    startRendering();
    scene(canvasScene(
        R"(
        {"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [1000, 50]}, {"type": "Image"},
            {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "fillRect": "/Canvas/Slider/Fill",
             "onValueChanged": [{"target": "/Counters/SliderChanged", "operation": "Ping"}]}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]},
        {"name": "Toggle", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [80, 80]},
            {"type": "Image"}, {"type": "Toggle", "graphic": "/Canvas/Toggle/Check",
             "onValueChanged": [{"target": "/Counters/ToggleChanged", "operation": "Ping"}]}],
         "children": [{"name": "Check", "components": [{"type": "Image", "raycastTarget": false}]}]})",
        R"({"name": "Counters", "children": [{"name": "SliderChanged", "components": [{"type": "Ticker"}]},
                          {"name": "ToggleChanged", "components": [{"type": "Ticker"}]}]})"));
    auto& slider = component<Slider>("/Canvas/Slider");
    // A finger at 73 % of the way along sets 7 (whole numbers), dragging to the end sets 10.
    down(1, point(-500 + 730, 0));
    // The track runs from -500 to 500, so x = 230 is 730 of 1000 along: 7.3 on the 0 to 10 range,
    // rounded to 7.
    EXPECT_FLOAT_EQ(slider.value(), 7);
    // x = 900 is well past the right end at 500. The slider still holds the finger, and its value
    // stops at the maximum.
    move(1, point(900, 0));
    up(1, point(900, 0));
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // One report for 7 and one for 10; the lift at the same spot adds none.
    EXPECT_EQ(pings("SliderChanged"), 2);
    slider.setValue(10);
    EXPECT_EQ(pings("SliderChanged"), 2) << "the same value is no change";
    // Clamped to the minimum first, then compared: 10 to 0 is a change and is reported once.
    slider.setValue(-5);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    EXPECT_EQ(pings("SliderChanged"), 3);
    // The fill follows the value when a frame runs, so it is read only after one.
    frames(1);
    EXPECT_FLOAT_EQ(component<RectTransform>("/Canvas/Slider/Fill").anchorMax.x, 0.0f);

    auto& toggle = component<Toggle>("/Canvas/Toggle");
    // The scene data gives no state, so this is the default, and the first tap turns it off.
    EXPECT_TRUE(toggle.isOn());
    down(1, point(0, -300));
    up(1, point(0, -300));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(pings("ToggleChanged"), 1);
    EXPECT_FALSE(component<Image>("/Canvas/Toggle/Check").enabled());
    // Setting the state from code reports a change just as a tap does.
    toggle.setIsOn(true);
    frames(1);
    EXPECT_EQ(pings("ToggleChanged"), 2);
    EXPECT_TRUE(component<Image>("/Canvas/Toggle/Check").enabled());
}

TEST_F(RoutingTest, FillAmountStaysWithinZeroAndOne) {
    startRendering();
    scene(canvasScene(
        R"({"name": "Bar", "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 7}]})"));
    auto& bar = component<Image>("/Canvas/Bar");
    EXPECT_EQ(bar.fillAmount(), 1.0f) << "from data";
    // NaN needs its own case because comparisons with it are false, so a plain clamp could let it
    // through; here it must become 0.
    for (auto [given, kept] :
         {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
        bar.setFillAmount(given);
        EXPECT_EQ(bar.fillAmount(), kept) << given;
    }
    // Adding past the top, as a bar that fills each frame does, stops at 1.
    bar.setFillAmount(0.95f);
    // 0.95 + 0.3 is 1.25, which is stored as 1.
    bar.setFillAmount(bar.fillAmount() + 0.3f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
}

TEST_F(RoutingTest, InputFieldTakesTypingWhileFocusedAndSubmits) {
    startRendering();
    scene(canvasScene(
        R"({"name": "Field", "components": [{"type": "RectTransform", "sizeDelta": [400, 80]}, {"type": "Image"},
            {"type": "InputField", "characterLimit": 5, "textComponent": "/Canvas/Field/Text", "placeholder": "/Canvas/Field/Hint",
             "onSubmit": [{"target": "/Counters/Submitted", "operation": "Ping"}]}],
         "children": [{"name": "Hint", "components": [{"type": "Text", "text": "Name", "raycastTarget": false}]},
                      {"name": "Text", "components": [{"type": "Text", "raycastTarget": false}]}]},
        {"name": "Elsewhere", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300]}, {"type": "Image"}]})",
        R"({"name": "Counters", "children": [{"name": "Submitted", "components": [{"type": "Ticker"}]}]})"));
    auto& field = component<InputField>("/Canvas/Field");
    // Sent before any tap, so no field has the focus to receive it.
    type(TextEdit::Type, "ignored");
    EXPECT_EQ(field.text(), "") << "typing goes nowhere without focus";
    down(1, point(0, 0));
    up(1, point(0, 0));
    EXPECT_TRUE(field.focused());
    EXPECT_TRUE(engine->input().textWanted()) << "the input module reads letters as text now";
    // Queued without a frame, so this and the next text arrive in the same frame and must be
    // joined in order. Together they make six characters, and the limit of 5 drops the "!".
    engine->input().queueText(TextEdit::Type, "hé");
    type(TextEdit::Type, "llo!");
    EXPECT_EQ(field.text(), "héllo") << "five characters, not five bytes";
    // Erase removes one whole character, the "o".
    type(TextEdit::Erase);
    EXPECT_EQ(field.text(), "héll");
    frames(1);
    EXPECT_FALSE(component<Text>("/Canvas/Field/Hint").enabled());
    // The length 5 counts bytes: "héll" is four characters, but é takes two bytes in UTF-8. Only
    // the start is compared, so anything the field shows after the typed text is left open.
    EXPECT_EQ(component<Text>("/Canvas/Field/Text").text.substr(0, 5), "héll");
    // Submitting runs the calls once and also gives up the focus, which lets the game have the
    // keyboard again.
    type(TextEdit::Submit);
    EXPECT_EQ(component<Ticker>("/Counters/Submitted").pings, 1);
    EXPECT_FALSE(field.focused());
    EXPECT_FALSE(engine->input().textWanted());
    // A press elsewhere takes the focus away.
    down(1, point(0, 0));
    up(1, point(0, 0));
    down(1, point(0, 300));
    up(1, point(0, 300));
    EXPECT_FALSE(field.focused());
    // Escape leaves the field; so does switching it off, and the keyboard goes back to the game.
    down(1, point(0, 0));
    up(1, point(0, 0));
    type(TextEdit::Leave);
    EXPECT_FALSE(field.focused());
    down(1, point(0, 0));
    up(1, point(0, 0));
    // Fatal on purpose: if the field had not taken the keyboard, the check after switching it off
    // would prove nothing.
    ASSERT_TRUE(engine->input().textWanted());
    field.gameObject().setActive(false);
    // The wish for text is withdrawn during a frame, not at the moment the object is switched off.
    frames(1);
    EXPECT_FALSE(engine->input().textWanted());
}

TEST_F(RoutingTest, ScrollSnapEasesToPanelsAndReportsTheIndex) {
    startRendering();
    std::string panels;
    for (int i = 0; i < 3; ++i) {
        panels +=
            std::string(i ? "," : "") + R"({"name": "Panel)" + std::to_string(i) +
            R"(", "components": [{"type": "RectTransform", "sizeDelta": [800, 400]}, {"type": "Image"}]})";
    }
    // Each page is 800 wide, the same as the view, so a drag of 800 units equals one panel in
    // scrollPosition.
    scene(canvasScene(
        R"({"name": "Cars", "components": [{"type": "RectTransform", "sizeDelta": [800, 400]}, {"type": "Image"},
            {"type": "ScrollSnap", "content": "/Canvas/Cars/Content", "startPanel": 1,
             "onPanelChanged": [{"target": "/Quality", "operation": "SetQualityLevel"}]}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [800, 400]}], "children": [)" +
            panels + "]}]}",
        R"({"name": "Quality", "components": [{"type": "RenderSettings"}]})"));
    auto& view = component<ScrollSnap>("/Canvas/Cars");
    frames(2);
    EXPECT_EQ(view.currentPanel(), 1);
    // The view opens exactly on startPanel.
    EXPECT_FLOAT_EQ(view.scrollPosition(), 1.0f);
    view.next();
    // Reported as soon as next() is called, with no frame in between; the easing to panel 2 comes
    // afterwards.
    EXPECT_EQ(renderer->qualityLevel(), 2) << "the panel index goes to the calls";
    frames(60);
    EXPECT_NEAR(view.scrollPosition(), 2.0f, 1e-3f);
    view.next();
    EXPECT_EQ(view.currentPanel(), 2) << "no panel past the last";
    // A slow drag of most of a panel to the right lands on the panel before.
    down(1, point(300, 0));
    // 31 moves of one frame each take the finger 600 units to the left, towards a panel after the
    // last.
    for (int x = 300; x >= -300; x -= 20)
        move(1, point(static_cast<float>(x), 0));
    // The finger rests for ten frames, so the lift does not come straight out of a movement.
    frames(10);
    up(1, point(-300, 0));
    EXPECT_EQ(view.currentPanel(), 2) << "dragged past the last panel, the view springs back to it";
    frames(60);
    down(1, point(-300, 0));
    // 600 units to the right is 0.75 of a page, which takes the position from 2 to about 1.25,
    // nearest to panel 1.
    for (int x = -300; x <= 300; x += 20)
        move(1, point(static_cast<float>(x), 0));
    frames(10);
    up(1, point(300, 0));
    EXPECT_EQ(view.currentPanel(), 1);
    // currentPanel changes at the lift, but the position needs these frames to ease the rest of
    // the way.
    frames(60);
    EXPECT_NEAR(view.scrollPosition(), 1.0f, 1e-3f);
    EXPECT_EQ(renderer->qualityLevel(), 1);
}

TEST_F(RoutingTest, ASidewaysDragTakesTheFingerFromAButtonToItsScrollView) {
    startRendering();
    // Buy is a child of the first page, so it lies on top of the view's content and gets the
    // finger first.
    std::string panel =
        R"({"name": "Panel0", "components": [{"type": "RectTransform", "sizeDelta": [800, 400]}, {"type": "Image"}],
        "children": [)" +
        buttonObject("Buy", 0, 0, 300, 150) + "]}";
    std::string second =
        R"({"name": "Panel1", "components": [{"type": "RectTransform", "sizeDelta": [800, 400]}, {"type": "Image"}]})";
    scene(canvasScene(
        R"({"name": "Cars", "components": [{"type": "RectTransform", "sizeDelta": [800, 400]}, {"type": "Image"},
            {"type": "ScrollSnap", "content": "/Canvas/Cars/Content"}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [800, 400]}], "children": [)" +
            panel + "," + second + "]}]}",
        countersFor({"Buy"})));
    // Runs a frame before the first touch, so the view has been updated once when the finger
    // lands.
    frames(1);
    down(1, point(0, 0));
    EXPECT_EQ(pings("BuyDown"), 1);
    // Steps of 25 carry the finger 500 units to the left, 0.625 of a page and so past the halfway
    // point to the second panel.
    for (int x = 0; x >= -500; x -= 25)
        move(1, point(static_cast<float>(x), 0));
    up(1, point(-500, 0));
    // Still 1 after the lift: Buy is released once, when it loses the finger, and the later lift
    // belongs to the view.
    EXPECT_EQ(pings("BuyUp"), 1) << "the button let go when the view took the finger";
    EXPECT_EQ(pings("BuyClick"), 0);
    EXPECT_EQ(component<ScrollSnap>("/Canvas/Cars").currentPanel(), 1);
}

}  // namespace
}  // namespace hr::testing
