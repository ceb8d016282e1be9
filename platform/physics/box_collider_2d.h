/*
 * Adds a size to the shared collider base, which the last build's copy is compared with after a
 * field was written.
 */
#pragma once
// A rectangle of `size` centred on the collider's offset.

#include "platform/physics/collider_2d.h"

namespace hr {

class BoxCollider2D final : public Collider2D {
    HR_COMPONENT_WITH_BASE(BoxCollider2D, Collider2D)
  public:
    ColliderField<Vec2> size{this, {1.0f, 1.0f}};

    bool buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const override;

    static void describe(TypeBuilder<BoxCollider2D>& type);

  protected:
    bool shapeFieldsChanged() const override { return builtSize_ != size; }
    void noteShapeFields() override { builtSize_ = size; }

  private:
    // Size at the last build; a different one means building again.
    Vec2 builtSize_;
};

}  // namespace hr
