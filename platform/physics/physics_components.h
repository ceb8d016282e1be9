#pragma once
// Registers the physics module's component types.

namespace hr {

class TypeRegistry;

void registerPhysicsComponents(TypeRegistry& registry);

}  // namespace hr
