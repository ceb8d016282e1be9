#pragma once
// The input module: owns the SDL event pump in a window. At the start of each frame it turns what the
// player does into the engine's input state, which the game and the user interface read: the keyboard
// axis "Horizontal" (Left/Right arrows and A/D, eased towards its target at 3 units a second and
// snapped to 0 when reversing), key-down events, game controllers (right trigger gas, left trigger
// brake, Start pauses as Escape; plugged in and out at any time), mouse and touch pointers in canvas
// units, typing while a text field wants it, focus changes; and window close (quit).

#include <SDL.h>

#include <map>
#include <string>

#include "platform/engine/engine.h"

namespace hr {

class InputSystem final : public Subsystem {
  public:
    // Units a second the keyboard axis moves towards its target.
    static constexpr float kAxisSpeed = 3.0f;

    // Pumps events only in a window (a run that is not headless).
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    void pollEvents() override;
    // One event, as the pump hands it over (tests feed their own).
    void handleEvent(const SDL_Event& event);
    // The keyboard axis eased for one frame: towards the target at kAxisSpeed, from 0 when the target
    // lies on the other side.
    static float easeAxis(float current, float target, float seconds);
    // Writes the combined axis of this frame; pollEvents does it after the pump.
    void updateAxis(float seconds);

    float keyboardAxis() const { return keyboardAxis_; }
    float gamepadAxis() const { return gamepadAxis_; }
    size_t controllerCount() const { return controllers_.size(); }

    // The game's spelling of a key ("A", "Escape", "F11"); empty for keys the game does not name.
    static std::string keyName(SDL_Keycode key);

  private:
    // Window focus and the app going to or coming from the background.
    void focusChanged(bool focused);
    void startOrStopTyping();
    void keyEvent(const SDL_KeyboardEvent& key, bool down);
    int touchFinger(SDL_FingerID id, bool create);

    Engine& engine_;
    bool pumping_ = false;
    bool typing_ = false;
    bool controllersStarted_ = false;
    bool left_ = false, right_ = false;
    float keyboardAxis_ = 0.0f;
    float gamepadAxis_ = 0.0f;
    bool mouseHeld_ = false;
    Vec2 lastMouse_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> touchFingers_;
    int nextTouchFinger_ = 1;
};

}  // namespace hr
