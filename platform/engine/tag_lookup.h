#pragma once
// The first active object with a tag, looked up again only when the one found last is gone, inactive
// or retagged, so a component that asks every frame does not walk the whole scene every frame. Meant
// for a tag one object carries at a time (the player's car, the race manager).

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace hr {

class TagLookup {
  public:
    explicit TagLookup(std::string tag) : tag_(std::move(tag)) {}

    GameObject* find(Engine& engine) {
        GameObject* last = found_.get();
        if (last && last->activeInHierarchy() && !last->destroying() && last->compareTag(tag_)) return last;
        found_ = engine.findWithTag(tag_);
        return found_.get();
    }

  private:
    std::string tag_;
    Ref<GameObject> found_;
};

}  // namespace hr
