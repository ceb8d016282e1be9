#include "platform/render/render_module.h"

#include "platform/engine/console.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"
#include "platform/render/particle_system.h"
#include "platform/render/quad_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_renderer.h"

namespace hr {

void registerRenderComponents(TypeRegistry& registry) {
    registry.add<Camera>();
    registry.add<CameraFollow>();
    registry.add<WorldRenderer>();
    registry.add<SpriteRenderer>();
    registry.add<QuadRenderer>();
    registry.add<TerrainRenderer>();
    registry.add<ParticleSystem>();
    registry.add<Animator>();
    registry.add<RenderSettings>();
}

void addRenderCommands(Console& console, RenderSystem& render) {
    console.addCommand("screenshot", [&render](ConsoleContext& context, std::string_view arguments) {
        std::string file(arguments);
        if (file.empty()) context.fail("screenshot needs a file name");
        if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
            file = file.substr(1, file.size() - 2);
        try {
            render.screenshot(file);
        } catch (const std::exception& e) {
            context.fail(std::string("screenshot failed: ") + e.what());
        }
    });
}

}  // namespace hr
