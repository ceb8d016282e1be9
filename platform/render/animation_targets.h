#pragma once
// What the animator can drive besides the transform: the colour and picture of a graphic (a sprite
// renderer, a user-interface image or label) and the 2D position of an element laid out by anchors.
// Components of other modules implement these so the animator needs no knowledge of them.

#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace hr {

class AnimatedGraphic {
  public:
    virtual ~AnimatedGraphic() = default;
    virtual Color animatedColor() const = 0;
    virtual void setAnimatedColor(Color color) = 0;
    // Graphics without a picture (a text label) ignore it.
    virtual void setAnimatedSprite(const Sprite& sprite) = 0;
};

// An element whose local position is not its transform's (a user-interface element's anchored
// position). When an object has one, the animator's position tracks move it instead of the transform.
class AnimatedPlacement {
  public:
    virtual ~AnimatedPlacement() = default;
    virtual Vec2 animatedPosition() const = 0;
    virtual void setAnimatedPosition(Vec2 position) = 0;
};

}  // namespace hr
