#pragma once
// The input module: owns the SDL event pump in a window. At the start of each frame it turns what the
// player does into the engine's input state, which the game and the user interface read: the keyboard
// axis "Horizontal" (the input state's axis keys for it, Left/Right arrows and A/D unless the game
// rebinds them, eased towards its target at 3 units a second and snapped to 0 when reversing),
// key-down events, game controllers (right trigger gas, left trigger brake, Start and B as Escape, A as
// Return, Back as F1, the d-pad and the left stick as the arrow keys, so the menus' focus follows them;
// each face button also as its own "Pad" key; plugged in and out at any time), mouse and touch pointers
// in canvas units, typing while a text field wants it, focus changes; and window close (quit).

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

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

    // The game's spelling of a key ("A", "Escape", "F11", "Tab"); empty for keys the game does not name.
    // Shift+Tab arrives as "Backtab".
    static std::string keyName(SDL_Keycode key);
    // The arrow key a d-pad button stands for; empty for the other buttons, whose own key names
    // (gamepadButtonName) stand for their menu keys in the input state.
    static std::string gamepadButtonKey(uint8_t button);
    // The button's own key name ("PadA", "PadY", "PadStart"); empty for the d-pad and sticks.
    static std::string gamepadButtonName(uint8_t button);

  private:
    // Window focus and the app going to or coming from the background.
    void focusChanged(bool focused);
    void startOrStopTyping();
    void keyEvent(const SDL_KeyboardEvent& key, bool down);
    void stickMoved(SDL_JoystickID pad, uint8_t axis, int16_t value);
    int touchFinger(SDL_FingerID id, bool create);
    bool anyHeld(const std::vector<std::string>& keys) const;

    Engine& engine_;
    bool pumping_ = false;
    bool typing_ = false;
    bool controllersStarted_ = false;
    // The keys held down now, by name.
    std::set<std::string> held_;
    float keyboardAxis_ = 0.0f;
    float gamepadAxis_ = 0.0f;
    bool mouseHeld_ = false;
    Vec2 lastMouse_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    // Where each pad's left stick was last: -1, 0 or 1 per axis.
    static constexpr int kStickStep = 16384;
    std::map<SDL_JoystickID, int> stickX_, stickY_;
    std::map<SDL_FingerID, int> touchFingers_;
    int nextTouchFinger_ = 1;
};

}  // namespace hr
