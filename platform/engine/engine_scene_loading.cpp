// Scene loading: a scene of the table is built from its file off to the side, then switched in at the
// end of a frame (at once, or once an asynchronous load is allowed to activate).

#include <algorithm>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/object_builder.h"

namespace hr {

// ---- scenes ----

bool Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log_.error("scene '{}' is not in the scene table; staying in '{}'", name, activeScene_->name());
        return false;
    }
    // A later immediate request replaces one still waiting: loadScene("A") then loadScene("B") in
    // the same frame switches only to B. Asynchronous loads carry an operation and stay queued.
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
    // Nothing is read yet. A file that turns out malformed is reported later through the
    // operation's failed flag, not by a nullptr from here.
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
    // The name must be in the table, as the entry is used without an end check; both load calls
    // ask hasScene before queueing it.
    auto entry = std::find_if(sceneTable_.begin(), sceneTable_.end(),
                              [&](const SceneEntry& e) { return e.name == name; });
    auto refuse = [&](const std::string& problem) -> std::unique_ptr<Scene> {
        lastSceneError_ = problem;
        log_.error("scene '{}' was not loaded: {}", name, problem);
        return nullptr;
    };
    try {
        DataDocument document = DataDocument::load(entry->file);
        auto scene = std::make_unique<Scene>(*this, name);
        ObjectBuilder builder(*this);
        auto roots = builder.buildScene(document);
        for (auto& root : roots) {
            root->setSceneRecursive(scene.get());
            scene->roots_.push_back(std::move(root));
        }
        // A second pass, once every root hangs in the scene, so onSceneBuilt can look at the whole
        // tree. Parents get it before their children, and onCreate comes only later, from
        // switchTo.
        std::function<void(GameObject&)> built = [&](GameObject& object) {
            for (const auto& component : object.components()) {
                try {
                    component->onSceneBuilt();
                } catch (const ValueError& e) {
                    // Thrown again with the component's type and path, so the refusal logged below
                    // says where the bad value sits.
                    throw ValueError(component->typeInfo().name + " on " + object.path() + ": " + e.what());
                }
            }
            for (const auto& child : object.children())
                built(*child);
        };
        for (const auto& root : scene->roots_)
            built(*root);
        lastSceneError_.clear();
        return scene;
    } catch (const DataError& e) {
        return refuse(e.what());
    } catch (const ValueError& e) {
        return refuse(e.what());
    }
}

void Engine::switchTo(std::unique_ptr<Scene> scene) {
    if (preferences_) preferences_->checkpoint();
    // The old scene is still the active one while its onDisable and onDestroy hooks run.
    tearDown(*activeScene_);
    activeScene_ = std::move(scene);
    activeScene_->live_ = true;
    ++sceneSwitches_;
    // Needed even if the old scene had no roots: the hook lists must be rebuilt to take in the new
    // components.
    structureChanged();
    for (auto& s : subsystems_)
        s->sceneChanged();
    // Over a copy: a root's first hooks may move it to the kept objects (keepAcrossLoads), which must
    // not cost the root after it its turn.
    std::vector<Ref<GameObject>> roots;
    for (auto& root : activeScene_->roots_)
        roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots) {
        if (root && root->activeSelf_) objectActivated(*root);
    }
}

void Engine::processPendingLoads() {
    // Progress doubles as the marker: the first pass sets 0.5, the second finds it above zero and
    // does the work.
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
            // A failed build drops only this request. The operation is marked done as well as
            // failed, so a wait on done ends.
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
            // Moved out and erased before the switch, because hooks run by switchTo may queue
            // loads and so invalidate the reference into the vector.
            PendingLoad ready = std::move(load);
            pendingLoads_.erase(pendingLoads_.begin() + static_cast<long>(i));
            switchTo(std::move(ready.built));
            if (ready.operation) {
                ready.operation->progress = 1.0f;
                ready.operation->done = true;
            }
            continue;
        }
        // Only a built load still waiting for allowActivation is stepped over, and it does not
        // hold up those behind it. After an erase the next entry already sits at i.
        ++i;
    }
}

}  // namespace hr
