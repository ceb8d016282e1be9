#pragma once
// The engine clock: real frame time, game time under one global time scale, and the fixed physics step.

#include <cstdint>

namespace hr {

class Log;

class Time {
  public:
    static constexpr double kPhysicsStep = 1.0 / 60.0;
    // Beyond this the physics could not keep up anyway (a frame takes at most kMaxStepsPerFrame
    // steps); a larger scale is taken as this one, with a log line.
    static constexpr float kMaxTimeScale = 100.0f;
    // After a stall the simulation falls behind rather than spending ever longer frames catching up.
    static constexpr int kMaxStepsPerFrame = 8;
    // A long stall (a debugger, a dragged window) counts as this much at most, so the game does not
    // jump ahead by seconds.
    static constexpr double kMaxFrameDelta = 0.1;

    explicit Time(Log* log = nullptr) : log_(log) {}

    // Seconds since the engine started: measured in a window, virtual (1/60 s a frame) when headless.
    double realTime() const { return realTime_; }
    // Seconds of scaled game time since the engine started.
    double gameTime() const { return gameTime_; }
    // This frame's length in game time (real frame time × time scale).
    float delta() const { return static_cast<float>(delta_); }
    float realDelta() const { return static_cast<float>(realDelta_); }
    // The physics step length in game time.
    float physicsStep() const { return static_cast<float>(kPhysicsStep); }
    float timeScale() const { return timeScale_; }
    // Negative scales stop the clock; scales above kMaxTimeScale are taken as it and one that is not
    // a number is refused, both with a log line when a log is attached.
    void setTimeScale(float scale);
    uint64_t frameCount() const { return frameCount_; }
    // Game time covered by the physics steps taken so far.
    double physicsTime() const { return physicsTime_; }

    // Engine only: starts a frame of the given real length; returns how many physics steps are due.
    int beginFrame(double realDelta);
    void physicsStepTaken() { physicsTime_ += kPhysicsStep; }

  private:
    double realTime_ = 0.0;
    double gameTime_ = 0.0;
    double delta_ = 0.0;
    double realDelta_ = 0.0;
    double physicsTime_ = 0.0;
    float timeScale_ = 1.0f;
    uint64_t frameCount_ = 0;
    Log* log_ = nullptr;
};

}  // namespace hr
