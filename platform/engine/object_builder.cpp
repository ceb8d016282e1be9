#include "platform/engine/object_builder.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace hr {

namespace {

std::string pointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "template"};

}  // namespace

struct ObjectBuilder::Context final : Resolver {
    Engine& engineRef;
    const DataDocument& document;
    std::vector<std::string>& chain;
    bool isTemplate;
    std::vector<GameObject*> roots;  // what references in this document are resolved against
    std::vector<PendingComponent> pending;

    Context(Engine& e, const DataDocument& d, std::vector<std::string>& c, bool t)
        : engineRef(e), document(d), chain(c), isTemplate(t) {}

    GameObject* findObject(std::string_view path) const override {
        if (isTemplate) {
            // Templates name only their own objects, relative to their root.
            if (path.empty() || path.front() == '/' || roots.empty()) return nullptr;
            return roots.front()->findDescendant(path);
        }
        if (path.empty() || path.front() != '/') return nullptr;
        std::string_view rest = path.substr(1);
        size_t slash = rest.find('/');
        std::string_view rootName = rest.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (GameObject* found = root->findDescendant(rest.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    std::shared_ptr<const Template> findTemplate(std::string_view name) const override {
        std::shared_ptr<const Template> found;
        try {
            found = engineRef.resources().loadTemplate(name);
        } catch (const DataError& e) {
            throw ValueError("template " + std::string(name) + " is malformed: " + e.what());
        }
        if (!found) throw ValueError("no template named " + std::string(name));
        return found;
    }

    Engine& engine() const override { return engineRef; }
};

std::vector<std::unique_ptr<GameObject>> ObjectBuilder::buildScene(const DataDocument& document) {
    const Value& root = document.root();
    if (!root.is_object()) document.fail("", "", "a scene must be an object with \"objects\"");
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "objects")
            document.fail(std::string("/").append(pointerToken(it.key())), it.key(), "unknown scene key");
    }
    std::vector<std::unique_ptr<GameObject>> result;
    if (!root.contains("objects")) return result;
    const Value& objects = root["objects"];
    if (!objects.is_array()) document.fail("/objects", "objects", "expected a list of objects");
    std::vector<std::string> chain;
    Context context(engine_, document, chain, false);
    for (size_t i = 0; i < objects.size(); ++i) {
        result.push_back(buildObject(objects[i], "/objects/" + std::to_string(i), context));
        context.roots.push_back(result.back().get());
    }
    resolveFields(context);
    return result;
}

std::unique_ptr<GameObject> ObjectBuilder::buildTemplate(const Template& source) {
    std::vector<std::string> chain;
    return buildTemplateChecked(source, chain);
}

std::unique_ptr<GameObject> ObjectBuilder::buildTemplateChecked(const Template& source,
                                                                std::vector<std::string>& chain) {
    if (std::find(chain.begin(), chain.end(), source.name()) != chain.end()) {
        source.document().fail("", "template", "template " + source.name() + " contains itself");
    }
    chain.push_back(source.name());
    Context context(engine_, source.document(), chain, true);
    auto root = buildObject(source.document().root(), "", context);
    context.roots.push_back(root.get());
    resolveFields(context);
    chain.pop_back();
    return root;
}

std::unique_ptr<GameObject> ObjectBuilder::buildObject(const Value& data, const std::string& pointer,
                                                       Context& context) {
    const DataDocument& doc = context.document;
    if (!data.is_object()) doc.fail(pointer, "", "expected an object description");
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys)) {
            doc.fail(pointer + "/" + pointerToken(it.key()), it.key(), "unknown object key");
        }
    }
    std::unique_ptr<GameObject> object;
    if (data.contains("template")) {
        const Value& name = data["template"];
        if (!name.is_string()) doc.fail(pointer + "/template", "template", "expected a template name");
        std::shared_ptr<const Template> source;
        try {
            source = context.findTemplate(name.get<std::string>());
        } catch (const ValueError& e) {
            doc.fail(pointer + "/template", "template", e.what());
        }
        try {
            object = buildTemplateChecked(*source, context.chain);
        } catch (const DataError& e) {
            // Name the place that asked for the template as well as the fault inside it.
            doc.fail(pointer + "/template", "template", e.what());
        }
    } else {
        object = std::make_unique<GameObject>("GameObject");
    }
    applyObjectKeys(*object, data, pointer, context);
    if (data.contains("components")) {
        addComponents(*object, data["components"], pointer + "/components", context,
                      data.contains("template"));
    }
    if (data.contains("children")) {
        const Value& children = data["children"];
        if (!children.is_array()) doc.fail(pointer + "/children", "children", "expected a list of objects");
        for (size_t i = 0; i < children.size(); ++i) {
            auto child = buildObject(children[i], pointer + "/children/" + std::to_string(i), context);
            child->parent_ = object.get();
            object->children_.push_back(std::move(child));
        }
    }
    return object;
}

