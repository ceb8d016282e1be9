#include "platform/input/input_system.h"

#include <cmath>

#include "platform/render/render_system.h"
#include "platform/ui/user_interface.h"

namespace hr {

namespace {
constexpr float kTriggerRange = 32767.0f;

bool isTextKey(SDL_Keycode key) {
    return (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE;
}
}  // namespace

InputSystem::InputSystem(Engine& engine, RenderSystem* render, UserInterface* ui)
    : engine_(engine), render_(render), ui_(ui) {
    pumping_ = render_ && render_->windowed();
    if (pumping_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            controllersStarted_ = true;
        } else {
            engine_.log().warning("game controllers are not available: {}", SDL_GetError());
        }
    }
}

InputSystem::~InputSystem() {
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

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
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_AC_BACK:
            return "Escape";  // the Android back key pauses like Escape
        default:
            return "";
    }
}

float InputSystem::easeAxis(float current, float target, float seconds) {
    // Reversing starts from rest, as players expect from a keyboard axis.
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    return moveTowards(current, target, kAxisSpeed * std::max(seconds, 0.0f));
}

void InputSystem::updateAxis(float seconds) {
    float target = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    keyboardAxis_ = easeAxis(keyboardAxis_, target, seconds);
    float pad = 0.0f;
    for (auto& [id, controller] : controllers_) {
        float gas = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / kTriggerRange;
        float brake = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) / kTriggerRange;
        float value = std::clamp(gas - brake, -1.0f, 1.0f);
        if (std::fabs(value) > std::fabs(pad)) pad = value;
    }
    gamepadAxis_ = pad;
    float combined = std::fabs(keyboardAxis_) >= std::fabs(gamepadAxis_) ? keyboardAxis_ : gamepadAxis_;
    engine_.input().setAxis("Horizontal", combined);
}

void InputSystem::beginFrame() {
    if (pumping_) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(event);
    }
    updateAxis(engine_.time().realDelta());
}

int InputSystem::addFocusListener(std::function<void(bool)> listener) {
    int id = nextListener_++;
    focusListeners_[id] = std::move(listener);
    return id;
}

void InputSystem::removeFocusListener(int id) {
    focusListeners_.erase(id);
}

void InputSystem::notifyFocus(bool focused) {
    if (!focused) {
        // Keys and buttons released while we are away never send their release.
        left_ = right_ = false;
        if (mouseHeld_ && ui_) ui_->pointerUp(UserInterface::kMouseFinger, lastMouse_);
        mouseHeld_ = false;
    }
    auto listeners = focusListeners_;
    for (auto& [id, listener] : listeners)
        listener(focused);
}

void InputSystem::keyEvent(const SDL_KeyboardEvent& key, bool down) {
    SDL_Keycode code = key.keysym.sym;
    bool typing = ui_ && ui_->wantsText();
    if (typing && down) {
        if (code == SDLK_BACKSPACE) {
            ui_->eraseText();
            return;
        }
        if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
            ui_->submitText();
            return;
        }
        if (code == SDLK_ESCAPE) {
            ui_->focus(nullptr);
            return;
        }
    }
    // While a field has the keyboard, letters are text, not game keys.
    bool textKey = typing && isTextKey(code);
    if (code == SDLK_LEFT || (code == SDLK_a && !textKey)) left_ = down;
    if (code == SDLK_RIGHT || (code == SDLK_d && !textKey)) right_ = down;
    if (!down || key.repeat || textKey) return;
    if (code == SDLK_F11 && render_) render_->toggleFullscreen();
    std::string name = keyName(code);
    if (!name.empty()) engine_.input().queueKeyDown(name);
}

int InputSystem::touchFinger(SDL_FingerID id, bool create) {
    if (auto it = touchFingers_.find(id); it != touchFingers_.end()) return it->second;
    if (!create) return 0;
    int finger = nextTouchFinger_++;
    touchFingers_[id] = finger;
    return finger;
}

void InputSystem::handleEvent(const SDL_Event& event) {
    auto toCanvas = [&](float x, float y) { return render_ ? render_->windowToCanvas({x, y}) : Vec2{x, y}; };
    auto touchToCanvas = [&](float x, float y) {
        return render_ ? render_->touchToCanvas({x, y}) : Vec2{x, y};
    };
    switch (event.type) {
        case SDL_QUIT:
            engine_.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) engine_.requestQuit();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) notifyFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) notifyFocus(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            notifyFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            notifyFocus(true);
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            if (render_) render_->deviceReset();
            break;
        case SDL_KEYDOWN:
            keyEvent(event.key, true);
            break;
        case SDL_KEYUP:
            keyEvent(event.key, false);
            break;
        case SDL_TEXTINPUT:
            if (ui_ && ui_->wantsText()) ui_->textInput(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; they are handled as touches below.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !ui_)
                break;
            lastMouse_ = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            mouseHeld_ = true;
            ui_->pointerDown(UserInterface::kMouseFinger, lastMouse_);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_ || !ui_) break;
            lastMouse_ = toCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            ui_->pointerMove(UserInterface::kMouseFinger, lastMouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !ui_ ||
                !mouseHeld_)
                break;
            lastMouse_ = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            mouseHeld_ = false;
            ui_->pointerUp(UserInterface::kMouseFinger, lastMouse_);
            break;
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !ui_) break;
            ui_->pointerDown(touchFinger(event.tfinger.fingerId, true),
                             touchToCanvas(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !ui_) break;
            if (int finger = touchFinger(event.tfinger.fingerId, false)) {
                ui_->pointerMove(finger, touchToCanvas(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !ui_) break;
            if (int finger = touchFinger(event.tfinger.fingerId, false)) {
                ui_->pointerUp(finger, touchToCanvas(event.tfinger.x, event.tfinger.y));
                touchFingers_.erase(event.tfinger.fingerId);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (controllers_.count(id)) {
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
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) engine_.input().queueKeyDown("Escape");
            break;
        default:
            break;
    }
}

}  // namespace hr
