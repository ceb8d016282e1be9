#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/object_builder.h"

namespace hr {

namespace {

// Names typed at the console or passed to operations.
class EngineResolver final : public Resolver {
  public:
    explicit EngineResolver(Engine& engine) : engine_(engine) {}

    GameObject* findObject(std::string_view path) const override {
        if (path.empty()) return nullptr;
        switch (path.front()) {
            case '/':
                return engine_.findByPath(path);
            case '@':
                return engine_.findWithTag(path.substr(1));
            case '*': {
                const TypeInfo* type = engine_.types().find(path.substr(1));
                if (!type) return nullptr;
                Component* c = engine_.findObjectOfType(*type, true);
                return c ? &c->gameObject() : nullptr;
            }
            default:
                return nullptr;
        }
    }

    std::shared_ptr<const Template> findTemplate(std::string_view name) const override {
        std::shared_ptr<const Template> found;
        try {
            found = engine_.resources().loadTemplate(name);
        } catch (const DataError& e) {
            throw ValueError("template " + std::string(name) + " is malformed: " + e.what());
        }
        if (!found) throw ValueError("no template named " + std::string(name));
        return found;
    }

    Engine& engine() const override { return engine_; }

  private:
    Engine& engine_;
};

void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i)
        collectSubtree(*root.child(i), out);
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      resources_(log_),
      routines_(time_, log_),
      resolver_(std::make_unique<EngineResolver>(*this)),
      activeScene_(std::make_unique<Scene>(*this, "")),
      keptScene_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    activeScene_->live_ = true;
    keptScene_->live_ = true;
    readSettings();
}

Engine::~Engine() {
    // Every behaviour gets its last hooks while the services it may use still exist.
    if (activeScene_) tearDown(*activeScene_);
    if (keptScene_) tearDown(*keptScene_);
    activeScene_.reset();
    keptScene_.reset();
    subsystems_.clear();
    if (preferences_) preferences_->checkpoint();
}

void Engine::readSettings() {
    layers_ = {"Default"};
    tags_ = {"Untagged"};
    if (options_.assets.empty()) return;
    std::filesystem::path file = options_.assets / "settings.json";
    DataDocument document = DataDocument::load(file);
    settings_ = document.root();
    if (!settings_.is_object()) document.fail("", "", "settings must be an object");
    auto stringList = [&](const char* key, std::vector<std::string>& out) {
        if (!settings_.contains(key)) return;
        const Value& list = settings_[key];
        if (!list.is_array()) document.fail(std::string("/") + key, key, "expected a list of names");
        out.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string())
                document.fail(std::string("/") + key + "/" + std::to_string(i), key, "expected a name");
            out.push_back(list[i].get<std::string>());
        }
    };
    stringList("layers", layers_);
    stringList("tags", tags_);
    if (settings_.contains("scenes")) {
        const Value& scenes = settings_["scenes"];
        if (!scenes.is_array()) document.fail("/scenes", "scenes", "expected a list of scenes");
        for (size_t i = 0; i < scenes.size(); ++i) {
            std::string pointer = "/scenes/" + std::to_string(i);
            const Value& entry = scenes[i];
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                !entry.contains("file") || !entry["file"].is_string()) {
                document.fail(pointer, "scenes", "expected {\"name\": ..., \"file\": ...}");
            }
            sceneTable_.push_back(
                {entry["name"].get<std::string>(), options_.assets / entry["file"].get<std::string>()});
        }
    }
    std::vector<std::string> folders;
    stringList("templateFolders", folders);
    bool named = !folders.empty();
    if (!named) folders = {"templates", "levels"};
    for (const auto& folder : folders) {
        // The default folders are optional; folders the settings name must exist.
        if (named || std::filesystem::is_directory(options_.assets / folder)) {
            resources_.addTemplateFolder(options_.assets / folder);
        }
    }
}

void Engine::setPreferences(std::unique_ptr<PreferencesStore> store) {
    preferences_ = std::move(store);
}

bool Engine::hasScene(std::string_view name) const {
    return std::any_of(sceneTable_.begin(), sceneTable_.end(),
                       [&](const SceneEntry& e) { return e.name == name; });
}

int Engine::layerIndex(std::string_view name) const {
    auto it = std::find(layers_.begin(), layers_.end(), name);
    return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
}

std::string Engine::layerName(int index) const {
    return index >= 0 && index < static_cast<int>(layers_.size()) ? layers_[static_cast<size_t>(index)] : "";
}

bool Engine::tagExists(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

// ---- lifecycle ----

void Engine::callSafely(Component& component, const char* hookName, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log_.exception(std::string_view(fmt::format("{}.{} on {} threw: {}", component.typeInfo().name,
                                                    hookName, component.gameObject().path(), e.what())));
    }
}

