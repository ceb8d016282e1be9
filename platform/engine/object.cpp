/*
 * Places objects in the world, moves them about the scene tree and turns references to them into
 * paths and back. World values are never stored: each query climbs the parent chain from the
 * object's local values, so a write to a parent shows at once in whatever is below it. Each object
 * is owned by one list, its parent's children or the scene's roots, and a change of parent moves
 * that ownership across. Changes of structure or activity are passed to the engine when the object
 * has a scene; without one, only the object's own data changes.
 */
#include "platform/engine/object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace hr {

// ---- Transform ----

Transform::Affine Transform::Affine::inverse() const {
    // A zero determinant, as from a scale of 0 on one axis, yields the identity rather than a
    // division by zero. Otherwise the 2x2 part is inverted first, since the new offset is the old
    // one passed through it: scale 2 with tx 10 gives a = 0.5 and tx = -5, so world 14 returns to
    // local 2.
    float det = a * d - b * c;
    if (det == 0.0f) return {};
    float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Transform::Affine Transform::localMatrix() const {
    // Only the turn and scale part is cached; the position is read afresh below, which is why
    // setLocalPosition need not mark anything stale. A z turn of 90 with scale (2, 1) gives about
    // {0, 2, -1, 0}, sending local (1, 0) to (0, 2).
    if (linearStale_) {
        float radians = localEuler_.z * kDegreesToRadians;
        float cosine = std::cos(radians), sine = std::sin(radians);
        // Turns about x and y (out of the world plane) show as a squeeze of the picture.
        float sx = localScale_.x * std::cos(localEuler_.y * kDegreesToRadians);
        float sy = localScale_.y * std::cos(localEuler_.x * kDegreesToRadians);
        linear_[0] = cosine * sx;
        linear_[1] = sine * sx;
        linear_[2] = -sine * sy;
        linear_[3] = cosine * sy;
        linearStale_ = false;
    }
    return {linear_[0], linear_[1], linear_[2], linear_[3], localPosition_.x, localPosition_.y};
}

Transform::Affine Transform::localToWorld() const {
    Affine m = localMatrix();
    // Each ancestor multiplies from the left, so a point goes through the object's own matrix
    // first and the root's last.
    for (GameObject* p = owner_.parent(); p; p = p->parent())
        m = p->transform().localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Affine m = localToWorld();
    // Depth is a plain sum along the chain; no parent's turn or scale affects it.
    float z = localPosition_.z;
    for (GameObject* p = owner_.parent(); p; p = p->parent())
        z += p->transform().localPosition_.z;
    return {m.tx, m.ty, z};
}

void Transform::setPosition(Vec3 position) {
    GameObject* parent = owner_.parent();
    if (!parent) {
        setLocalPosition(position);
        return;
    }
    // The plane position goes back through the parent's whole matrix, while z is only a
    // difference: wanted z 5 under a parent at 3 stores 2.
    Vec2 local = parent->transform().inverseTransformPoint(position.xy());
    Vec3 parentPosition = parent->transform().position();
    setLocalPosition({local.x, local.y, position.z - parentPosition.z});
}

float Transform::rotation() const {
    return eulerAngles().z;
}

void Transform::setRotation(float degrees) {
    Vec3 e = eulerAngles();
    e.z = degrees;
    setEulerAngles(e);
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    // Angles are added axis by axis and not wrapped, so 200 under 200 reads 400. setEulerAngles
    // relies on this sum and subtracts the parent's: world 90 under a parent at 30 stores 60.
    for (GameObject* p = owner_.parent(); p; p = p->parent())
        e += p->transform().localEuler_;
    return e;
}

void Transform::setEulerAngles(Vec3 degrees) {
    Vec3 parentEuler;
    if (GameObject* p = owner_.parent()) parentEuler = p->transform().eulerAngles();
    setLocalEulerAngles(degrees - parentEuler);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (GameObject* p = owner_.parent(); p; p = p->parent()) {
        Vec3 ps = p->transform().localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Vec2 Transform::transformPoint(Vec2 local) const {
    return localToWorld().apply(local);
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    return localToWorld().inverse().apply(world);
}

Vec2 Transform::transformDirection(Vec2 local) const {
    // Uses the summed z angle instead of the matrix, so neither scale nor the squeeze from x and y
    // turns changes the direction's length.
    return local.rotated(rotation());
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, so nothing outlives its parent's lifetime token.
    children_.clear();
    components_.clear();
}

void GameObject::removeWatcher(ObjectWatcher& watcher) {
    // Takes out one entry per call, matching one addWatcher; a watcher that is not listed is
    // ignored.
    auto at = std::find(watchers_.begin(), watchers_.end(), &watcher);
    if (at != watchers_.end()) watchers_.erase(at);
}

void ChainWatch::watch(ObjectWatcher& watcher, GameObject& from) {
    // Records the chain as it stands now and adds to the list without emptying it, so call stop
    // before watching again.
    from_ = Ref<GameObject>(&from);
    for (GameObject* o = &from; o; o = o->parent()) {
        o->addWatcher(watcher);
        objects_.emplace_back(o);
    }
}

void ChainWatch::stop(ObjectWatcher& watcher) {
    auto goesAlong = [&](const GameObject& object) {
        if (!object.destroying()) return false;
        // Climbs the present parents, so a dying object that is no longer above the watched one
        // does not count and has its entry removed as usual.
        for (const GameObject* o = from_.get(); o; o = o->parent()) {
            if (o == &object) return true;
        }
        return false;
    };
    for (const auto& ref : objects_) {
        GameObject* object = ref.get();
        if (object && !goesAlong(*object)) object->removeWatcher(watcher);
    }
    objects_.clear();
    from_.reset();
}

void GameObject::tellEachWatcher() {
    // Walks the vector directly; adding or removing a watcher during a call would invalidate the
    // iteration.
    for (ObjectWatcher* watcher : watchers_)
        watcher->objectChanged(*this);
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Outside a live scene only the flag is kept. Under an inactive parent the object stays
    // inactive in the hierarchy whichever way its own flag goes, so the engine is not told.
    if (!scene_ || !scene_->live()) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    if (!parentActive) return;
    if (active) {
        scene_->engine().objectActivated(*this);
    } else {
        scene_->engine().objectDeactivated(*this);
    }
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (const auto& child : children_) {
        if (child->name_ == childName) return child.get();
    }
    return nullptr;
}

GameObject* GameObject::findDescendant(std::string_view relativePath) const {
    const GameObject* current = this;
    while (!relativePath.empty()) {
        size_t slash = relativePath.find('/');
        std::string_view step = relativePath.substr(0, slash);
        // Empty steps and "." stay put, so "Body//Wheel" equals "Body/Wheel" and an empty path
        // gives this object. ".." climbs, and gives nullptr above a root.
        if (!step.empty() && step != ".") {
            current = step == ".." ? current->parent_ : current->findChild(step);
            if (!current) return nullptr;
        }
        // Must leave before the line below: npos + 1 wraps to 0, which would strip nothing and
        // repeat the last step for ever.
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->setSceneRecursive(scene);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // never under its own descendant
    }
    // Taken before parent_ changes, because both are worked out through the old chain.
    Vec3 worldPosition = transform_.position();
    Vec3 worldEuler = transform_.eulerAngles();
    bool wasActive = activeInHierarchy_;
    // Counts the move even when no local value is written afterwards; watchers hear of it while
    // the old parent is still set.
    transform_.markChanged();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        // Ownership leaves the slot before the erase, which then destroys an empty pointer and not
        // this object.
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->detachRoot(*this);
    }
    if (!self) return;  // not owned by anything we know: refuse rather than leak or double-own

    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else if (targetScene) {
        targetScene->roots_.push_back(std::move(self));
    }
    setSceneRecursive(targetScene);
    // Runs with the new parent in place, so the local values are solved against it. The local
    // scale is left alone, so the world size may change.
    if (keepWorldPosition) {
        transform_.setPosition(worldPosition);
        transform_.setEulerAngles(worldEuler);
    }
    if (targetScene) {
        Engine& engine = targetScene->engine();
        engine.structureChanged();
        // Compares the state under the new parent with the one saved at the start: a move between
        // two active parents calls neither hook.
        bool nowActive = targetScene->live() && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
        if (nowActive && !wasActive) engine.objectActivated(*this);
        if (!nowActive && wasActive) engine.objectDeactivated(*this);
    }
}

GameObject& GameObject::createChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    GameObject& ref = *child;
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(std::move(child));
    if (scene_) {
        scene_->engine().structureChanged();
        // A new child's own flag is on, so the parent's state alone decides whether it becomes
        // active.
        if (activeInHierarchy_) scene_->engine().objectActivated(ref);
    }
    return ref;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (c->typeInfo().isA(type)) return c.get();
    }
    return nullptr;
}

