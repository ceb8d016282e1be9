#pragma once
// The tests' counter of what the engine does to a component: frames, physics steps, routine ticks and
// delayed calls, readable from the console. The engine's example scenes and the user-interface tests'
// controls count on it. Not part of the game: the tests and their testbed binary register it through
// TestModule.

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

}  // namespace hr
