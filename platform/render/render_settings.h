#pragma once
// The rendering quality level (0..5) as a component, so the settings screen, scene data and the console
// reach it by name: RenderSettings.qualityLevel. It reads and writes the render module's level.

#include "platform/engine/component.h"

namespace hr {

class RenderSettings final : public Component {
    HR_COMPONENT(RenderSettings)
  public:
    int qualityLevel() const;
    void setQualityLevel(int level);

    static void describe(TypeBuilder<RenderSettings>& type);
};

}  // namespace hr
