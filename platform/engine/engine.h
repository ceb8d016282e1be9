#pragma once
// The running engine: owns the clock, the log, the scenes, the routines and the modules, and runs the
// frame loop in a fixed order:
//   the window's events → this frame's input → the modules' frame start → physics steps (each:
//   onPhysicsStep, world step, contact events) → onFrame → tweens → delayed calls and routines →
//   onAfterFrame → rendering → end-of-frame waits → destruction → pending scene switch.
// engine_lifecycle.cpp holds the hooks and the making and taking down of objects, engine_scene_loading.cpp
// the scene switches.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/engine/input_state.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/tweens.h"

namespace hr {

class Engine;

// A module that takes part in the frame (physics, rendering, input, audio, user interface).
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    // Start of a frame, before the input state takes what was queued for it: the window's events.
    virtual void pollEvents() {}
    // Start of a frame, once this frame's input is in the input state: pointer routing.
    virtual void beginFrame() {}
    // One physics step of the given length, after every component's onPhysicsStep.
    virtual void physicsStep(float step) { (void)step; }
    // After onAfterFrame.
    virtual void render() {}
    // A new scene has become active (the old one is gone).
    virtual void sceneChanged() {}
};

struct EngineOptions {
    std::filesystem::path assets;
    // A second asset folder laid over the first, for tests and the developers' show scenes: its scenes
    // join the scene table (replacing a scene of the same name), its tags and layers and its template
    // folders are added. Empty: the game's assets alone.
    std::filesystem::path testAssets;
    bool headless = true;
    uint64_t seed = 1;
    // Developer facilities (keys that wipe or grant progress) answer only while this is on.
    bool developer = false;
};

struct SceneEntry {
    std::string name;
    std::filesystem::path file;
};

class Engine {
  public:
    // Reads the project settings (scene table, tags, layers) from assets/settings.json, then those of
    // the test assets when given. Throws DataError when they are malformed.
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    bool developerMode() const { return options_.developer; }
    void setDeveloperMode(bool on) { options_.developer = on; }
    Log& log() { return log_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    InputState& input() { return input_; }
    TypeRegistry& types() { return types_; }
    Resources& resources() { return resources_; }
    RoutineScheduler& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    PreferencesStore& preferences() { return *preferences_; }
    void setPreferences(std::unique_ptr<PreferencesStore> store);

    // Project tables.
    const Value& settings() const { return settings_; }
    const std::vector<SceneEntry>& sceneTable() const { return sceneTable_; }
    bool hasScene(std::string_view name) const;
    int layerIndex(std::string_view name) const;  // -1 when unknown
    std::string layerName(int index) const;
    bool tagExists(std::string_view tag) const;

    // Scenes.
    Scene& activeScene() { return *activeScene_; }
    // The objects kept across scene loads.
    Scene& keptScene() { return *keptScene_; }
    // Loads a scene of the table at the end of this frame. A name not in the table is refused with a
    // log line (false) and the current scene stays; so does a scene whose file is malformed.
    bool loadScene(std::string_view name);
    // Loads over the next frames: progress to 0.9, then waits for allowActivation. nullptr (and a log
    // line) for a name not in the table.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    // Drops resources nothing uses any more; done on the next frame.
    std::shared_ptr<AsyncOperation> reclaimMemory();
    // How many scene switches have happened, and the last load error (empty when it went well).
    uint64_t sceneSwitchCount() const { return sceneSwitches_; }
    const std::string& lastSceneError() const { return lastSceneError_; }

    // Objects.
    // A copy of a template at a world position and rotation (Euler degrees), under a parent or as a
    // root of the active scene. Throws when the template is empty or malformed.
    GameObject& instantiate(const TemplateRef& source, Vec3 position, Vec3 eulerAngles,
                            GameObject* parent = nullptr);
    // At the position and rotation stored in the template.
    GameObject& instantiate(const TemplateRef& source, GameObject* parent = nullptr);
    GameObject& createObject(std::string name);
    // Removes the object and its children at the end of the frame; no hooks run for them meanwhile.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // What has been asked to go at the end of this frame: objects (with everything below them) and single
    // components. Modules that keep their own lists take them out of those meanwhile.
    const std::vector<Ref<GameObject>>& objectsBeingDestroyed() const { return destroyQueue_; }
    const std::vector<Ref<Component>>& componentsBeingDestroyed() const { return componentDestroyQueue_; }
    // Moves a root object to the kept scene so that scene loads leave it alone.
    void keepAcrossLoads(GameObject& object);

    GameObject* findWithTag(std::string_view tag);
    std::vector<GameObject*> findAllWithTag(std::string_view tag, bool includeInactive = false);
    Component* findObjectOfType(const TypeInfo& type, bool includeInactive = false);
    template <class T>
    T* findObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        findObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return false;
            found = o.getComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    // "/Root/Child" in the active scene, then among the kept objects.
    GameObject* findByPath(std::string_view path);
    // Every object of the active scene, then of the kept scene, depth-first.
    void forEachObject(const std::function<void(GameObject&)>& visit);
    // The first object, in that order, that `match` takes; the walk stops there.
    GameObject* findObject(const std::function<bool(GameObject&)>& match);

    // Calls a described operation by name; logs and returns false when it does not exist or fails.
    bool callOperation(Component& target, std::string_view operation, const Value& argument = nullptr);
    // A resolver for names typed at the console or passed to operations: "/path", "@Tag", "*Type".
    const Resolver& resolver() const { return *resolver_; }

    // Subsystems, in the order they were added.
    void addSubsystem(std::unique_ptr<Subsystem> subsystem);
    template <class T>
    T* subsystem() const {
        // Behaviours ask for their subsystems every frame: each type is looked for once, by a cast down
        // the list, and then found by its type alone until the list changes.
        const std::type_info& type = typeid(T);
        for (const FoundSubsystem& known : subsystemsFound_) {
            if (*known.type == type) return static_cast<T*>(known.subsystem);
        }
        T* typed = nullptr;
        for (const auto& s : subsystems_) {
            if ((typed = dynamic_cast<T*>(s.get()))) break;
        }
        subsystemsFound_.push_back({&type, typed});
        return typed;
    }

    // Runs one frame of the given real length.
    void runFrame(double realDelta);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Lifecycle, used by GameObject and Component.
    void objectActivated(GameObject& object);
    void objectDeactivated(GameObject& object);
    void componentEnabled(Component& component);
    void componentDisabled(Component& component);
    void componentAdded(Component& component);
    void structureChanged() { ++structureVersion_; }
    // A root put at the end of a scene's roots: the structure changes, and hook lists that were up to
    // date take its components in where a walk would put them.
    void rootAdded(Scene& scene, GameObject& root);

  private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for an immediate load
        std::unique_ptr<Scene> built;
    };

