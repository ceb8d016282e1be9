#pragma once
// A textured quad whose texture repeats: skies, backdrops and scrolling backgrounds. textureOffset moves
// the texture across the quad in texture widths (a scrolling background writes it every frame) and
// textureScale says how many times it repeats across the quad.

#include "platform/render/painter.h"
#include "platform/render/sprite.h"
#include "platform/render/world_renderer.h"

namespace hr {

class QuadRenderer final : public WorldRenderer {
    HR_COMPONENT_WITH_BASE(QuadRenderer, WorldRenderer)
  public:
    Sprite sprite;
    // World units at scale 1, centred on the object.
    Vec2 size{10.0f, 10.0f};
    Vec2 textureOffset;
    Vec2 textureScale{1.0f, 1.0f};
    Color color;

    bool inView(const CameraView& view) const override;
    void draw(Painter& painter, const CameraView& view) override;

    static void describe(TypeBuilder<QuadRenderer>& type);
};

}  // namespace hr
