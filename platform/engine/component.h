#pragma once
// The base of every behaviour: a plain class attached to one GameObject, with lifecycle hooks the
// engine calls and operations the data can call by name.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace hr {

class Collider2D;
struct Collision2D;
class GameObject;
class Transform;
class Engine;
class Time;

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override;

    virtual const TypeInfo& typeInfo() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Timed sequences. The routine runs at once up to its first wait and ends for good when this
    // component's object is destroyed.
    RoutineHandle startRoutine(Routine routine, std::string_view name = {});
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed call of one of this component's described operations, after `delay` seconds of game time.
    // A name the type does not describe is refused here, with a log line, and false.
    bool invoke(std::string_view operation, float delay);
    void cancelInvoke(std::string_view operation);
    bool isInvoking(std::string_view operation) const;

    // Hooks, in the order the engine calls them. Override the ones the behaviour needs.
  protected:
    // Once the scene it was built with has been built whole from its file, before that scene is
    // switched in (never for a copy made during play): the place to load and check what the component
    // will build when it starts, such as a template it picks by a saved value. A DataError or a
    // ValueError thrown here refuses the scene with its message, so the scene that runs has it all.
    virtual void onSceneBuilt() {}
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  public:
    // Contact hooks, called by the physics module after each step (public so that module can reach
    // them without knowing every component).
    virtual void onTriggerEnter(Collider2D& other) { (void)other; }
    virtual void onTriggerExit(Collider2D& other) { (void)other; }
    virtual void onCollisionEnter(const Collision2D& collision) { (void)collision; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectBuilder;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;        // onCreate has run
    bool started_ = false;        // onStart has run
    bool enabledCalled_ = false;  // onEnable ran last (not onDisable)
    bool startQueued_ = false;
};

// Builds TypeInfo for a component type from its describe function.
template <class T>
const TypeInfo& typeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo result;
        result.name = std::string(T::kTypeName);
        if constexpr (requires { typename T::ReflectedBase; }) {
            const TypeInfo& base = typeInfoOf<typename T::ReflectedBase>();
            result.base = &base;
            result.fields = base.fields;
            result.operations = base.operations;
        }
        if constexpr (!std::is_abstract_v<T> && !requires { T::kAbstract; }) {
            result.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        result.hasPhysicsStep = overridesHook<T, decltype(&T::onPhysicsStep)>;
        result.hasFrame = overridesHook<T, decltype(&T::onFrame)>;
        result.hasAfterFrame = overridesHook<T, decltype(&T::onAfterFrame)>;
        TypeBuilder<T> builder(result);
        T::describe(builder);
        return result;
    }();
    return info;
}

// The component as a T, or nullptr. Lookups of components by type run thousands of times a frame: for
// a final type described in its own right, the component's type record says it at the cost of a
// pointer test, where dynamic_cast walks the class hierarchy.
template <class T>
T* componentCast(Component* component) {
    constexpr bool exactRecord = [] {
        if constexpr (std::is_final_v<T> && requires { typename T::DescribedType; })
            return std::is_same_v<typename T::DescribedType, T>;
        return false;
    }();
    if constexpr (exactRecord) {
        return &component->typeInfo() == &typeInfoOf<T>() ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace hr

// Declares a component type that derives from another described component (its fields and operations
// are inherited).
#define HR_COMPONENT_WITH_BASE(TypeName, BaseName) \
  public:                                          \
    using ReflectedBase = BaseName;                \
    HR_COMPONENT(TypeName)
