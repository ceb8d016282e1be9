#pragma once
// The user-interface module: lays out every canvas each frame, draws them over the world, and routes
// the pointers and typing of the engine's input state. Each finger (the mouse counts as one) goes at
// pointer down to the topmost raycast target under it; the nearest control above that target keeps the
// finger until it lifts, so two fingers can hold two buttons at once. A lift over the same control is a
// click. Pointer positions are canvas units (y down); the input module converts window and touch
// coordinates, and the console puts its own fingers there.
//
// Keyboard and gamepad focus: under an active KeyboardNavigation, the arrow keys (the input module turns
// a gamepad's d-pad and stick into them) move a focus between the controls a finger could reach, Tab and
// Backtab (Shift+Tab) go through them in reading order, Return and Space press the focused one and
// Escape makes the back calls of the topmost navigation object. Left and Right at the edge of a snapping
// scroll view turn its page and take the focus along; on a slider they move it; under a navigation with
// onLeft or onRight calls (a carousel) they make those. A focused control that is switched off while
// its screen stays hands the focus to the nearest control around it. The focus is outlined
// while the keys are in use and hidden again by the first pointer.
//
// A panel (any navigation object shown over a screen: settings, a dialog, a shop) remembers the control
// that had the focus when it opened, the one a key or a click pressed to open it; closing the panel
// gives the focus back to that control, or, where that control has gone with a panel closed meanwhile,
// to the control that opened that panel. While the keys are in use, a panel that opens takes the focus
// at once, on its first control.
//
// The resting mouse hovers the control a click there would reach, which shows it (a button lightens its
// tint); a covered, switched-off or held control is not hovered.

#include <map>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace hr {

class Canvas;
class Graphic;
class InputField;
class KeyboardNavigation;

// One laid-out element: its object, its rectangle and the matrix from its space to canvas units.
struct ElementFrame {
    GameObject* object = nullptr;
    Transform::Affine toCanvas;
    LocalRect rect;
    Vec2 centre() const { return toCanvas.apply(rect.centre()); }
};

class UserInterface final : public Subsystem, public RenderOverlay {
  public:
    explicit UserInterface(Engine& engine);
    ~UserInterface() override;

    // Types this frame's text into the focused field, then routes this frame's pointers.
    void beginFrame() override;
    // Headless nothing is drawn, so the controls' visuals (fills, handles, switch graphics) are brought
    // in step here, for the controls in play alone; in a window drawing does it.
    void render() override;
    void sceneChanged() override;
    void drawOverlay(Painter& painter) override;

    bool holdsFinger(int finger) const { return fingers_.count(finger) > 0; }

    // The input field that takes the keyboard's text; the input state hears whether there is one.
    InputField* focusedField() const;
    void focus(InputField* field);

    // Every element of every active canvas, in drawing order (topmost last).
    std::vector<ElementFrame> layout();
    std::optional<ElementFrame> frameOf(const GameObject& object);
    // The topmost raycast target under a canvas point; nullptr when nothing takes pointers there.
    Graphic* raycast(Vec2 canvas);
    // The control on the object itself, or nullptr.
    static PointerHandler* controlOn(GameObject& object, Component** component = nullptr);
    // The nearest control on the object or above it.
    static PointerHandler* controlAbove(GameObject& object, Component** component = nullptr);

    // The control the resting mouse is over, or nullptr.
    Component* hovered() const { return hovered_.get(); }

    // The control the keyboard focus is on (it may lie under a panel for now); nullptr before any key.
    GameObject* keyboardFocus() const { return keyFocus_.get(); }
    bool focusShown() const { return focusShown_; }
    // Keyboard and gamepad navigation for this frame's keys; the frame start does it.
    void navigate();
    // A navigation object shown or hidden: a panel opening or closing.
    void panelShown(KeyboardNavigation& panel);
    void panelHidden(KeyboardNavigation& panel);

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // A control came into play (its onEnable) or went out of it (its onDisable); the running user
    // interface hears of it.
    static void controlEnabled(Component& control);
    static void controlDisabled(Component& control);

    // A strip along the top edge that something outside the game's screens holds (a banner), in canvas
    // units: canvases lay out below it, as an app's views do under a banner view above them. Canvases
    // that cover the whole window on purpose (the adverts themselves) ignore it.
    void setTopInset(float units) { topInset_ = units < 0 ? 0 : units; }
    float topInset() const { return topInset_; }

  private:
    struct Finger {
        Ref<Component> control;
        Ref<Component> scrollView;  // a scroll view that may take the finger over
        Vec2 downAt;
    };

    void type(const TextInput& input);
    void route(const PointerInput& pointer);
    void hover();
    PointerEvent eventFor(Component& control, int finger, Vec2 canvas);
    void collect(GameObject& object, const Transform::Affine& toCanvas, const LocalRect& rect,
                 std::vector<ElementFrame>& out, bool isRoot);
    PointerHandler* asControl(Component& component);
    // The rectangle a canvas gives its elements.
    LocalRect canvasRect(const Canvas& canvas) const;
    // The object's rectangle as a layout would give it; nothing when no canvas in play holds it.
    std::optional<LocalRect> rectOnCanvas(GameObject& object) const;
    void refreshControls();
    // The controls the keys can reach now, in reading order.
    std::vector<ElementFrame> focusableFrames();
    bool reachable(const ElementFrame& frame);
    bool focusUsable();
    // A focused control switched off while its screen stays (a bought item's buy button) hands the focus
    // to the nearest control around it (the bought car's drive button) instead of leaving the next key
    // to land on the screen's first control.
    void keepFocusOnItsScreen();
    void setKeyFocus(GameObject* object);
    void moveFocus(Vec2 direction);
    bool turnScrollPage(int step);
    void pressFocused();
    void goBack();
    // The first control of a panel that opened while the keys were in use.
    void focusOpenedPanel();
    void drawFocus(Painter& painter);

    Engine& engine_;
    Ref<RenderSystem> render_;
    std::vector<Canvas*> canvases_;
    // In the order they came into play; the copy a refresh runs over, kept for its memory.
    std::vector<Ref<Component>> controls_;
    std::vector<Ref<Component>> controlsRefreshed_;
    float topInset_ = 0;
    std::map<int, Finger> fingers_;
    Ref<Component> focused_;
    Ref<Component> hovered_;
    std::optional<Vec2> hoveredAt_;
    Ref<GameObject> keyFocus_;
    bool focusShown_ = false;
    struct Opener {
        Ref<Component> panel;
        Ref<GameObject> control;
    };
    std::vector<Opener> openers_;
    Ref<Component> openedPanel_;
    // Whether the components of a class are controls.
    std::unordered_map<const std::type_info*, bool> controlClasses_;
};

}  // namespace hr
