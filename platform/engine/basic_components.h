#pragma once
// A few general behaviours the engine offers any scene: a frame and step counter with a repeating
// routine and a delayed call (handy for checking timing from the console), and a timed scene switch.

#include <string>

#include "platform/engine/component.h"

namespace hr {

// Counts what the engine does to it: frames, physics steps, routine ticks every `tickInterval` seconds
// of game time, and calls of Ping (scheduled `pingDelay` seconds after start when that is positive).
class Ticker final : public Component {
    HR_COMPONENT(Ticker)
  public:
    float tickInterval = 0.5f;
    bool realTimeTicks = false;
    float pingDelay = 0.0f;
    int frames = 0;
    int physicsSteps = 0;
    int ticks = 0;
    int pings = 0;
    int starts = 0;
    float firstPingTime = -1.0f;

    void Ping();
    void Restart();

    static void describe(TypeBuilder<Ticker>& type);

  protected:
    void onStart() override;
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++physicsSteps; }

  private:
    Routine tick();
    RoutineHandle ticking_;
};

// Loads `sceneName` `delay` seconds of game time after it first runs (0: never by itself; call Load).
class SceneTimer final : public Component {
    HR_COMPONENT(SceneTimer)
  public:
    std::string sceneName;
    float delay = 0.0f;
    bool asynchronous = false;

    void Load();

    static void describe(TypeBuilder<SceneTimer>& type);

  protected:
    void onStart() override;
};

}  // namespace hr
