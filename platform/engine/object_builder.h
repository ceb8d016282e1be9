#pragma once
// Builds object trees from scene and template data. Nothing is attached to a scene and no hook runs
// while building, so a file with an error is rejected whole: nothing of it is half-built.
//
// An object in data:
//   { "name": "Lamp", "tag": "Untagged", "layer": "Default", "active": true,
//     "position": [x, y] or [x, y, z], "rotation": degrees about z or [x, y, z], "scale": s or [x, y],
//     "template": "Name",             // a copy of a template; the other keys then override it
//     "values": { "radius": 0.5 },    // with "template": the values that copy is built with
//     "components": [ { "type": "SpriteRenderer", "enabled": true, "sortingOrder": 2, ... } ],
//     "children": [ ... ] }
// References: in a scene, "/Root/Child" (optionally ":Type" for a component); in a template, a path
// relative to the template's root ("." for the root itself). Templates and assets by name. A template
// copied into a scene while the scene is built may also name the scene's objects by their paths
// ("/Canvas/Buttons"), resolved once the whole scene exists; so the parts a family of scenes shares can
// be templates that refer to one another. A copy made later, during play, names only its own objects.
//
// A template can extend another: its root names the base with "template" and states only what
// differs. How an object that names a template takes the keys written beside "template":
// - its own keys (tag, position, ...) replace the copy's;
// - its components merge by type: the n-th component of a type in the list overrides the fields it
//   names of the copy's n-th component of that type, and is added when the copy has fewer;
// - its children merge by name: a child whose name the copy has is that child, merged by the same
//   rules (so grandchildren merge too); a child with another name, or with none, is added after the
//   copy's children. A merged child cannot name a template of its own, and a name the copy uses twice
//   cannot be merged into.
//
// Values let one number serve several fields: a template's root declares them ("values": {"radius":
// 0.5}, null for one that each copy must give), any value inside the template's data may be
// "$radius", and a template based on it, or an object that names it, gives its own ("values":
// {"radius": 0.7}); the outermost giver wins. A "$name" that nothing declares, a value given that
// nothing uses, and a value left null where it is used are data errors.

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
    struct ValueScope;

    // `keep` holds the template while the values it declares are in use; nullptr when the caller does.
    // `asker` is the document that names the template (nullptr for a copy made on its own), at
    // `askerPointer`.
    std::unique_ptr<GameObject> buildTemplateChecked(const Template& source, std::vector<std::string>& chain,
                                                     ValueScope& scope, std::shared_ptr<const Template> keep,
                                                     Context* asker, const std::string& askerPointer);
    std::unique_ptr<GameObject> buildObject(const Value& data, const std::string& pointer, Context& context);
    std::unique_ptr<GameObject> buildCopy(const Value& data, const std::string& pointer, Context& context);
    // Applies an object's keys, components and children to `object`; merging when `object` is (part of)
    // a template copy.
    void fill(GameObject& object, const Value& data, const std::string& pointer, Context& context,
              bool merge);
    void applyObjectKeys(GameObject& object, const Value& data, const std::string& pointer, Context& context);
    void addComponents(GameObject& object, const Value& list, const std::string& pointer, Context& context,
                       bool merge);
    void addChildren(GameObject& object, const Value& list, const std::string& pointer, Context& context,
                     bool merge);
    void resolveFields(Context& context);
    // The fields of a template copied into a scene, once the whole scene is built.
    void resolveCopyFields(Context& copy);

    Engine& engine_;
};

}  // namespace hr
