#pragma once
// Everything the application needs to wire the user interface in: its component types and the console
// commands `press TARGET` (a click over two frames), `down TARGET` and `up TARGET` (a held control, one
// frame each). They put a finger at the centre of the control and route it like a real one, so a
// control covered by another raycast target, inactive or not interactable is a script error (status 2)
// that names what is wrong.

namespace hr {

class Console;
class TypeRegistry;
class UserInterface;

void registerUserInterfaceComponents(TypeRegistry& registry);
void addUserInterfaceCommands(Console& console, UserInterface& ui);

}  // namespace hr
