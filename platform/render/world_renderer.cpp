/*
 * Keeps the render system's set of renderers in step with which components are enabled; in an
 * engine without that subsystem, enabling and disabling register nothing and do no harm.
 */
#include "platform/render/world_renderer.h"

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace hr {

void WorldRenderer::describe(TypeBuilder<WorldRenderer>& type) {
    type.HR_FIELD(sortingOrder);
}

float WorldRenderer::depth() const {
    return transform().position().z;
}

void WorldRenderer::onEnable() {
    if (auto* render = engine().subsystem<RenderSystem>()) render->addRenderer(*this);
}

void WorldRenderer::onDisable() {
    if (auto* render = engine().subsystem<RenderSystem>()) render->removeRenderer(*this);
}

}  // namespace hr
