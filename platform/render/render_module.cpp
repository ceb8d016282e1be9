#include "platform/render/render_module.h"

#include "platform/engine/console.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/quad_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_renderer.h"

namespace hr {

void RenderModule::registerTypes(TypeRegistry& types) {
    types.add<Camera>();
    types.add<WorldRenderer>();
    types.add<SpriteRenderer>();
    types.add<QuadRenderer>();
    types.add<TerrainRenderer>();
    types.add<ParticleSystem>();
    types.add<Animator>();
    types.add<RenderSettings>();
}

void RenderModule::start(Engine& engine) {
    engine.addSubsystem(std::make_unique<RenderSystem>(engine, options_));
}

void RenderModule::addCommands(Console& console) {
    console.addCommand("screenshot", [](ConsoleContext& context, std::string_view arguments) {
        RenderSystem* render = context.engine().subsystem<RenderSystem>();
        if (!render) context.fail("the game has no render system");
        std::string file(arguments);
        if (file.empty()) context.fail("screenshot needs a file name");
        if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
            file = file.substr(1, file.size() - 2);
        try {
            render->screenshot(file);
        } catch (const std::exception& e) {
            context.fail(std::string("screenshot failed: ") + e.what());
        }
    });
}

}  // namespace hr
