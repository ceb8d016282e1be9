/*
 * Counts starts, ticks and pings. onStart restarts the tick loop and, for a positive delay,
 * schedules Ping by its name.
 */
#include "tests/engine/ticker.h"

#include "platform/engine/engine.h"

namespace hr {

void Ticker::describe(TypeBuilder<Ticker>& type) {
    type.HR_FIELD(tickInterval)
        .HR_FIELD(realTimeTicks)
        .HR_FIELD(pingDelay)
        .HR_FIELD(frames)
        .HR_FIELD(physicsSteps)
        .HR_FIELD(ticks)
        .HR_FIELD(pings)
        .HR_FIELD(starts)
        .HR_FIELD(firstPingTime)
        .HR_OPERATION(Ping)
        .HR_OPERATION(Restart);
}

void Ticker::onStart() {
    ++starts;
    Restart();
    if (pingDelay > 0.0f) invoke("Ping", pingDelay);
}

void Ticker::Restart() {
    // Without this stop, a second Restart would leave two loops both raising ticks.
    ticking_.stop();
    ticks = 0;
    if (tickInterval > 0.0f) ticking_ = startRoutine(tick(), "tick");
}

void Ticker::Ping() {
    if (pings == 0) firstPingTime = static_cast<float>(time().gameTime());
    ++pings;
}

Routine Ticker::tick() {
    while (true) {
        // Read again on each pass, so a change takes effect from the next wait.
        if (realTimeTicks) {
            co_await waitRealtime(tickInterval);
        } else {
            co_await wait(tickInterval);
        }
        ++ticks;
    }
}

}  // namespace hr
