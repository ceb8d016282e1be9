/*
 * Owns the root objects of one scene and gives access to the trees under them. New and prebuilt
 * roots both enter through adopt, which links them to the scene before telling the engine. Lookups
 * and walks go through the roots in list order, each object before its children.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace hr {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name) {
    return adopt(std::make_unique<GameObject>(std::move(name)));
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> root) {
    // The reference stays valid after the move below, since only the owning pointer changes place.
    GameObject& ref = *root;
    root->parent_ = nullptr;
    root->setSceneRecursive(this);
    roots_.push_back(std::move(root));
    engine_.rootAdded(*this, ref);
    // Comes last, so that the object already has its scene and its place in roots_ when it is
    // activated.
    if (live_ && ref.activeSelf()) engine_.objectActivated(ref);
    return ref;
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    // An object that is not a root here gives nullptr; otherwise ownership passes to the caller.
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    engine_.structureChanged();
    return owned;
}

GameObject* Scene::findByPath(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    // For "/Car/Wheel/Rim" the root name is "Car" and findDescendant gets "Wheel/Rim". If one root
    // named "Car" lacks that descendant, the next root of the same name is tried.
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->findDescendant(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
void visitTree(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    // The count is read again at each step, so children appended by the visitor are walked too.
    // The visitor must not destroy the object it is given, as its children are read afterwards.
    for (size_t i = 0; i < object.childCount(); ++i)
        visitTree(*object.child(i), visit);
}
GameObject* searchTree(GameObject& object, const std::function<bool(GameObject&)>& match) {
    if (match(object)) return &object;
    for (size_t i = 0; i < object.childCount(); ++i) {
        if (GameObject* found = searchTree(*object.child(i), match)) return found;
    }
    return nullptr;
}
}  // namespace

void Scene::forEachObject(const std::function<void(GameObject&)>& visit) const {
    // Indexing stays valid if a visitor adds a root and the vector reallocates.
    for (size_t i = 0; i < roots_.size(); ++i)
        visitTree(*roots_[i], visit);
}

GameObject* Scene::findObject(const std::function<bool(GameObject&)>& match) const {
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (GameObject* found = searchTree(*roots_[i], match)) return found;
    }
    return nullptr;
}

}  // namespace hr
