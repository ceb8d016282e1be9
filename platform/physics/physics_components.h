#pragma once
// Registers the physics module's component types, and its console command.

namespace hr {

class Console;
class TypeRegistry;

void registerPhysicsComponents(TypeRegistry& registry);

// `physics` prints {"physics":{"bodies":N,"awake":N,"hash":"16 hex digits"}}: the bodies in the world and
// a hash of the exact position, turn and velocity of each, in scene order. Two runs of one script with one
// seed print the same hash; the smallest difference in any body's motion changes it.
void addPhysicsCommands(Console& console);

}  // namespace hr
