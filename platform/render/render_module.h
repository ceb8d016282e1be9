#pragma once
// Everything the application needs to wire the render module in: its component types and its console
// command `screenshot FILE`.

namespace hr {

class Console;
class RenderSystem;
class TypeRegistry;

void registerRenderComponents(TypeRegistry& registry);
void addRenderCommands(Console& console, RenderSystem& render);

}  // namespace hr
