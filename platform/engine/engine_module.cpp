#include "platform/engine/engine_module.h"

#include "platform/engine/basic_components.h"

namespace hr {

void EngineModule::registerTypes(TypeRegistry& types) {
    types.add<Ticker>();
    types.add<SceneTimer>();
}

}  // namespace hr
