#pragma once
// Builds object trees from scene and template data. Nothing is attached to a scene and no hook runs
// while building, so a file with an error is rejected whole: nothing of it is half-built.
//
// An object in data:
//   { "name": "Coin", "tag": "Untagged", "layer": "Default", "active": true,
//     "position": [x, y] or [x, y, z], "rotation": degrees about z or [x, y, z], "scale": s or [x, y],
//     "template": "Name",             // a copy of a template; the other keys then override it
//     "components": [ { "type": "ScoreItem", "enabled": true, "Score": 100, ... } ],
//     "children": [ ... ] }
// References: in a scene, "/Root/Child" (optionally ":Type" for a component); in a template, a path
// relative to the template's root ("." for the root itself). Templates and assets by name.

#include <memory>
#include <vector>

#include "platform/engine/data_file.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace hr {

class Engine;

class ObjectBuilder {
  public:
    explicit ObjectBuilder(Engine& engine) : engine_(engine) {}

    // The roots of a scene file ({"objects": [...]}). Throws DataError.
    std::vector<std::unique_ptr<GameObject>> buildScene(const DataDocument& document);
    // One copy of a template. Throws DataError.
    std::unique_ptr<GameObject> buildTemplate(const Template& source);

  private:
    struct PendingComponent {
        Component* component;
        const Value* data;
        std::string pointer;
    };
    struct Context;

    std::unique_ptr<GameObject> buildTemplateChecked(const Template& source, std::vector<std::string>& chain);
    std::unique_ptr<GameObject> buildObject(const Value& data, const std::string& pointer, Context& context);
    void applyObjectKeys(GameObject& object, const Value& data, const std::string& pointer, Context& context);
    void addComponents(GameObject& object, const Value& list, const std::string& pointer, Context& context,
                       bool mergeIntoExisting);
    void resolveFields(Context& context);

    Engine& engine_;
};

}  // namespace hr
