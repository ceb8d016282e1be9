#pragma once
// Registers every component type of the game, so scenes, templates and the console can name them.

namespace hr {
class TypeRegistry;
}

namespace hillrace {

void registerGameComponents(hr::TypeRegistry& registry);

}  // namespace hillrace
