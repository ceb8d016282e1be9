/*
 * Creates the Device with the configured data folder when the module starts, and adds a console
 * command that prints its state as one object.
 */
#include "platform/device/device_module.h"

#include "platform/device/device.h"
#include "platform/engine/console.h"

namespace hr {

void DeviceModule::start(Engine& engine) {
    engine.addSubsystem(std::make_unique<Device>(engine, dataFolder_));
}

void DeviceModule::addCommands(Console& console) {
    console.addCommand("device", [](ConsoleContext& context, std::string_view arguments) {
        if (!arguments.empty()) context.fail("device takes no arguments");
        // Looked up each time the command runs, not when it is registered, so registration doesn't
        // depend on the Device existing yet.
        Device* device = context.engine().subsystem<Device>();
        if (!device) context.fail("the game has no device services");
        Value state = Value::object();
        // Gives the simulated answer if one was set; otherwise the interfaces are probed afresh
        // for this command.
        state["reachability"] = std::string(enumName(device->reachability()));
        state["memoryMegabytes"] = device->systemMemoryMegabytes();
        state["screenKeptAwake"] = device->screenKeptAwake();
        state["vibrations"] = device->vibrationCount();
        state["rumbles"] = device->rumbleCount();
        state["lastOpenedAddress"] = device->lastOpenedAddress();
        Value line = Value::object();
        line["device"] = state;
        context.print(line);
    });
}

}  // namespace hr
