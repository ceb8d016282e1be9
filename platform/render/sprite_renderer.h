#pragma once
// Draws a sprite at its object: size from the sprite's pixels and pixels per unit times the transform's
// scale, placed by the sprite's pivot, turned about z; turns about x or y show as a squeeze.

#include "platform/render/animation_targets.h"
#include "platform/render/sprite.h"
#include "platform/render/world_renderer.h"

namespace hr {

class SpriteRenderer final : public WorldRenderer, public AnimatedGraphic {
    HR_COMPONENT_WITH_BASE(SpriteRenderer, WorldRenderer)
  public:
    Sprite sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;

    // The four corners in world space: top-left, top-right, bottom-right, bottom-left.
    void worldCorners(Vec2 corners[4]) const;
    // The world size (sprite size times the transform's scale).
    Vec2 worldSize() const;

    bool inView(const CameraView& view) const override;
    void draw(Painter& painter, const CameraView& view) override;

    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }
    void setAnimatedSprite(const Sprite& s) override { sprite = s; }

    static void describe(TypeBuilder<SpriteRenderer>& type);
};

}  // namespace hr
