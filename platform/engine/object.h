#pragma once
// Objects in a scene tree: name, tag, layer, active flags, transform, children and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace hr {

class Engine;
class GameObject;
class Scene;

// Told when an object it watches is moved, turned or scaled, put under another parent or given another
// layer, so that what depends on where an object stands need not look at it every step to find out.
// Being told must not add or remove watchers.
class ObjectWatcher {
  public:
    virtual void objectChanged(GameObject& object) = 0;

  protected:
    ~ObjectWatcher() = default;
};

// Position, rotation and scale relative to the parent. Rotations are Euler angles in degrees; a
// side-view game turns about z, and turns about x or y show as a squeeze of the picture.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        written();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 degrees) {
        localEuler_ = degrees;
        linearStale_ = true;
        written();
    }
    float localRotation() const { return localEuler_.z; }
    void setLocalRotation(float degrees) {
        localEuler_.z = degrees;
        linearStale_ = true;
        written();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        linearStale_ = true;
        written();
    }
    // Counts every write of the local position, turn or scale, and every move to another parent, so a
    // cache of something placed by the transform can tell at a glance that nothing moved.
    uint32_t changes() const { return changes_; }
    void markChanged() { written(); }
    Quaternion localRotationQuaternion() const { return Quaternion::fromEuler(localEuler_); }

    // World space.
    Vec3 position() const;
    void setPosition(Vec3 position);
    // World rotation about z, degrees.
    float rotation() const;
    void setRotation(float degrees);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;

    // Local point to world point and back, in the world plane.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    // Local direction (rotated, not scaled or moved) to world.
    Vec2 transformDirection(Vec2 local) const;
    Vec2 up() const { return transformDirection({0, 1}); }
    Vec2 right() const { return transformDirection({1, 0}); }

    // The 2D part of the local-to-world matrix: [a c tx; b d ty].
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine operator*(const Affine& o) const {
            return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                    b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
        }
        Affine inverse() const;
    };
    Affine localToWorld() const;

  private:
    Affine localMatrix() const;
    // Counts the write and tells the owner's watchers.
    void written();

    GameObject& owner_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
    uint32_t changes_ = 0;
    // The turn and scale part of the local matrix, four trigonometric calls each time it is made: kept
    // until the turn or the scale is written, as every look up a parent chain reads it again.
    mutable float linear_[4] = {1, 0, -0.0f, 1};
    mutable bool linearStale_ = false;
};

class GameObject : public Tracked {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        tellWatchers();
    }
    // Watchers are told of every change to where the object stands or its layer, once for each time they
    // were added.
    void addWatcher(ObjectWatcher& watcher) { watchers_.push_back(&watcher); }
    void removeWatcher(ObjectWatcher& watcher);
    void tellWatchers() {
        if (!watchers_.empty()) tellEachWatcher();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Destruction has been asked for; the object goes at the end of the frame.
    bool destroying() const { return lifetime()->destroying; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    GameObject* findChild(std::string_view childName) const;
    // A descendant by a relative path of names ("Body/Wheel").
    GameObject* findDescendant(std::string_view relativePath) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under another (nullptr: to the scene's roots), keeping its world position
    // unless asked not to.
    void setParent(GameObject* newParent, bool keepWorldPosition = true);
    // Adds a new child object (runs its components' hooks at once when the parent is live).
    GameObject& createChild(std::string childName);

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = componentCast<T>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (auto* typed = componentCast<T>(c.get())) result.push_back(typed);
        }
        return result;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (auto* own = getComponent<T>()) return own;
        for (const auto& child : children_) {
            if (auto* found = child->getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        collectInChildren<T>(result, includeInactive);
        return result;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* found = o->getComponent<T>()) return found;
        }
        return nullptr;
    }
    Component* getComponent(const TypeInfo& type) const;
    template <class T>
    T& addComponent() {
        auto component = std::make_unique<T>();
        T& ref = *component;
        attachComponent(std::move(component));
        return ref;
    }
    Component& addComponent(const TypeInfo& type);
    // Removes one component at the end of the frame.
    void destroyComponent(Component& component);

    // The scene this object lives in; nullptr while it is being built.
    Scene* scene() const { return scene_; }
    Engine& engine() const;
    // "/Root/Child/Grandchild".
    std::string path() const;

  private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class ObjectBuilder;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        for (const auto& c : components_) {
            if (auto* typed = componentCast<T>(c.get())) out.push_back(typed);
        }
        for (const auto& child : children_)
            child->collectInChildren<T>(out, includeInactive);
    }
    void attachComponent(std::unique_ptr<Component> component);
    void setSceneRecursive(Scene* scene);
    void tellEachWatcher();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // cached: own flag and every parent's, in a live scene
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<ObjectWatcher*> watchers_;
};

// One watcher on the objects from one object up to its root: what moves that object's place in the
// world.
class ChainWatch {
  public:
    void watch(ObjectWatcher& watcher, GameObject& from);
    // Stops watching; an object going together with the one it was watched from keeps the watcher in
    // its list, which goes with it, so taking a whole level down does not search that list once for
    // every object below.
    void stop(ObjectWatcher& watcher);

  private:
    Ref<GameObject> from_;
    std::vector<Ref<GameObject>> objects_;
};

inline void Transform::written() {
    ++changes_;
    owner_.tellWatchers();
}

// Object references in data and in the console.
template <>
struct FieldCodec<Ref<GameObject>> {
    static Value toValue(const Ref<GameObject>& ref);
    static void fromValue(Ref<GameObject>& out, const Value& v, const Resolver& resolver);
    static std::optional<Target> follow(const Ref<GameObject>& ref) { return Target{ref.get(), nullptr}; }
};

namespace detail {
// Resolves "path" or "path:Type" to a component of the wanted C++ type; throws ValueError.
Component* resolveComponent(const Value& v, const Resolver& resolver,
                            const std::function<bool(Component*)>& matches);
Value componentPath(const Component* component);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static Value toValue(const Ref<T>& ref) { return detail::componentPath(ref.get()); }
    static void fromValue(Ref<T>& out, const Value& v, const Resolver& resolver) {
        Component* c = detail::resolveComponent(
            v, resolver, [](Component* candidate) { return dynamic_cast<T*>(candidate) != nullptr; });
        out = Ref<T>(c ? dynamic_cast<T*>(c) : nullptr);
    }
    static std::optional<Target> follow(const Ref<T>& ref) {
        T* c = ref.get();
        return Target{c ? &c->gameObject() : nullptr, c};
    }
};

}  // namespace hr
