/*
 * Places a sprite's rectangle in the world and draws it as one textured quad. worldCorners carries
 * the sprite's size and pivot through the transform; inView boxes those corners to ask the camera,
 * and draw projects the same corners onto the canvas.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"

namespace hr {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& type) {
    type.HR_FIELD(sprite);
    type.HR_FIELD(color);
    type.HR_FIELD(flipX);
    type.HR_FIELD(flipY);
    type.readOnly("width", [](const SpriteRenderer& r) { return r.worldSize().x; });
    type.readOnly("height", [](const SpriteRenderer& r) { return r.worldSize().y; });
}

Vec2 SpriteRenderer::worldSize() const {
    Vec2 size = sprite.worldSize();
    Vec3 scale = transform().lossyScale();
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

void SpriteRenderer::worldCorners(Vec2 corners[4]) const {
    Vec2 size = sprite.worldSize();
    Vec2 pivot = sprite.pivot();
    // The pivot lands on the local origin: 2 units wide with pivot 0.25 runs from -0.5 to 1.5.
    float left = -pivot.x * size.x, right = (1.0f - pivot.x) * size.x;
    float bottom = -pivot.y * size.y, top = (1.0f - pivot.y) * size.y;
    Transform::Affine m = transform().localToWorld();
    corners[0] = m.apply({left, top});
    corners[1] = m.apply({right, top});
    corners[2] = m.apply({right, bottom});
    corners[3] = m.apply({left, bottom});
}

bool SpriteRenderer::inView(const CameraView& view) const {
    if (!sprite || color.a <= 0.0f) return false;
    Vec2 c[4];
    worldCorners(c);
    // The box around a turned sprite is larger than the sprite, so this may keep one that is just
    // out of view.
    Vec2 min{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
    Vec2 max{std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
    return view.sees(min, max, depth());
}

void SpriteRenderer::draw(Painter& painter, const CameraView& view) {
    SDL_Texture* texture = painter.texture(sprite);
    if (!texture) return;
    Vec2 c[4];
    worldCorners(c);
    float z = depth();
    Vec2 canvas[4];
    for (int i = 0; i < 4; ++i)
        canvas[i] = view.toCanvas({c[i].x, c[i].y, z});
    // A flip swaps texture coordinates and leaves the corners alone, so the sprite mirrors within
    // its own rectangle.
    Vec2 uvTopLeft{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f};
    Vec2 uvBottomRight{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
    painter.drawQuad(texture, canvas, color, uvTopLeft, uvBottomRight);
}

}  // namespace hr
