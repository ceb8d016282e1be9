/*
 * Implements two behaviours on top of the engine's routines and named delayed calls: a counter
 * with a repeating routine, and a timed scene switch. Their start hooks schedule operations by
 * name, so the strings given to invoke must match names registered in describe, or the call is
 * refused.
 */
#include "platform/engine/basic_components.h"

#include "platform/engine/engine.h"

namespace hr {

void Ticker::describe(TypeBuilder<Ticker>& type) {
    type.field("tickInterval", &Ticker::tickInterval)
        .field("realTimeTicks", &Ticker::realTimeTicks)
        .field("pingDelay", &Ticker::pingDelay)
        .field("frames", &Ticker::frames)
        .field("physicsSteps", &Ticker::physicsSteps)
        .field("ticks", &Ticker::ticks)
        .field("pings", &Ticker::pings)
        .field("starts", &Ticker::starts)
        .field("firstPingTime", &Ticker::firstPingTime)
        .operation("Ping", &Ticker::Ping)
        .operation("Restart", &Ticker::Restart);
}

void Ticker::onStart() {
    ++starts;
    Restart();
    if (pingDelay > 0.0f) invoke("Ping", pingDelay);
}

// Stops the running routine before starting another, so repeated calls leave one counter going,
// not two. Whether to tick at all is decided here: an interval of 0 or less starts nothing.
void Ticker::Restart() {
    ticking_.stop();
    ticks = 0;
    if (tickInterval > 0.0f) ticking_ = startRoutine(tick(), "tick");
}

void Ticker::Ping() {
    // Keeps the time of the first ping only.
    if (pings == 0) firstPingTime = static_cast<float>(time().gameTime());
    ++pings;
}

Routine Ticker::tick() {
    while (true) {
        if (realTimeTicks) {
            co_await waitRealtime(tickInterval);
        } else {
            co_await wait(tickInterval);
        }
        ++ticks;
    }
}

void SceneTimer::describe(TypeBuilder<SceneTimer>& type) {
    type.field("sceneName", &SceneTimer::sceneName)
        .field("delay", &SceneTimer::delay)
        .field("asynchronous", &SceneTimer::asynchronous)
        .operation("Load", &SceneTimer::Load);
}

void SceneTimer::onStart() {
    if (delay > 0.0f) invoke("Load", delay);
}

void SceneTimer::Load() {
    if (asynchronous) {
        engine().loadSceneAsync(sceneName);
    } else {
        engine().loadScene(sceneName);
    }
}

void registerBasicComponents(TypeRegistry& registry) {
    registry.add<Ticker>();
    registry.add<SceneTimer>();
}

}  // namespace hr