void Engine::queueStart(Component& component) {
    if (component.started_ || component.startQueued_) return;
    component.startQueued_ = true;
    startQueue_.emplace_back(&component);
}

void Engine::flushStarts() {
    // Components started here may create others; those start in the same flush.
    while (!startQueue_.empty()) {
        auto queue = std::exchange(startQueue_, {});
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when enabled
            c->started_ = true;
            callSafely(*c, "onStart", [c] { c->onStart(); });
        }
    }
}

void Engine::objectActivated(GameObject& object) {
    if (object.activeInHierarchy_ || object.destroying()) return;
    // Every object of the subtree counts as active before any hook runs, as the hooks may look around.
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        if (!o.activeSelf_ || o.destroying()) return;
        o.activeInHierarchy_ = true;
        subtree.push_back(&o);
        for (auto& child : o.children_)
            mark(*child);
    };
    mark(object);
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!o->activeInHierarchy_) break;  // a hook switched it off again
            if (c->lifetime()->destroying) continue;
            if (!c->created_) {
                c->created_ = true;
                callSafely(*c, "onCreate", [c] { c->onCreate(); });
            }
            if (c->enabled_ && !c->enabledCalled_ && o->activeInHierarchy_) {
                c->enabledCalled_ = true;
                callSafely(*c, "onEnable", [c] { c->onEnable(); });
                queueStart(*c);
            }
        }
    }
}

void Engine::objectDeactivated(GameObject& object) {
    if (!object.activeInHierarchy_) return;
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        if (!o.activeInHierarchy_) return;
        o.activeInHierarchy_ = false;
        subtree.push_back(&o);
        for (auto& child : o.children_)
            mark(*child);
    };
    mark(object);
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->enabledCalled_) continue;
            c->enabledCalled_ = false;
            callSafely(*c, "onDisable", [c] { c->onDisable(); });
        }
    }
}

void Engine::componentAdded(Component& component) {
    GameObject& o = component.gameObject();
    if (!o.scene_ || !o.scene_->live_ || !o.activeInHierarchy_) return;
    component.created_ = true;
    callSafely(component, "onCreate", [&] { component.onCreate(); });
    if (component.enabled_ && o.activeInHierarchy_ && !component.enabledCalled_) {
        component.enabledCalled_ = true;
        callSafely(component, "onEnable", [&] { component.onEnable(); });
        queueStart(component);
    }
}

void Engine::componentEnabled(Component& component) {
    if (component.lifetime()->destroying) return;
    if (!component.created_) {
        component.created_ = true;
        callSafely(component, "onCreate", [&] { component.onCreate(); });
    }
    if (!component.enabledCalled_ && component.enabled_ && component.gameObject().activeInHierarchy_) {
        component.enabledCalled_ = true;
        callSafely(component, "onEnable", [&] { component.onEnable(); });
        queueStart(component);
    }
}

void Engine::componentDisabled(Component& component) {
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    callSafely(component, "onDisable", [&] { component.onDisable(); });
}

// ---- destruction ----

void Engine::markDestroying(GameObject& object) {
    object.lifetime()->destroying = true;
    for (auto& c : object.components_)
        c->lifetime()->destroying = true;
    for (auto& child : object.children_)
        markDestroying(*child);
}

void Engine::destroy(GameObject& object) {
    if (object.destroying()) return;
    if (!object.scene_) return;  // a tree being built is owned by its builder
    markDestroying(object);
    destroyQueue_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.lifetime()->destroying) return;
    component.lifetime()->destroying = true;
    componentDestroyQueue_.emplace_back(&component);
}

void Engine::destroyTree(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            if (!c->enabledCalled_) continue;
            c->enabledCalled_ = false;
            Component* raw = c.get();
            callSafely(*raw, "onDisable", [raw] { raw->onDisable(); });
        }
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (!c->created_) continue;
            Component* raw = c.get();
            callSafely(*raw, "onDestroy", [raw] { raw->onDestroy(); });
        }
    }
    if (GameObject* parent = object.parent_) {
        std::erase_if(parent->children_, [&](const auto& c) { return c.get() == &object; });
    } else if (object.scene_) {
        object.scene_->detachRoot(object);  // the returned owner frees it here
    }
    structureChanged();
}

void Engine::processDestroyQueue() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::exchange(destroyQueue_, {});
        for (auto& ref : objects) {
            if (GameObject* o = ref.get()) destroyTree(*o);
        }
        auto components = std::exchange(componentDestroyQueue_, {});
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                callSafely(*c, "onDisable", [c] { c->onDisable(); });
            }
            if (c->created_) callSafely(*c, "onDestroy", [c] { c->onDestroy(); });
            auto& list = c->gameObject().components_;
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
            structureChanged();
        }
    }
}

