// The engine's side of the object lifecycle: the hooks each component gets and when (create, enable,
// start, the per-frame lists, disable, destroy), making and placing objects, and taking them down at
// the end of the frame.

#include <functional>
#include <unordered_set>

#include "platform/engine/engine.h"
#include "platform/engine/object_builder.h"

namespace hr {

namespace {

void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i)
        collectSubtree(*root.child(i), out);
}

}  // namespace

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

void Engine::destroyTree(GameObject& object, bool keepHookListsCurrent) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    const uint64_t versionBefore = structureVersion_;
    const bool hookListsCurrent = keepHookListsCurrent && hookListsVersion_ == structureVersion_;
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
    // Lists that were up to date, with nothing else changed by the hooks above, stay so once the
    // subtree's components are taken out: what remains keeps its scene order, and a coin picked up
    // does not make the next frame walk every object again.
    const bool keepHookLists = hookListsCurrent && structureVersion_ == versionBefore;
    if (keepHookLists) {
        std::unordered_set<const Component*> leaving;
        for (GameObject* o : subtree) {
            for (auto& c : o->components_)
                leaving.insert(c.get());
        }
        for (auto* list : {&physicsHooks_, &frameHooks_, &afterFrameHooks_})
            std::erase_if(*list, [&](const Component* c) { return leaving.contains(c); });
    }
    if (GameObject* parent = object.parent_) {
        std::erase_if(parent->children_, [&](const auto& c) { return c.get() == &object; });
    } else if (object.scene_) {
        object.scene_->detachRoot(object);  // the returned owner frees it here
    }
    structureChanged();
    if (keepHookLists) hookListsVersion_ = structureVersion_;
}

void Engine::processDestroyQueue() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::exchange(destroyQueue_, {});
        for (auto& ref : objects) {
            if (GameObject* o = ref.get()) destroyTree(*o, true);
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

void Engine::rootAdded(Scene& scene, GameObject& root) {
    const bool listsCurrent = hookListsVersion_ == structureVersion_;
    structureChanged();
    if (!listsCurrent || (&scene != activeScene_.get() && &scene != keptScene_.get())) return;
    // A burst or a car placed in play would otherwise make the next hook walk every object of the level.
    // The active scene's objects come before the kept ones, each scene's roots in order.
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    auto takeIn = [&](std::vector<Component*>& list, bool TypeInfo::*hasHook) {
        auto at = list.end();
        if (&scene == activeScene_.get()) {
            while (at != list.begin() && (*(at - 1))->gameObject().scene_ == keptScene_.get())
                --at;
        }
        std::vector<Component*> added;
        for (GameObject* o : subtree) {
            for (auto& c : o->components_) {
                if (c->typeInfo().*hasHook) added.push_back(c.get());
            }
        }
        list.insert(at, added.begin(), added.end());
    };
    takeIn(physicsHooks_, &TypeInfo::hasPhysicsStep);
    takeIn(frameHooks_, &TypeInfo::hasFrame);
    takeIn(afterFrameHooks_, &TypeInfo::hasAfterFrame);
    hookListsVersion_ = structureVersion_;
}

void Engine::runHook(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName) {
    flushStarts();
    rebuildHookLists();
    // Components added while the hooks run wait for the next phase; components destroyed meanwhile are
    // still in memory (they go at the end of the frame) and are skipped.
    std::vector<Component*> snapshot = std::exchange(hookSnapshot_, {});
    snapshot.assign(list.begin(), list.end());
    for (Component* c : snapshot) {
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        // By reference: small enough for the call to make no copy on the heap.
        callSafely(*c, hookName, [&] { (c->*hook)(); });
    }
    hookSnapshot_ = std::move(snapshot);
}

}  // namespace hr