Component& GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) throw std::runtime_error("component type " + type.name + " cannot be created");
    auto component = type.create();
    Component& ref = *component;
    attachComponent(std::move(component));
    return ref;
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (scene_) {
        // The owner is set and the component listed before the engine hears of it, so it can
        // already be found through its object.
        scene_->engine().structureChanged();
        scene_->engine().componentAdded(ref);
    }
}

void GameObject::destroyComponent(Component& component) {
    // In a scene the engine handles the removal; otherwise the component is deleted here and the
    // caller's reference is dead on return.
    if (scene_) {
        scene_->engine().destroy(component);
        return;
    }
    std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
}

std::string GameObject::path() const {
    std::string result;
    // Built from the leaf up by inserting in front: "/Wheel", "/Body/Wheel", "/Car/Body/Wheel".
    // Siblings with the same name share a path.
    for (const GameObject* o = this; o; o = o->parent_)
        result.insert(0, "/" + o->name_);
    return result;
}

// ---- reference codecs ----

Value FieldCodec<Ref<GameObject>>::toValue(const Ref<GameObject>& ref) {
    GameObject* o = ref.get();
    return o ? Value(o->path()) : Value(nullptr);
}

void FieldCodec<Ref<GameObject>>::fromValue(Ref<GameObject>& out, const Value& v, const Resolver& resolver) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_string()) throw ValueError(std::string("expected an object path, got ") + valueKindName(v));
    std::string text = v.get<std::string>();
    // A component-style reference names the object too.
    size_t colon = text.rfind(':');
    // Cuts at the last colon unless it opens the text or follows another colon:
    // "/Car:WheelJoint2D" becomes "/Car", while "A::B" stays whole. A failed lookup throws before
    // out is touched.
    if (colon != std::string::npos && colon > 0 && text[colon - 1] != ':') text.erase(colon);
    GameObject* object = resolver.findObject(text);
    if (!object) throw ValueError("no object at " + text);
    out = Ref<GameObject>(object);
}

namespace detail {

Component* resolveComponent(const Value& v, const Resolver& resolver,
                            const std::function<bool(Component*)>& matches) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) throw ValueError(std::string("expected an object path, got ") + valueKindName(v));
    std::string text = v.get<std::string>();
    std::string typeName;
    size_t colon = text.rfind(':');
    if (colon != std::string::npos && colon > 0 && text[colon - 1] != ':') {
        typeName = text.substr(colon + 1);
        text.erase(colon);
    }
    GameObject* object = resolver.findObject(text);
    if (!object) throw ValueError("no object at " + text);
    for (const auto& c : object->components()) {
        // A given type name must equal the component's own exactly; a base type's name does not
        // match. Without one, or with nothing after the colon, the first component that passes
        // matches is taken.
        if (!typeName.empty() && c->typeInfo().name != typeName) continue;
        if (matches(c.get())) return c.get();
    }
    throw ValueError("the object " + object->path() + " has no component of the wanted type" +
                     (typeName.empty() ? "" : " " + typeName));
}

Value componentPath(const Component* component) {
    // Only the object's path is written, not the type, so reading it back gives the object's first
    // component of the wanted type.
    return component ? Value(component->gameObject().path()) : Value(nullptr);
}

}  // namespace detail

}  // namespace hr
