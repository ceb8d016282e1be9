/*
 * Schedules its own Load by name when it starts with a positive delay, and Load then switches
 * scene directly or asynchronously.
 */
#include "platform/engine/scene_timer.h"

#include "platform/engine/engine.h"

namespace hr {

void SceneTimer::describe(TypeBuilder<SceneTimer>& type) {
    type.HR_FIELD(sceneName).HR_FIELD(delay).HR_FIELD(asynchronous).HR_OPERATION(Load);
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

}  // namespace hr