void Engine::tearDown(Scene& scene) {
    for (auto& root : scene.roots_)
        markDestroying(*root);
    while (!scene.roots_.empty())
        destroyTree(*scene.roots_.back());
}

// ---- scenes ----

bool Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log_.error("scene '{}' is not in the scene table; staying in '{}'", name, activeScene_->name());
        return false;
    }
    std::erase_if(pendingLoads_, [](const PendingLoad& p) { return !p.operation; });
    pendingLoads_.push_back({std::string(name), nullptr, nullptr});
    return true;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view name) {
    if (!hasScene(name)) {
        log_.error("scene '{}' is not in the scene table; staying in '{}'", name, activeScene_->name());
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->what = "load " + std::string(name);
    pendingLoads_.push_back({std::string(name), operation, nullptr});
    return operation;
}

std::shared_ptr<AsyncOperation> Engine::reclaimMemory() {
    auto operation = std::make_shared<AsyncOperation>();
    operation->what = "reclaim memory";
    reclaims_.push_back(operation);
    return operation;
}

std::unique_ptr<Scene> Engine::buildScene(const std::string& name) {
    auto entry = std::find_if(sceneTable_.begin(), sceneTable_.end(),
                              [&](const SceneEntry& e) { return e.name == name; });
    try {
        DataDocument document = DataDocument::load(entry->file);
        auto scene = std::make_unique<Scene>(*this, name);
        ObjectBuilder builder(*this);
        auto roots = builder.buildScene(document);
        for (auto& root : roots) {
            root->setSceneRecursive(scene.get());
            scene->roots_.push_back(std::move(root));
        }
        lastSceneError_.clear();
        return scene;
    } catch (const DataError& e) {
        lastSceneError_ = e.what();
        log_.error("scene '{}' was not loaded: {}", name, e.what());
        return nullptr;
    }
}

void Engine::switchTo(std::unique_ptr<Scene> scene) {
    if (preferences_) preferences_->checkpoint();
    tearDown(*activeScene_);
    activeScene_ = std::move(scene);
    activeScene_->live_ = true;
    ++sceneSwitches_;
    structureChanged();
    for (auto& s : subsystems_)
        s->sceneChanged();
    for (size_t i = 0; i < activeScene_->roots_.size(); ++i) {
        GameObject& root = *activeScene_->roots_[i];
        if (root.activeSelf_) objectActivated(root);
    }
}

void Engine::processPendingLoads() {
    for (auto it = reclaims_.begin(); it != reclaims_.end();) {
        // Done one frame after it was asked for, as the game expects to wait for it.
        if ((*it)->progress > 0.0f) {
            resources_.releaseUnused();
            (*it)->progress = 1.0f;
            (*it)->done = true;
            it = reclaims_.erase(it);
        } else {
            (*it)->progress = 0.5f;
            ++it;
        }
    }
    size_t i = 0;
    while (i < pendingLoads_.size()) {
        PendingLoad& load = pendingLoads_[i];
        if (!load.built) {
            load.built = buildScene(load.name);
            if (!load.built) {
                if (load.operation) {
                    load.operation->failed = true;
                    load.operation->done = true;
                }
                pendingLoads_.erase(pendingLoads_.begin() + static_cast<long>(i));
                continue;
            }
            if (load.operation) load.operation->progress = 0.9f;
        }
        if (!load.operation || load.operation->allowActivation) {
            PendingLoad ready = std::move(load);
            pendingLoads_.erase(pendingLoads_.begin() + static_cast<long>(i));
            switchTo(std::move(ready.built));
            if (ready.operation) {
                ready.operation->progress = 1.0f;
                ready.operation->done = true;
            }
            continue;
        }
        ++i;
    }
}

// ---- objects ----

GameObject& Engine::createObject(std::string name) {
    return activeScene_->createObject(std::move(name));
}

GameObject& Engine::instantiate(const TemplateRef& source, GameObject* parent) {
    // The copy keeps the position and rotation stored in the template, relative to its parent.
    return placeCopy(source, parent, [](Transform&) {});
}

GameObject& Engine::instantiate(const TemplateRef& source, Vec3 position, Vec3 eulerAngles,
                                GameObject* parent) {
    return placeCopy(source, parent, [&](Transform& t) {
        t.setPosition(position);
        t.setEulerAngles(eulerAngles);
    });
}

GameObject& Engine::placeCopy(const TemplateRef& source, GameObject* parent,
                              const std::function<void(Transform&)>& pose) {
    if (!source) throw std::runtime_error("instantiate: the template reference is empty");
    ObjectBuilder builder(*this);
    auto tree = builder.buildTemplate(*source.data);
    GameObject& created = *tree;
    if (!parent || !parent->scene_) {
        pose(created.transform());
        activeScene_->adopt(std::move(tree));
        return created;
    }
    // Posed once it hangs under its parent, so a world pose converts through the parent; hooks run after.
    tree->parent_ = parent;
    tree->setSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(tree));
    structureChanged();
    pose(created.transform());
    if (parent->activeInHierarchy_ && created.activeSelf_) objectActivated(created);
    return created;
}

