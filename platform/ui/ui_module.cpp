/*
 * Registers the user-interface component types, adds the UserInterface subsystem, and gives the
 * console commands that inspect and drive controls. The pointer commands turn a target into a
 * point on the canvas, set a hover or queue finger events there, and run a frame so the effect is
 * in place before the next command. A finger put down by "down" is remembered until "up" lifts it,
 * whereas "press" does both itself.
 */
#include "platform/ui/ui_module.h"

#include <map>
#include <memory>

#include "platform/engine/console.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/panel_switch.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/slider.h"
#include "platform/ui/start_events.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/user_interface.h"

namespace hr {

namespace {

// Script fingers are numbered apart from the mouse and from the touch screen's.
constexpr int kFirstScriptFinger = 1 << 20;

// Shared by the press, down and up commands, each of which holds a shared_ptr to it. `held` finds
// a finger by the object's address; the Ref beside it tells whether that object still exists,
// since an address alone could be reused by a later one.
struct ScriptFingers {
    std::map<const GameObject*, std::pair<Ref<GameObject>, int>> held;
    int next = kFirstScriptFinger;
};

std::string describeObject(const Component& component) {
    return component.gameObject().path() + " (" + component.typeInfo().name + ")";
}

// Relies on context.fail not returning, as the pointer is dereferenced right after it. The same
// holds for the checks in reachableCentre.
UserInterface& userInterfaceOf(ConsoleContext& context) {
    UserInterface* ui = context.engine().subsystem<UserInterface>();
    if (!ui) context.fail("the game has no user interface");
    return *ui;
}

// The centre of the control a target names, after checking a finger there would reach it.
Vec2 reachableCentre(ConsoleContext& context, std::string_view target, GameObject*& object) {
    UserInterface& ui = userInterfaceOf(context);
    // Set through the reference parameter for the caller: "down" uses it as the key of the held
    // finger.
    object = &context.resolveObject(target);
    Component* component = nullptr;
    PointerHandler* control = UserInterface::controlOn(*object, &component);
    if (!control) {
        context.fail(std::string(target) +
                     " is not a control (no enabled Button, Slider, Toggle, InputField or ScrollSnap)");
    }
    // The checks run from the object itself outwards to what lies over it, so the message names
    // the nearest cause.
    if (!object->activeInHierarchy()) context.fail(std::string(target) + " is not active");
    if (!control->acceptsPointer()) context.fail(std::string(target) + " is not interactable");
    auto frame = ui.frameOf(*object);
    if (!frame) context.fail(std::string(target) + " is not on an active canvas");
    Vec2 centre = frame->centre();
    // Asks what a finger at this point would really hit, so a script cannot work a control that is
    // covered there.
    Graphic* hit = ui.raycast(centre);
    if (!hit)
        context.fail("nothing at the centre of " + std::string(target) +
                     " takes pointers (no raycast target)");
    Component* under = nullptr;
    UserInterface::controlAbove(hit->gameObject(), &under);
    // The topmost graphic may be a child of the control, such as a button's label, so the controls
    // are compared and not the graphics.
    if (under != component) {
        context.fail(std::string(target) + " is covered at its centre by " + describeObject(*hit));
    }
    return centre;
}

}  // namespace

void UserInterfaceModule::registerTypes(TypeRegistry& types) {
    types.add<Canvas>();
    types.add<RectTransform>();
    types.add<Graphic>();
    types.add<Text>();
    types.add<Image>();
    types.add<Button>();
    types.add<Slider>();
    types.add<Toggle>();
    types.add<InputField>();
    types.add<ScrollSnap>();
    types.add<StartEvents>();
    types.add<KeyboardNavigation>();
    types.add<PanelSwitch>();
}

void UserInterfaceModule::start(Engine& engine) {
    // The engine takes ownership; the commands look the subsystem up each time they run and keep
    // no pointer to it.
    engine.addSubsystem(std::make_unique<UserInterface>(engine));
}

void UserInterfaceModule::addCommands(Console& console) {
    auto fingers = std::make_shared<ScriptFingers>();
    console.addCommand("focus", [](ConsoleContext& context, std::string_view) {
        auto* ui = context.engine().subsystem<UserInterface>();
        Value out = Value::object();
        // Without a user interface this command does not fail: it prints a null focus and false
        // for "shown".
        GameObject* focused = ui ? ui->keyboardFocus() : nullptr;
        out["focus"] = focused ? Value(focused->path()) : Value(nullptr);
        out["shown"] = ui && ui->focusShown();
        context.print(out);
    });
    console.addCommand("hover", [](ConsoleContext& context, std::string_view target) {
        InputState& input = context.engine().input();
        // With no target the command reports the hovered control and runs no frame; "off" takes
        // the resting mouse away.
        if (target.empty()) {
            Component* over = userInterfaceOf(context).hovered();
            Value out = Value::object();
            out["hover"] = over ? Value(over->gameObject().path()) : Value(nullptr);
            context.print(out);
            return;
        }
        if (target == "off") {
            input.setHover(std::nullopt);
        } else {
            GameObject* object = nullptr;
            input.setHover(reachableCentre(context, target, object));
        }
        context.runFrames(1);
    });
    console.addCommand("press", [fingers](ConsoleContext& context, std::string_view target) {
        if (target.empty()) context.fail("press needs a target");
        GameObject* object = nullptr;
        Vec2 centre = reachableCentre(context, target, object);
        // Each press takes a fresh number, so it cannot be mistaken for a finger that "down" is
        // still holding.
        int finger = fingers->next++;
        InputState& input = context.engine().input();
        input.queuePointer(PointerPhase::Down, finger, centre);
        // Down and up get a frame each, so the interface handles the press before the lift
        // arrives. Both use the centre found beforehand, even if the control moves in between.
        context.runFrames(1);
        input.queuePointer(PointerPhase::Up, finger, centre);
        context.runFrames(1);
    });
    console.addCommand("down", [fingers](ConsoleContext& context, std::string_view target) {
        if (target.empty()) context.fail("down needs a target");
        GameObject* object = nullptr;
        Vec2 centre = reachableCentre(context, target, object);
        // A second "down" would overwrite the first finger's number and leave it with no way to
        // lift. An entry whose object is gone does not count and is replaced below.
        if (auto it = fingers->held.find(object); it != fingers->held.end() && it->second.first.get()) {
            context.fail(std::string(target) + " is already held down");
        }
        int finger = fingers->next++;
        fingers->held[object] = {Ref<GameObject>(object), finger};
        context.engine().input().queuePointer(PointerPhase::Down, finger, centre);
        context.runFrames(1);
    });
    console.addCommand("up", [fingers](ConsoleContext& context, std::string_view target) {
        if (target.empty()) context.fail("up needs a target");
        // Resolves the object without the reachability checks, so a control that was covered or
        // made non-interactable while held can still be released.
        GameObject& object = context.resolveObject(target);
        auto it = fingers->held.find(&object);
        if (it == fingers->held.end() || !it->second.first.get()) {
            context.fail(std::string(target) + " is not held down (no down before this up)");
        }
        // The number is copied first because erasing the entry invalidates the iterator.
        int finger = it->second.second;
        fingers->held.erase(it);
        // The finger lifts where the control now is; if it has gone, where nothing is.
        auto frame = userInterfaceOf(context).frameOf(object);
        context.engine().input().queuePointer(PointerPhase::Up, finger,
                                              frame ? frame->centre() : Vec2{-1e6f, -1e6f});
        context.runFrames(1);
    });
}

}  // namespace hr
