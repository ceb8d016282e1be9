#pragma once
// A polygon from its corners (either way round). A concave outline is cut into convex pieces, as is
// one with more corners than the physics takes in one piece; an outline whose edges cross is
// rejected with a log line and the collider then takes no part.

#include "platform/physics/collider_2d.h"

namespace hr {

class PolygonCollider2D final : public Collider2D {
    HR_COMPONENT_WITH_BASE(PolygonCollider2D, Collider2D)
  public:
    ColliderField<std::vector<Vec2>> points{this,
                                            {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

    bool buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const override;

    static void describe(TypeBuilder<PolygonCollider2D>& type);

  protected:
    bool shapeFieldsChanged() const override { return builtPoints_ != points.get(); }
    void noteShapeFields() override { builtPoints_ = points; }

  private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace hr