void Engine::keepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (root->scene_ != activeScene_.get()) return;
    auto owned = activeScene_->detachRoot(*root);
    if (!owned) return;
    keptScene_->adopt(std::move(owned));
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit) {
    activeScene_->forEachObject(visit);
    keptScene_->forEachObject(visit);
}

GameObject* Engine::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && !o.destroying() && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag, bool includeInactive) {
    std::vector<GameObject*> found;
    forEachObject([&](GameObject& o) {
        if ((includeInactive || o.activeInHierarchy()) && o.tag() == tag) found.push_back(&o);
    });
    return found;
}

Component* Engine::findObjectOfType(const TypeInfo& type, bool includeInactive) {
    Component* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (found || (!includeInactive && !o.activeInHierarchy())) return;
        found = o.getComponent(type);
    });
    return found;
}

GameObject* Engine::findByPath(std::string_view path) {
    if (GameObject* o = activeScene_->findByPath(path)) return o;
    return keptScene_->findByPath(path);
}

bool Engine::callOperation(Component& target, std::string_view operation, const Value& argument) {
    const OperationInfo* op = target.typeInfo().findOperation(operation);
    if (!op) {
        log_.error("{} has no operation {}", target.typeInfo().name, operation);
        return false;
    }
    if (!op->takesArgument && !argument.is_null()) {
        log_.error("{}.{} takes no argument", target.typeInfo().name, operation);
        return false;
    }
    try {
        op->call(target, argument, *resolver_);
        return true;
    } catch (const ValueError& e) {
        log_.error("{}.{}: bad argument: {}", target.typeInfo().name, operation, e.what());
    } catch (const std::exception& e) {
        log_.exception(std::string_view(fmt::format("{}.{} on {} threw: {}", target.typeInfo().name,
                                                    operation, target.gameObject().path(), e.what())));
    }
    return false;
}

// ---- the frame ----

void Engine::addSubsystem(std::unique_ptr<Subsystem> subsystem) {
    subsystems_.push_back(std::move(subsystem));
}

void Engine::rebuildHookLists() {
    if (hookListsVersion_ == structureVersion_) return;
    hookListsVersion_ = structureVersion_;
    physicsHooks_.clear();
    frameHooks_.clear();
    afterFrameHooks_.clear();
    forEachObject([this](GameObject& o) {
        for (auto& c : o.components_) {
            const TypeInfo& type = c->typeInfo();
            if (type.hasPhysicsStep) physicsHooks_.push_back(c.get());
            if (type.hasFrame) frameHooks_.push_back(c.get());
            if (type.hasAfterFrame) afterFrameHooks_.push_back(c.get());
        }
    });
}

template <class Hook>
void Engine::runHook(std::vector<Component*>& list, Hook hook, const char* hookName) {
    flushStarts();
    rebuildHookLists();
    // Components added while the hooks run wait for the next phase; components destroyed meanwhile are
    // still in memory (they go at the end of the frame) and are skipped.
    std::vector<Component*> snapshot = list;
    for (Component* c : snapshot) {
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        callSafely(*c, hookName, [c, hook] { (c->*hook)(); });
    }
}

void Engine::runFrame(double realDelta) {
    int steps = time_.beginFrame(realDelta);
    input_.beginFrame();
    for (auto& s : subsystems_)
        s->beginFrame();
    flushStarts();
    for (int i = 0; i < steps; ++i) {
        runHook(physicsHooks_, &Component::onPhysicsStep, "onPhysicsStep");
        for (auto& s : subsystems_)
            s->physicsStep(time_.physicsStep());
        time_.physicsStepTaken();
    }
    runHook(frameHooks_, &Component::onFrame, "onFrame");
    tweens_.update(time_.delta());
    routines_.runDelayedCalls(
        [this](Component& c, const std::string& operation) { callOperation(c, operation); });
    routines_.runFrameWaits();
    runHook(afterFrameHooks_, &Component::onAfterFrame, "onAfterFrame");
    for (auto& s : subsystems_)
        s->render();
    routines_.runEndOfFrameWaits();
    processDestroyQueue();
    processPendingLoads();
}

}  // namespace hr
