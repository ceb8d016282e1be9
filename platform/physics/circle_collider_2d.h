#pragma once
// A circle of `radius` about the collider's offset (a wheel). Under an uneven scale it takes the
// larger of the two.

#include "platform/physics/collider_2d.h"

namespace hr {

class CircleCollider2D final : public Collider2D {
    HR_COMPONENT_WITH_BASE(CircleCollider2D, Collider2D)
  public:
    ColliderField<float> radius{this, 0.5f};

    bool buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const override;

    static void describe(TypeBuilder<CircleCollider2D>& type);

  protected:
    bool shapeFieldsChanged() const override { return builtRadius_ != radius; }
    void noteShapeFields() override { builtRadius_ = radius; }

  private:
    float builtRadius_ = 0.0f;
};

}  // namespace hr
