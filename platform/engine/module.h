#pragma once
// The one face every platform module offers the application, in platform/<module>/<module>_module.h:
// the component types it adds, the part it plays in the running engine (its subsystem, or a service
// such as the saved-progress store) and its console commands. The application lists the modules in
// order and hands the list to startModules and addModuleCommands; that order is also the order the
// subsystems run in at every point of the frame, so the window's events are read before the user
// interface routes them and the world is drawn before the interface on top of it.

#include <memory>
#include <vector>

namespace hr {

class Console;
class Engine;
class TypeRegistry;

class Module {
  public:
    virtual ~Module() = default;
    // The component types scenes, templates and the console may name.
    virtual void registerTypes(TypeRegistry& types) { (void)types; }
    // Joins the running engine: adds the module's subsystem, or sets up its service. The modules
    // listed before this one have started. Throws DataError when the project settings it reads are
    // malformed.
    virtual void start(Engine& engine) { (void)engine; }
    // Adds the module's console commands; they reach the module's subsystem through the engine.
    virtual void addCommands(Console& console) { (void)console; }
};

using ModuleList = std::vector<std::unique_ptr<Module>>;

// Registers every module's types, then starts each in the list's order.
void startModules(Engine& engine, const ModuleList& modules);
void addModuleCommands(Console& console, const ModuleList& modules);

}  // namespace hr
