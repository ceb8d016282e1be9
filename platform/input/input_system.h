#pragma once
// The input module: owns the SDL event pump in a window. Each frame it turns what the player does into
// what the game reads: the keyboard axis "Horizontal" (Left/Right arrows and A/D, eased towards its
// target at 3 units a second and snapped to 0 when reversing), key-down events, game controllers (right
// trigger gas, left trigger brake, Start pauses as Escape; plugged in and out at any time), mouse and
// touch pointers for the user interface, window close (quit), F11 (full screen) and focus changes,
// which it tells its listeners about.

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace hr {

class RenderSystem;
class UserInterface;

class InputSystem final : public Subsystem {
  public:
    // Units a second the keyboard axis moves towards its target.
    static constexpr float kAxisSpeed = 3.0f;

    // `render` and `ui` may be null (no window, no user interface). Pumps events only in a window.
    InputSystem(Engine& engine, RenderSystem* render, UserInterface* ui);
    ~InputSystem() override;

    void beginFrame() override;
    // One event, as the pump hands it over (tests feed their own).
    void handleEvent(const SDL_Event& event);
    // The keyboard axis eased for one frame: towards the target at kAxisSpeed, from 0 when the target
    // lies on the other side.
    static float easeAxis(float current, float target, float seconds);
    // Writes the combined axis of this frame; beginFrame does it after the pump.
    void updateAxis(float seconds);

    float keyboardAxis() const { return keyboardAxis_; }
    float gamepadAxis() const { return gamepadAxis_; }
    size_t controllerCount() const { return controllers_.size(); }

    // Focus lost (false) or gained (true): window focus and the app going to or coming from the
    // background. Returns an id for removeFocusListener.
    int addFocusListener(std::function<void(bool focused)> listener);
    void removeFocusListener(int id);

    // The game's spelling of a key ("A", "Escape", "F11"); empty for keys the game does not name.
    static std::string keyName(SDL_Keycode key);

  private:
    void notifyFocus(bool focused);
    void keyEvent(const SDL_KeyboardEvent& key, bool down);
    int touchFinger(SDL_FingerID id, bool create);

    Engine& engine_;
    RenderSystem* render_;
    UserInterface* ui_;
    bool pumping_ = false;
    bool controllersStarted_ = false;
    bool left_ = false, right_ = false;
    float keyboardAxis_ = 0.0f;
    float gamepadAxis_ = 0.0f;
    bool mouseHeld_ = false;
    Vec2 lastMouse_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> touchFingers_;
    int nextTouchFinger_ = 1;
    std::map<int, std::function<void(bool)>> focusListeners_;
    int nextListener_ = 1;
};

}  // namespace hr
