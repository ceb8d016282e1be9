#pragma once
// The base of every visible user-interface element (Text, Image). A graphic with raycastTarget set
// takes pointers: the topmost one under a finger decides which control gets it.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/animation_targets.h"
#include "platform/ui/rect_transform.h"

namespace hr {

class Painter;

class Graphic : public Component, public AnimatedGraphic {
    HR_COMPONENT(Graphic)
  public:
    Color color;
    bool raycastTarget = true;
    // Multiplied into the colour by the control that owns the graphic (a button's pressed tint); not data.
    Color tint;

    // Draws in the element's rectangle; `toCanvas` maps the element's space to canvas units (y down).
    virtual void drawGraphic(Painter& painter, const Transform::Affine& toCanvas, const LocalRect& rect) = 0;
    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }
    void setAnimatedSprite(const Sprite&) override {}

    static void describe(TypeBuilder<Graphic>& type);
};

}  // namespace hr
