#pragma once
// One scene: the roots of an object tree. The engine holds the active scene and a second one for the
// objects kept across scene loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace hr {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // A new empty root object, live at once.
    GameObject& createObject(std::string name);
    // Takes a built tree as a new root; runs its hooks when the scene is live.
    GameObject& adopt(std::unique_ptr<GameObject> root);
    // The object at "/Root/Child" (first match by name at each step).
    GameObject* findByPath(std::string_view path) const;
    // Depth-first, scene order, inactive objects included.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;
    // The first object, in the same order, that `match` takes; the walk stops there.
    GameObject* findObject(const std::function<bool(GameObject&)>& match) const;
    // Whether objects of this scene run their hooks (false while a loaded scene waits to be activated).
    bool live() const { return live_; }

  private:
    friend class Engine;
    friend class GameObject;

    std::unique_ptr<GameObject> detachRoot(GameObject& root);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool live_ = false;
};

}  // namespace hr
