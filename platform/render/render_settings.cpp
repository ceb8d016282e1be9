/*
 * Publishes the render module's quality level as a named property and an operation; nothing is
 * stored here, since both accessors look the module up at every call.
 */
#include "platform/render/render_settings.h"

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace hr {

void RenderSettings::describe(TypeBuilder<RenderSettings>& type) {
    type.property(
        "qualityLevel", [](const RenderSettings& s) { return s.qualityLevel(); },
        [](RenderSettings& s, int level) { s.setQualityLevel(level); });
    type.operation("SetQualityLevel", &RenderSettings::setQualityLevel);
}

int RenderSettings::qualityLevel() const {
    auto* render = engine().subsystem<RenderSystem>();
    return render ? render->qualityLevel() : RenderSystem::kDefaultQuality;
}

void RenderSettings::setQualityLevel(int level) {
    // Without a render module the level is dropped, and the getter keeps reporting the default.
    if (auto* render = engine().subsystem<RenderSystem>()) render->setQualityLevel(level);
}

}  // namespace hr