    void readSettings();
    // One settings.json; `overlay` for the test assets, which add to what the game's settings said.
    void readSettingsFile(const std::filesystem::path& folder, bool overlay);
    GameObject& placeCopy(const TemplateRef& source, GameObject* parent,
                          const std::function<void(Transform&)>& pose);
    void queueStart(Component& component);
    void flushStarts();
    void rebuildHookLists();
    void runHook(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName);
    void callSafely(Component& component, const char* hookName, const std::function<void()>& call);
    void processDestroyQueue();
    void processPendingLoads();
    std::unique_ptr<Scene> buildScene(const std::string& name);
    void switchTo(std::unique_ptr<Scene> scene);
    void tearDown(Scene& scene);
    void markDestroying(GameObject& object);
    // `keepHookListsCurrent`: take the tree's components out of the hook lists rather than have them
    // rebuilt; worth it for the odd object destroyed during play, not for a whole scene torn down.
    void destroyTree(GameObject& object, bool keepHookListsCurrent = false);

    EngineOptions options_;
    Log log_;
    Time time_;
    Random random_;
    InputState input_;
    TypeRegistry types_;
    Resources resources_;
    RoutineScheduler routines_;
    Tweens tweens_;
    std::unique_ptr<PreferencesStore> preferences_;
    std::unique_ptr<Resolver> resolver_;

    Value settings_;
    std::vector<SceneEntry> sceneTable_;
    std::vector<std::string> layers_;
    std::vector<std::string> tags_;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::shared_ptr<AsyncOperation>> reclaims_;
    uint64_t sceneSwitches_ = 0;
    std::string lastSceneError_;

    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    uint64_t structureVersion_ = 0;
    uint64_t hookListsVersion_ = ~0ull;
    std::vector<Component*> physicsHooks_;
    std::vector<Component*> frameHooks_;
    std::vector<Component*> afterFrameHooks_;
    // The copy of a hook list a phase runs over, kept for its memory.
    std::vector<Component*> hookSnapshot_;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    // What subsystem<T>() found for each type asked for (nullptr where there is none), as a T*.
    struct FoundSubsystem {
        const std::type_info* type;
        void* subsystem;
    };
    mutable std::vector<FoundSubsystem> subsystemsFound_;
    bool quitRequested_ = false;
};

}  // namespace hr
