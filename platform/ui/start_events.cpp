/*
 * Makes the calls wired in `calls` from onStart, passing them the engine.
 */
#include "platform/ui/start_events.h"

#include "platform/engine/engine.h"

namespace hr {

void StartEvents::describe(TypeBuilder<StartEvents>& type) {
    type.HR_FIELD(calls);
}

void StartEvents::onStart() {
    calls.invoke(engine());
}

}  // namespace hr
