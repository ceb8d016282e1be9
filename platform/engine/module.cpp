#include "platform/engine/module.h"

#include "platform/engine/engine.h"

namespace hr {

void startModules(Engine& engine, const ModuleList& modules) {
    // Every type is known before any module starts, so a module may load a scene or template as it does.
    for (const auto& module : modules)
        module->registerTypes(engine.types());
    for (const auto& module : modules)
        module->start(engine);
}

void addModuleCommands(Console& console, const ModuleList& modules) {
    for (const auto& module : modules)
        module->addCommands(console);
}

}  // namespace hr
