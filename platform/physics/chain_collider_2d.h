#pragma once
// A line of connected edges, such as a ground. Its points are its own, or those of a referenced
// PolylineSource (a terrain), taken in that component's object's space and followed when they
// change. It is solid from above in the world whichever way its points run, and one-sided: what
// comes from below passes up through it (ray casts, as Box2D does them, hit it from either side).

#include "platform/engine/polyline_source.h"
#include "platform/physics/collider_2d.h"

namespace hr {

// A reference to a component that is a PolylineSource ("/Ground/Terrain", or with ":Type").
struct PolylineSourceReference {
    Ref<Component> component;
    const PolylineSource* get() const { return dynamic_cast<const PolylineSource*>(component.get()); }
};

template <>
struct FieldCodec<PolylineSourceReference> {
    static Value toValue(const PolylineSourceReference& reference);
    static void fromValue(PolylineSourceReference& out, const Value& v, const Resolver& resolver);
    static std::optional<Target> follow(const PolylineSourceReference& reference);
};

class ChainCollider2D final : public Collider2D, public PolylineSource {
    HR_COMPONENT_WITH_BASE(ChainCollider2D, Collider2D)
  public:
    // Used when no polyline source is set.
    ColliderField<std::vector<Vec2>> points{this, {}};
    ColliderField<PolylineSourceReference> polylineSource{this, {}};

    // The points in use: the source's when there is one, else its own.
    const std::vector<Vec2>& polyline() const override;

    bool buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const override;
    const GameObject& shapeObject() const override;

    static void describe(TypeBuilder<ChainCollider2D>& type);

  protected:
    bool shapeFieldsChanged() const override;
    bool followsElsewhere() const override { return source() != nullptr; }
    void noteShapeFields() override;

  private:
    const PolylineSource* source() const;

    std::vector<Vec2> builtPoints_;
    Ref<Component> builtSource_;
};

}  // namespace hr
