/*
 * Adds SceneTimer, the general scene behaviour, to the given type registry.
 */
#include "platform/engine/engine_module.h"

#include "platform/engine/scene_timer.h"

namespace hr {

void EngineModule::registerTypes(TypeRegistry& types) {
    types.add<SceneTimer>();
}

}  // namespace hr
