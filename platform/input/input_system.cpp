/*
 * Turns SDL events into key presses, pointer moves, text and one axis on the engine's input state.
 * Each pollEvents() first matches SDL's text input to whether a field wants text, then drains the
 * event queue through handleEvent(), and last runs updateAxis(), so the axis sees the keys as this
 * frame's events left them. Keys that are down are kept by name in held_, which feeds the axis and
 * is emptied when focus is lost. A headless engine skips the events but still updates the axis.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>

namespace hr {

namespace {
// SDL reports a trigger from 0 at rest to 32767 fully pulled, so dividing by this gives 0 to 1.
constexpr float kTriggerRange = 32767.0f;

// Keys that would type a character while a field has the keyboard. Punctuation is left out, but
// keyName() gives it no name, so it does not become a game key either. Arrows, Tab and function
// keys are not text and keep working as keys during typing.
bool isTextKey(SDL_Keycode key) {
    return (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE;
}
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    pumping_ = !engine_.headless();
    if (pumping_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            // Remembered so that the destructor quits the controller subsystem only if it started.
            // A failure is just logged, and keyboard, mouse and touch go on working.
            controllersStarted_ = true;
        } else {
            engine_.log().warning("game controllers are not available: {}", SDL_GetError());
        }
    }
}

InputSystem::~InputSystem() {
    // Controllers are closed while their subsystem is still running, so this comes before the quit
    // below.
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The name under which a key is held and queued, or an empty string for a key the game does not
// know; keyEvent() drops those. Letters and digits have consecutive SDL codes, so SDLK_c is 2 past
// SDLK_a and becomes 'A' + 2, "C". Both Enter keys share one name, as do the left and right Shift,
// Ctrl and Alt.
std::string InputSystem::keyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    static const char* const kFunctionKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                "F7", "F8", "F9", "F10", "F11", "F12"};
    if (key >= SDLK_F1 && key <= SDLK_F12) return kFunctionKeys[key - SDLK_F1];
    switch (key) {
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_TAB:
            return "Tab";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_INSERT:
            return "Insert";
        case SDLK_HOME:
            return "Home";
        case SDLK_END:
            return "End";
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return "Shift";
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return "Ctrl";
        case SDLK_LALT:
        case SDLK_RALT:
            return "Alt";
        case SDLK_AC_BACK:
            return "Escape";  // the Android back key pauses like Escape
        default:
            return "";
    }
}

std::string InputSystem::gamepadButtonName(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "PadA";
        case SDL_CONTROLLER_BUTTON_B:
            return "PadB";
        case SDL_CONTROLLER_BUTTON_X:
            return "PadX";
        case SDL_CONTROLLER_BUTTON_Y:
            return "PadY";
        case SDL_CONTROLLER_BUTTON_START:
            return "PadStart";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "PadBack";
        default:
            return "";
    }
}

// The d-pad takes the names of the arrow keys, so whatever reacts to those key presses reacts to
// it too. Other buttons give an empty string here and get their name from gamepadButtonName().
std::string InputSystem::gamepadButtonKey(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Right";
        default:
            return "";
    }
}

void InputSystem::stickMoved(SDL_JoystickID pad, uint8_t axis, int16_t value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // The stick steps the focus once each time it is pushed past half way, like a d-pad press.
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_[pad] : stickY_[pad];
    // Three zones: past the threshold to either side, or the middle as 0. While the stick stays in
    // one zone, further motion events queue nothing. Returning to the middle arms it again, and a
    // flick straight from 1 to -1 counts as a new push.
    int now = value > kStickStep ? 1 : (value < -kStickStep ? -1 : 0);
    if (now != 0 && now != held) {
        if (axis == SDL_CONTROLLER_AXIS_LEFTX)
            engine_.input().queueKeyDown(now > 0 ? "Right" : "Left");
        else
            engine_.input().queueKeyDown(now > 0 ? "Down" : "Up");
    }
    held = now;
}

// Moves the keyboard axis towards its target by at most kAxisSpeed for each second. From 0.6 with
// target -1 the product is negative, so the value drops to 0 before moving left. With target 0 the
// product is 0, so a released key lets the axis glide back from 0.6 rather than jump. Negative
// time counts as none.
float InputSystem::easeAxis(float current, float target, float seconds) {
    // Reversing starts from rest, as players expect from a keyboard axis.
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    return moveTowards(current, target, kAxisSpeed * std::max(seconds, 0.0f));
}

bool InputSystem::anyHeld(const std::vector<std::string>& keys) const {
    return std::any_of(keys.begin(), keys.end(),
                       [this](const std::string& key) { return held_.contains(key); });
}

void InputSystem::updateAxis(float seconds) {
    const InputState::AxisKeys& keys = engine_.input().axisKeys("Horizontal");
    // Holding keys for both directions gives 1 - 1 = 0, so they cancel out.
    float target = (anyHeld(keys.positive) ? 1.0f : 0.0f) - (anyHeld(keys.negative) ? 1.0f : 0.0f);
    keyboardAxis_ = easeAxis(keyboardAxis_, target, seconds);
    float pad = 0.0f;
    for (auto& [id, controller] : controllers_) {
        float gas = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / kTriggerRange;
        float brake = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) / kTriggerRange;
        // Right trigger against left: 0.8 and 0.3 give 0.5. Pads are not summed; the one pushed
        // furthest either way wins. The triggers are analogue already, so their value is not eased
        // like the keyboard's.
        float value = std::clamp(gas - brake, -1.0f, 1.0f);
        if (std::fabs(value) > std::fabs(pad)) pad = value;
    }
    gamepadAxis_ = pad;
    // The stronger source decides, whatever its sign: keyboard 0.4 and pad -0.7 give -0.7. On a
    // tie the keyboard wins.
    float combined = std::fabs(keyboardAxis_) >= std::fabs(gamepadAxis_) ? keyboardAxis_ : gamepadAxis_;
    engine_.input().setAxis("Horizontal", combined);
}

void InputSystem::pollEvents() {
    if (pumping_) {
        startOrStopTyping();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(event);
    }
    updateAxis(engine_.time().realDelta());
}

void InputSystem::startOrStopTyping() {
    // Only while a field wants text does SDL compose it (and show a phone's keyboard).
    bool wanted = engine_.input().textWanted();
    // SDL is told only when the wish changes, not on each frame.
    if (wanted == typing_) return;
    typing_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void InputSystem::focusChanged(bool focused) {
    if (!focused) {
        // Keys and buttons released while we are away never send their release.
        held_.clear();
        // The button's release may never arrive, so the press is ended here at the last known
        // position. With mouseHeld_ cleared, a release that does come later is ignored by
        // handleEvent() and no second Up is queued.
        if (mouseHeld_) engine_.input().queuePointer(PointerPhase::Up, InputState::kMouseFinger, lastMouse_);
        mouseHeld_ = false;
    }
    engine_.input().setFocused(focused);
}

// Handles a key in two roles: as an edit to the text field, and as a named game key. The editing
// keys return early, so a Return that submits a field is not also queued as a key press. Repeats
// are filtered only further down, so holding Backspace keeps erasing.
void InputSystem::keyEvent(const SDL_KeyboardEvent& key, bool down) {
    SDL_Keycode code = key.keysym.sym;
    InputState& input = engine_.input();
    bool typing = input.textWanted();
    if (typing && down) {
        if (code == SDLK_BACKSPACE) {
            input.queueText(TextEdit::Erase);
            return;
        }
        if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
            input.queueText(TextEdit::Submit);
            return;
        }
        if (code == SDLK_ESCAPE) {
            input.queueText(TextEdit::Leave);
            return;
        }
    }
    // While a field has the keyboard, letters are text, not game keys.
    bool textKey = typing && isTextKey(code);
    std::string name = keyName(code);
    if (!name.empty() && !textKey) {
        if (down)
            held_.insert(name);
        else
            held_.erase(name);
    }
    // held_ is already up to date at this point, releases included. What follows queues one press
    // per key stroke, so repeats stop here.
    if (!down || key.repeat || textKey) return;
    // Renamed only for the queue. held_ keeps "Tab", the name the release will look for, whether
    // or not Shift is still down by then.
    if (name == "Tab" && (key.keysym.mod & KMOD_SHIFT)) name = "Backtab";
    if (!name.empty()) input.queueKeyDown(name);
}

// Maps SDL's finger ids to the game's own finger numbers. A result of 0 means an unknown finger,
// which the motion and release cases rely on to skip touches whose start was not seen. Only a
// finger going down passes create, and its entry is erased when it lifts, so an id that SDL uses
// again gets a fresh number.
int InputSystem::touchFinger(SDL_FingerID id, bool create) {
    if (auto it = touchFingers_.find(id); it != touchFingers_.end()) return it->second;
    if (!create) return 0;
    int finger = nextTouchFinger_++;
    touchFingers_[id] = finger;
    return finger;
}

void InputSystem::handleEvent(const SDL_Event& event) {
    InputState& input = engine_.input();
    const ScreenToCanvas& screen = input.screenToCanvas();
    auto toCanvas = [&](float x, float y) { return screen.point({x, y}); };
    // SDL gives touches as fractions of the window from 0 to 1 but the mouse in window
    // coordinates, so the two need different conversions.
    auto touchToCanvas = [&](float x, float y) { return screen.touch({x, y}); };
    switch (event.type) {
        case SDL_QUIT:
            engine_.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) engine_.requestQuit();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusChanged(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChanged(true);
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.setHover(std::nullopt);
            break;
        // Mobile systems send these when the app is left and entered again; they are treated like
        // a window losing and gaining focus.
        case SDL_APP_WILLENTERBACKGROUND:
            focusChanged(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            focusChanged(true);
            break;
        case SDL_KEYDOWN:
            keyEvent(event.key, true);
            break;
        case SDL_KEYUP:
            keyEvent(event.key, false);
            break;
        case SDL_TEXTINPUT:
            // Text that arrives while no field wants it is dropped.
            if (input.textWanted()) input.queueText(TextEdit::Type, event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; they are handled as touches below.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            lastMouse_ = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            mouseHeld_ = true;
            // There is no hover while the button is down: motion is queued as Move events instead,
            // and the release sets the hover again.
            input.setHover(std::nullopt);
            input.queuePointer(PointerPhase::Down, InputState::kMouseFinger, lastMouse_);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            lastMouse_ = toCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (mouseHeld_)
                input.queuePointer(PointerPhase::Move, InputState::kMouseFinger, lastMouse_);
            else
                input.setHover(lastMouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseHeld_)
                break;
            lastMouse_ = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            mouseHeld_ = false;
            input.queuePointer(PointerPhase::Up, InputState::kMouseFinger, lastMouse_);
            input.setHover(lastMouse_);
            break;
        case SDL_FINGERDOWN:
            // SDL can also present the mouse as a touch. The mouse cases handle it already, so
            // taking it here would queue each press twice.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            input.setHover(std::nullopt);
            input.queuePointer(PointerPhase::Down, touchFinger(event.tfinger.fingerId, true),
                               touchToCanvas(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (int finger = touchFinger(event.tfinger.fingerId, false)) {
                input.queuePointer(PointerPhase::Move, finger,
                                   touchToCanvas(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (int finger = touchFinger(event.tfinger.fingerId, false)) {
                input.queuePointer(PointerPhase::Up, finger, touchToCanvas(event.tfinger.x, event.tfinger.y));
                // Forgotten only once its Up is queued, as the finger number comes from this
                // entry.
                touchFingers_.erase(event.tfinger.fingerId);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                // When a controller is added, event.cdevice.which is a device index, but when it
                // is removed, and in axis events, it is the instance id. controllers_ is therefore
                // keyed by the instance id.
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (controllers_.count(id)) {
                    // SDL counts the opens of a controller, so one that is already known gives
                    // back the extra open.
                    SDL_GameControllerClose(controller);
                } else {
                    controllers_[id] = controller;
                    const char* name = SDL_GameControllerName(controller);
                    engine_.log().info("game controller connected: {}", name ? name : "unnamed");
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                engine_.log().info("game controller disconnected");
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // A button has either an arrow name or a pad name, so at most one of these two queues
            // a press. Button releases are not handled, and pad buttons do not enter held_, so the
            // d-pad does not move the horizontal axis.
            if (std::string name = gamepadButtonKey(event.cbutton.button); !name.empty())
                input.queueKeyDown(name);
            if (std::string name = gamepadButtonName(event.cbutton.button); !name.empty())
                input.queueKeyDown(name);
            break;
        case SDL_CONTROLLERAXISMOTION:
            stickMoved(event.caxis.which, event.caxis.axis, event.caxis.value);
            break;
        default:
            break;
    }
}

}  // namespace hr
