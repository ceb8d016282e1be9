/*
 * Gives the engine its input by adding an InputSystem subsystem.
 */
#include "platform/input/input_module.h"

#include "platform/input/input_system.h"

namespace hr {

void InputModule::start(Engine& engine) {
    engine.addSubsystem(std::make_unique<InputSystem>(engine));
}

}  // namespace hr
