/*
 * Supplies a line of points as one chain shape, taken from the collider's own list or from another
 * component that offers a polyline. Building, comparing and noting all read the line through
 * polyline(), so they agree on which one is in use. The codec stores the reference to the other
 * component as a path.
 */
#include "platform/physics/chain_collider_2d.h"

#include <cstring>

#include "platform/engine/object.h"

namespace hr {

Value FieldCodec<PolylineSourceReference>::toValue(const PolylineSourceReference& reference) {
    return detail::componentPath(reference.component.get());
}

void FieldCodec<PolylineSourceReference>::fromValue(PolylineSourceReference& out, const Value& v,
                                                    const Resolver& resolver) {
    // Only a candidate that implements PolylineSource qualifies, since get() yields null for
    // others.
    Component* found = detail::resolveComponent(v, resolver, [](Component* candidate) {
        return dynamic_cast<PolylineSource*>(candidate) != nullptr;
    });
    out.component = Ref<Component>(found);
}

std::optional<Target> FieldCodec<PolylineSourceReference>::follow(const PolylineSourceReference& reference) {
    Component* c = reference.component.get();
    return Target{c ? &c->gameObject() : nullptr, c};
}

void ChainCollider2D::describe(TypeBuilder<ChainCollider2D>& type) {
    // A line of fewer than two points has no edge to stand on: refused where it is written, with its
    // file and line. A chain that follows a polyline source writes none.
    type.HR_CHECKED_FIELD(points,
                          [](const std::vector<Vec2>& line) {
                              return line.size() < 2 ? "a chain needs at least two points" : "";
                          })
        .HR_FIELD(polylineSource);
}

// A chain is a polyline source itself, so a reference to itself counts as none; polyline() would
// otherwise call itself without end.
const PolylineSource* ChainCollider2D::source() const {
    const PolylineSource* external = polylineSource->get();
    return external == this ? nullptr : external;
}

const std::vector<Vec2>& ChainCollider2D::polyline() const {
    const PolylineSource* external = source();
    return external ? external->polyline() : points.get();
}

const GameObject& ChainCollider2D::shapeObject() const {
    return source() ? polylineSource->component->gameObject() : gameObject();
}

bool ChainCollider2D::buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const {
    const std::vector<Vec2>& line = polyline();
    if (line.size() < 2) {
        problem = "a chain needs at least two points";
        return false;
    }
    ColliderShape shape{ColliderShape::Kind::Chain, {}, 0.0f};
    shape.points.reserve(line.size());
    // The offset is added in the shape object's space, so it shifts a borrowed line too.
    for (Vec2 p : line)
        shape.points.push_back(p + offset.get());
    shapes.push_back(std::move(shape));
    return true;
}

bool ChainCollider2D::shapeFieldsChanged() const {
    // Another source can mean another object's space, so equal points do not suffice.
    if (builtSource_.get() != polylineSource->component.get()) return true;
    // Asked every step of a ground line of thousands of points: compare the bytes in one go.
    const std::vector<Vec2>& line = polyline();
    // Comparing the sizes first keeps memcmp inside both buffers.
    return line.size() != builtPoints_.size() ||
           (!line.empty() && std::memcmp(line.data(), builtPoints_.data(), line.size() * sizeof(Vec2)) != 0);
}

void ChainCollider2D::noteShapeFields() {
    builtSource_ = polylineSource->component;
    builtPoints_ = polyline();
}

}  // namespace hr
