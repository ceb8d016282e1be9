#pragma once
// The base of everything drawn in the world (sprites, terrain, quads, particles). Enabled renderers
// are known to the render system, which culls them against the camera's view and draws them sorted by
// sortingOrder, then farther z first, then scene order.

#include "platform/engine/component.h"

namespace hr {

class Painter;
struct CameraView;

class WorldRenderer : public Component {
    HR_COMPONENT(WorldRenderer)
  public:
    int sortingOrder = 0;

    // The world z this renderer sorts and projects at.
    float depth() const;
    // Whether any of it can be seen; called before draw every frame.
    virtual bool inView(const CameraView& view) const = 0;
    virtual void draw(Painter& painter, const CameraView& view) = 0;

    static void describe(TypeBuilder<WorldRenderer>& type);

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace hr
