#pragma once
// What the boot loader and the loading screens share: the progress bar's law, the console view of a
// pending load, and what a cover does when its load is refused.

#include <functional>
#include <memory>

#include "platform/engine/async_operation.h"
#include "platform/engine/routine.h"
#include "platform/engine/value.h"
#include "platform/ui/image.h"

namespace hillrace {

// Whether the bar is full; a missing bar counts as full, so a screen without one still goes on.
bool barFull(const hr::Image* bar);
// One step of the bar: it adds the load's progress / 90, so it moves slowly while the scene is loading
// and by 0.01 a step once the scene is ready (101 steps from empty to full with a 32-bit fill).
void stepBar(hr::Image* bar, const hr::AsyncOperation& load);

// {"progress":..,"allowActivation":..,"done":..}, or null before a load started.
hr::Value describeLoad(const std::shared_ptr<hr::AsyncOperation>& load);

// Waits out a load shown behind a cover; one the engine refuses while it builds the scene (a broken
// scene, car or level file, logged with its file and line) calls `refused`, which takes the cover down,
// so the player is never left before it for good.
hr::Routine whenRefused(std::shared_ptr<hr::AsyncOperation> load, std::function<void()> refused);

}  // namespace hillrace
