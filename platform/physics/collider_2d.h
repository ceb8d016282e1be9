#pragma once
// The shared base of the 2D colliders: trigger flag, offset, surface material and density.
//
// A collider is part of the nearest Rigidbody2D on its object or its ancestors, so a trigger on a
// child of a moving body moves with it; with none it is static, its shapes placed where they stand in
// the world on one of the few static bodies the world shares among them (moving, reshaping or
// disabling it builds its shapes again), so the physics' passes over its bodies do not grow with a
// level's coins and props. A disabled collider, or one on an inactive object, takes no part in the
// physics at all. Field changes take effect at the next physics step.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/physics/transform_stamp.h"

class b2Body;
class b2Fixture;
class b2World;

namespace hr {

class Log;
class Rigidbody2D;

// One shape of a collider in the local space of its shape object.
struct ColliderShape {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // circle: its centre; polygon: a convex outline; chain: the line
    float radius = 0;
};

class Collider2D;
class PhysicsWorld;

// A field of a collider that tells it when it is written, so that the physics reads a collider's fields
// again at the next step only after one changed, instead of comparing those of every collider of a level
// at every step. It reads as its value.
template <class T>
class ColliderField {
  public:
    ColliderField() = default;
    ColliderField(Collider2D* owner, T value) : owner_(owner), value_(std::move(value)) {}
    // A copy takes the value only: it tells its own collider, if it has one.
    ColliderField(const ColliderField& other) : value_(other.value_) {}
    ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
    ColliderField& operator=(T value);

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

  private:
    Collider2D* owner_ = nullptr;
    T value_{};
};

template <class T>
struct FieldCodec<ColliderField<T>> {
    static Value toValue(const ColliderField<T>& field) { return FieldCodec<T>::toValue(field.get()); }
    static void fromValue(ColliderField<T>& out, const Value& v, const Resolver& resolver) {
        T value = out.get();
        FieldCodec<T>::fromValue(value, v, resolver);
        out = std::move(value);
    }
    static std::optional<Target> follow(const ColliderField<T>& field) requires FollowableCodec<T> {
        return FieldCodec<T>::follow(field.get());
    }
};

class Collider2D : public Component, public ObjectWatcher {
    HR_COMPONENT(Collider2D)
  public:
    ColliderField<bool> isTrigger{this, false};
    ColliderField<Vec2> offset{this, {}};
    ColliderField<float> friction{this, 0.4f};
    ColliderField<float> bounciness{this, 0.0f};
    ColliderField<float> density{this, 1.0f};

    // The body the collider is part of now; nullptr while it is static or out of the world.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_.get(); }
    // Whether it has shapes in the physics world now.
    bool inWorld() const { return !fixtures_.empty(); }

    // The shapes the fields describe, in the local space of shapeObject(), offset applied. False with
    // the reason when they describe no usable shape.
    virtual bool buildShapes(std::vector<ColliderShape>& shapes, std::string& problem) const = 0;
    // The object whose local space the shapes are in: the collider's own, unless it borrows a line.
    virtual const GameObject& shapeObject() const { return gameObject(); }

    static void describe(TypeBuilder<Collider2D>& type);

    // One of its fields, or something its shapes come from, was written: looked at again at the next step.
    void fieldWritten();
    // Its object or one above it moved, turned, scaled, went under another parent or took another layer.
    void objectChanged(GameObject& object) override;

  protected:
    void onEnable() override;
    void onDisable() override;
    // Whether the fields that shape this kind of collider differ from those of the last build. Asked at
    // the step after one of its fields was written.
    virtual bool shapeFieldsChanged() const = 0;
    // Whether its shapes come from elsewhere too (another component's line), which says nothing when it
    // changes: such a collider is looked at every step.
    virtual bool followsElsewhere() const { return false; }
    // Takes note of those fields at a build.
    virtual void noteShapeFields() = 0;

  private:
    friend class PhysicsWorld;
    friend class ContactRecorder;

    // Puts the shapes on `host`: the rigidbody's body, or the world's static body when there is none.
    void build(Rigidbody2D* rigidbody, b2Body* host, Log& log);
    // Removes every shape from the world.
    void takeOut();
    // Follows field, layer and transform changes made since the last step. False when the shapes must
    // be built again.
    bool followChanges(bool& densityChanged);
    bool placementMatches(const Transform::Affine& placement) const;
    // The material value Box2D gets: within [0, most], with a log line for one beyond when it changed.
    float usableMaterial(float value, float most, const char* field, bool changed) const;
    // Shape-object space to the host body's frame (the world's, for a static collider).
    Transform::Affine currentPlacement() const;
    const GameObject* rigidbodyObject() const;

    // Watches the objects from the shape object up, whose changes move the shapes.
    void watchChain();
    void unwatchChain();

    // Bookkeeping of the physics world.
    PhysicsWorld* world_ = nullptr;
    // Its place in the world's list of colliders, which keeps the order they came in.
    size_t slot_ = 0;
    // In the world's list of colliders to look at before the next step.
    bool changeNoted_ = false;
    ChainWatch watched_;
    bool registered_ = false;
    bool placed_ = false;  // given a host body (its shapes may still have been unusable)
    uint32_t id_ = 0;
    int layer_ = 0;  // as the contact filter sees it
    b2Body* host_ = nullptr;
    // Which of the world's static bodies holds its shapes, while it is static.
    static constexpr size_t kNoStaticHost = static_cast<size_t>(-1);
    size_t staticHost_ = kNoStaticHost;
    Ref<Rigidbody2D> rigidbody_;
    std::vector<b2Fixture*> fixtures_;
    TransformStamp stamp_;
    Transform::Affine placement_;
    Vec2 builtOffset_;
    bool builtTrigger_ = false;
    float builtFriction_ = 0, builtBounciness_ = 0, builtDensity_ = 0;
    // Why the last build left shapes out, so a placement that stays unusable is logged once.
    std::string refusal_;
};

template <class T>
ColliderField<T>& ColliderField<T>::operator=(T value) {
    value_ = std::move(value);
    if (owner_) owner_->fieldWritten();
    return *this;
}

}  // namespace hr