void ObjectBuilder::applyObjectKeys(GameObject& object, const Value& data, const std::string& pointer,
                                    Context& context) {
    const DataDocument& doc = context.document;
    auto number = [&](const Value& v, const std::string& at, const char* key) {
        if (!v.is_number()) doc.fail(at, key, std::string("expected a number, got ") + valueKindName(v));
        return v.get<float>();
    };
    auto vector = [&](const char* key, Vec3 fallback, bool allowScalar) {
        const Value& v = data[key];
        std::string at = pointer + "/" + key;
        if (allowScalar && v.is_number()) return Vec3{number(v, at, key), number(v, at, key), fallback.z};
        if (!v.is_array() || v.size() < 2 || v.size() > 3) doc.fail(at, key, "expected [x, y] or [x, y, z]");
        return Vec3{number(v[0], at + "/0", key), number(v[1], at + "/1", key),
                    v.size() == 3 ? number(v[2], at + "/2", key) : fallback.z};
    };
    if (data.contains("name")) {
        if (!data["name"].is_string()) doc.fail(pointer + "/name", "name", "expected a string");
        std::string name = data["name"].get<std::string>();
        if (name.empty() || name.find('/') != std::string::npos) {
            doc.fail(pointer + "/name", "name", "an object name must be non-empty and contain no '/'");
        }
        object.setName(std::move(name));
    }
    if (data.contains("tag")) {
        const Value& tag = data["tag"];
        if (!tag.is_string()) doc.fail(pointer + "/tag", "tag", "expected a string");
        if (!engine_.tagExists(tag.get<std::string>())) {
            doc.fail(pointer + "/tag", "tag",
                     "unknown tag '" + tag.get<std::string>() + "' (settings.json lists the tags)");
        }
        object.setTag(tag.get<std::string>());
    }
    if (data.contains("layer")) {
        const Value& layer = data["layer"];
        int index = layer.is_string() ? engine_.layerIndex(layer.get<std::string>()) : -1;
        if (index < 0)
            doc.fail(pointer + "/layer", "layer", "unknown layer (settings.json lists the layers)");
        object.setLayer(index);
    }
    if (data.contains("active")) {
        if (!data["active"].is_boolean()) doc.fail(pointer + "/active", "active", "expected true or false");
        object.activeSelf_ = data["active"].get<bool>();
    }
    Transform& t = object.transform();
    if (data.contains("position")) t.setLocalPosition(vector("position", t.localPosition(), false));
    if (data.contains("rotation")) {
        const Value& r = data["rotation"];
        if (r.is_number()) {
            Vec3 e = t.localEulerAngles();
            e.z = r.get<float>();
            t.setLocalEulerAngles(e);
        } else {
            t.setLocalEulerAngles(vector("rotation", t.localEulerAngles(), false));
        }
    }
    if (data.contains("scale")) {
        Vec3 s = vector("scale", t.localScale(), true);
        if (data["scale"].is_number()) s.z = data["scale"].get<float>();
        t.setLocalScale(s);
    }
}

void ObjectBuilder::addComponents(GameObject& object, const Value& list, const std::string& pointer,
                                  Context& context, bool mergeIntoExisting) {
    const DataDocument& doc = context.document;
    if (!list.is_array()) doc.fail(pointer, "components", "expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = pointer + "/" + std::to_string(i);
        const Value& data = list[i];
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
            doc.fail(at, "type", "a component needs \"type\"");
        }
        std::string typeName = data["type"].get<std::string>();
        const TypeInfo* type = engine_.types().find(typeName);
        if (!type) doc.fail(at + "/type", "type", "unknown component type '" + typeName + "'");
        if (!type->create)
            doc.fail(at + "/type", "type", "component type '" + typeName + "' cannot be created");
        Component* component = nullptr;
        if (mergeIntoExisting) {
            // On a template copy, a component of a type the template already has is overridden.
            for (auto& existing : object.components_) {
                if (&existing->typeInfo() == type) {
                    component = existing.get();
                    break;
                }
            }
        }
        if (!component) {
            auto created = type->create();
            created->owner_ = &object;
            component = created.get();
            object.components_.push_back(std::move(created));
        }
        if (data.contains("enabled")) {
            if (!data["enabled"].is_boolean()) doc.fail(at + "/enabled", "enabled", "expected true or false");
            component->enabled_ = data["enabled"].get<bool>();
        }
        // Field values wait until every object of the file exists, so references can point anywhere.
        context.pending.push_back({component, &data, at});
    }
}

void ObjectBuilder::resolveFields(Context& context) {
    const DataDocument& doc = context.document;
    for (const PendingComponent& p : context.pending) {
        const TypeInfo& type = p.component->typeInfo();
        for (auto it = p.data->begin(); it != p.data->end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "enabled") continue;
            std::string at = p.pointer + "/" + pointerToken(key);
            const FieldInfo* field = type.findField(key);
            if (!field) doc.fail(at, key, "the component " + type.name + " has no field '" + key + "'");
            if (!field->set) doc.fail(at, key, "the field " + type.name + "." + key + " cannot be set");
            try {
                field->set(*p.component, it.value(), context);
            } catch (const ValueError& e) {
                doc.fail(at, key, e.what());
            }
        }
    }
}

}  // namespace hr
