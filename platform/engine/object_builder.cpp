#include "platform/engine/object_builder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_set>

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

const char* const kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                   "scale", "components", "children", "template", "values"};
// The keys that say what an object is made of rather than what it is set to; values never stand in
// for them (nor for its name, which children are merged by).
const char* const kStructuralKeys[] = {"components", "children", "template", "values"};

// Paths name objects by their names, so two siblings of one name would leave one of them out of reach.
void failRepeatedName(const Value& data, const std::string& at, std::unordered_set<std::string>& named,
                      const DataDocument& doc) {
    if (!data.is_object() || !data.contains("name") || !data["name"].is_string()) return;
    const std::string& name = data["name"].get_ref<const std::string&>();
    if (!named.insert(name).second)
        doc.fail(at + "/name", "name", "a sibling is already named '" + name + "'");
}

void checkObjectKeys(const Value& data, const std::string& pointer, const DataDocument& doc) {
    if (!data.is_object()) doc.fail(pointer, "", "expected an object description");
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
            doc.fail(pointer + "/" + pointerToken(it.key()), it.key(), "unknown object key");
    }
}

[[noreturn]] void failMisplacedValues(const std::string& pointer, const DataDocument& doc) {
    doc.fail(pointer + "/values", "values",
             "values belong to a template's root or to an object that names a template");
}

bool isValueName(std::string_view name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// "$name" in data names a value of the template.
bool isValueReference(const Value& v) {
    if (!v.is_string()) return false;
    const std::string& text = v.get_ref<const std::string&>();
    return text.size() > 1 && text[0] == '$' && isValueName(std::string_view(text).substr(1));
}

}  // namespace

// The values one template copy is built with. Layers in the order they win: the object that names the
// template first, then the template's own declarations, then its base's, and so on down the chain.
struct ObjectBuilder::ValueScope {
    struct Layer {
        Value values;  // name -> value
        const DataDocument* document;
        std::string pointer;  // of the "values" key, for errors
        std::shared_ptr<const Template> keep;
    };
    std::vector<Layer> layers;
    std::set<std::string, std::less<>> used;

    bool any() const {
        return std::any_of(layers.begin(), layers.end(), [](const Layer& l) { return !l.values.empty(); });
    }

    const Value* find(std::string_view name) {
        for (const Layer& layer : layers) {
            auto it = layer.values.find(std::string(name));
            if (it != layer.values.end()) {
                used.emplace(name);
                return &*it;
            }
        }
        return nullptr;
    }

    // A value given that nothing uses is most likely a misspelt name.
    void checkAllUsed() const {
        for (const Layer& layer : layers) {
            for (auto it = layer.values.begin(); it != layer.values.end(); ++it) {
                if (!used.contains(it.key())) {
                    layer.document->fail(layer.pointer + "/" + pointerToken(it.key()), it.key(),
                                         "the value '" + it.key() + "' is given but nothing uses it");
                }
            }
        }
    }
};

struct ObjectBuilder::Context final : Resolver {
    Engine& engineRef;
    const DataDocument& document;
    std::vector<std::string>& chain;
    bool isTemplate;
    ValueScope* scope;               // the template's values; nullptr in a scene
    std::vector<GameObject*> roots;  // what references in this document are resolved against
    std::vector<PendingComponent> pending;

    // A template copied into a scene that is being built: the scene, whose paths it may name, and the
    // document and place that asked for the copy, named in its errors.
    Context* scene = nullptr;
    const Context* asker = nullptr;
    std::string askerPointer;
    std::shared_ptr<const Template> keep;
    // In a scene's context: the template copies whose fields wait until every root of the scene exists,
    // in the order they were finished, and the values they are built with.
    std::vector<std::unique_ptr<Context>> deferred;
    std::vector<std::unique_ptr<ValueScope>> scopes;

    Context(Engine& e, const DataDocument& d, std::vector<std::string>& c, bool t, ValueScope* s)
        : engineRef(e), document(d), chain(c), isTemplate(t), scope(s) {}

    GameObject* findObject(std::string_view path) const override {
        if (isTemplate) {
            // Templates name their own objects relative to their root; a copy built into a scene also
            // names the scene's objects by their paths from its roots.
            if (!path.empty() && path.front() == '/') return scene ? scene->findObject(path) : nullptr;
            if (path.empty() || roots.empty()) return nullptr;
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

    // Whether "$name" strings stand for values here. A base's declarations join the scope while its
    // copy is built, so this is asked each time rather than once.
    bool substitutes() const { return scope && scope->any(); }

    // `v` with every "$name" in it, however deep, replaced by that name's value.
    Value substituted(const Value& v, const std::string& at, const std::string& field) const {
        if (isValueReference(v)) {
            std::string name = v.get<std::string>().substr(1);
            const Value* found = scope->find(name);
            if (!found) document.fail(at, field, "no value named '" + name + "' is declared");
            if (found->is_null()) {
                document.fail(at, field,
                              "the value '" + name +
                                  "' is not given: the template that uses it must be "
                                  "based on, or named by, something that gives it");
            }
            return *found;
        }
        if (!v.is_array() && !v.is_object()) return v;
        Value out = v;
        for (auto it = out.begin(); it != out.end(); ++it)
            *it = substituted(*it, at, field);
        return out;
    }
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
    Context context(engine_, document, chain, false, nullptr);
    std::unordered_set<std::string> named;
    for (size_t i = 0; i < objects.size(); ++i) {
        failRepeatedName(objects[i], "/objects/" + std::to_string(i), named, document);
        result.push_back(buildObject(objects[i], "/objects/" + std::to_string(i), context));
        context.roots.push_back(result.back().get());
    }
    // The copies first, inner before outer, so what names a template overrides what the copy set.
    for (const auto& copy : context.deferred)
        resolveCopyFields(*copy);
    resolveFields(context);
    for (const auto& scope : context.scopes)
        scope->checkAllUsed();
    return result;
}

void ObjectBuilder::resolveCopyFields(Context& copy) {
    try {
        resolveFields(copy);
    } catch (const DataError& e) {
        // Name every place that asked for the template, the scene's last, as a copy built at once does.
        DataError error = e;
        for (const Context* at = &copy; at->asker; at = at->asker) {
            const DataDocument& doc = at->asker->document;
            std::string pointer = at->askerPointer + "/template";
            error = DataError(doc.fileName(), doc.lineOf(pointer), "template", error.what());
        }
        throw error;
    }
}

std::unique_ptr<GameObject> ObjectBuilder::buildTemplate(const Template& source) {
    std::vector<std::string> chain;
    ValueScope scope;
    auto root = buildTemplateChecked(source, chain, scope, nullptr, nullptr, "");
    scope.checkAllUsed();
    return root;
}

std::unique_ptr<GameObject> ObjectBuilder::buildTemplateChecked(
    const Template& source, std::vector<std::string>& chain, ValueScope& scope,
    std::shared_ptr<const Template> keep, Context* asker, const std::string& askerPointer) {
    const DataDocument& doc = source.document();
    if (std::find(chain.begin(), chain.end(), source.name()) != chain.end())
        doc.fail("", "template", "template " + source.name() + " contains itself");
    chain.push_back(source.name());
    const Value& data = doc.root();
    if (data.is_object() && data.contains("values")) {
        const Value& values = data["values"];
        if (!values.is_object()) doc.fail("/values", "values", "expected an object of named values");
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (!isValueName(it.key())) {
                doc.fail("/values/" + pointerToken(it.key()), it.key(),
                         "a value's name is letters, digits and '_', not starting with a digit");
            }
        }
        // Declared here, below whatever the outer layers give.
        scope.layers.push_back({values, &doc, "/values", keep});
    }
    auto context = std::make_unique<Context>(engine_, doc, chain, true, &scope);
    if (asker) {
        context->scene = asker->isTemplate ? asker->scene : asker;
        context->asker = asker;
        context->askerPointer = askerPointer;
    }
    context->keep = std::move(keep);
    auto root = buildObject(data, "", *context);
    context->roots.push_back(root.get());
    if (context->scene) {
        // A copy inside a scene may name any root of it: its fields wait until they all exist.
        context->scene->deferred.push_back(std::move(context));
    } else {
        resolveFields(*context);
    }
    chain.pop_back();
    return root;
}

std::unique_ptr<GameObject> ObjectBuilder::buildObject(const Value& data, const std::string& pointer,
                                                       Context& context) {
    checkObjectKeys(data, pointer, context.document);
    bool templateRoot = context.isTemplate && pointer.empty();
    if (data.contains("values") && !data.contains("template") && !templateRoot)
        failMisplacedValues(pointer, context.document);
    if (!data.contains("template")) {
        auto object = std::make_unique<GameObject>("GameObject");
        fill(*object, data, pointer, context, false);
        return object;
    }
    auto object = buildCopy(data, pointer, context);
    fill(*object, data, pointer, context, true);
    return object;
}

std::unique_ptr<GameObject> ObjectBuilder::buildCopy(const Value& data, const std::string& pointer,
                                                     Context& context) {
    const DataDocument& doc = context.document;
    const Value& name = data["template"];
    if (!name.is_string()) doc.fail(pointer + "/template", "template", "expected a template name");
    std::shared_ptr<const Template> source;
    try {
        source = context.findTemplate(name.get<std::string>());
    } catch (const ValueError& e) {
        doc.fail(pointer + "/template", "template", e.what());
    }
    // A template's root that names a base extends it: both are built with the one set of values. Any
    // other object that names a template gets a copy with values of its own, which live as long as the
    // copy's fields wait (to the end of the scene when it is built into one).
    bool extendsBase = context.isTemplate && pointer.empty();
    Context* scene = context.isTemplate ? context.scene : &context;
    auto own = std::make_unique<ValueScope>();
    ValueScope& scope = extendsBase ? *context.scope : *own;
    if (!extendsBase && data.contains("values")) {
        const Value& given = data["values"];
        if (!given.is_object()) doc.fail(pointer + "/values", "values", "expected an object of named values");
        Value bound =
            context.substitutes() ? context.substituted(given, pointer + "/values", "values") : given;
        own->layers.push_back({std::move(bound), &doc, pointer + "/values", nullptr});
    }
    std::unique_ptr<GameObject> object;
    try {
        object = buildTemplateChecked(*source, context.chain, scope, source, &context, pointer);
    } catch (const DataError& e) {
        // Name the place that asked for the template as well as the fault inside it.
        doc.fail(pointer + "/template", "template", e.what());
    }
    if (extendsBase) return object;
    if (scene)
        scene->scopes.push_back(std::move(own));
    else
        own->checkAllUsed();
    return object;
}

void ObjectBuilder::fill(GameObject& object, const Value& data, const std::string& pointer, Context& context,
                         bool merge) {
    if (context.substitutes()) {
        // Only the keys that set something; the components and children substitute as they are read.
        Value keys = Value::object();
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (it.key() == "name") {
                keys["name"] = it.value();
            } else if (std::find(std::begin(kStructuralKeys), std::end(kStructuralKeys), it.key()) ==
                       std::end(kStructuralKeys)) {
                keys[it.key()] =
                    context.substituted(it.value(), pointer + "/" + pointerToken(it.key()), it.key());
            }
        }
        applyObjectKeys(object, keys, pointer, context);
    } else {
        applyObjectKeys(object, data, pointer, context);
    }
    if (data.contains("components"))
        addComponents(object, data["components"], pointer + "/components", context, merge);
    if (data.contains("children"))
        addChildren(object, data["children"], pointer + "/children", context, merge);
}

void ObjectBuilder::applyObjectKeys(GameObject& object, const Value& data, const std::string& pointer,
                                    Context& context) {
    const DataDocument& doc = context.document;
    auto number = [&](const Value& v, const std::string& at, const char* key) {
        if (!v.is_number()) doc.fail(at, key, std::string("expected a number, got ") + valueKindName(v));
        if (!fitsFloat(v.get<double>()))
            doc.fail(at, key, "number beyond the range of a float: " + toJsonText(v));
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
            e.z = number(r, pointer + "/rotation", "rotation");
            t.setLocalEulerAngles(e);
        } else {
            t.setLocalEulerAngles(vector("rotation", t.localEulerAngles(), false));
        }
    }
    if (data.contains("scale")) {
        Vec3 s = vector("scale", t.localScale(), true);
        if (data["scale"].is_number()) s.z = number(data["scale"], pointer + "/scale", "scale");
        t.setLocalScale(s);
    }
}

void ObjectBuilder::addComponents(GameObject& object, const Value& list, const std::string& pointer,
                                  Context& context, bool merge) {
    const DataDocument& doc = context.document;
    if (!list.is_array()) doc.fail(pointer, "components", "expected a list of components");
    // Only what the copy brought is merged into, never what this list adds.
    const size_t copied = object.components_.size();
    std::map<const TypeInfo*, int> seen;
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
        if (merge) {
            // The n-th of a type here is the copy's n-th of that type.
            int wanted = seen[type]++;
            for (size_t c = 0; c < copied && !component; ++c) {
                if (&object.components_[c]->typeInfo() == type && wanted-- == 0)
                    component = object.components_[c].get();
            }
        }
        if (!component) {
            auto created = type->create();
            created->owner_ = &object;
            component = created.get();
            object.components_.push_back(std::move(created));
        }
        if (data.contains("enabled")) {
            Value enabled = context.substitutes()
                                ? context.substituted(data["enabled"], at + "/enabled", "enabled")
                                : data["enabled"];
            if (!enabled.is_boolean()) doc.fail(at + "/enabled", "enabled", "expected true or false");
            component->enabled_ = enabled.get<bool>();
        }
        // Field values wait until every object of the file exists, so references can point anywhere.
        context.pending.push_back({component, &data, at});
    }
}

void ObjectBuilder::addChildren(GameObject& object, const Value& list, const std::string& pointer,
                                Context& context, bool merge) {
    const DataDocument& doc = context.document;
    if (!list.is_array()) doc.fail(pointer, "children", "expected a list of objects");
    const size_t copied = object.children_.size();
    std::unordered_set<std::string> named;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = pointer + "/" + std::to_string(i);
        const Value& data = list[i];
        // A template may hold namesakes (a child that overrides one is refused as ambiguous); a scene's
        // objects are reached by their paths.
        if (!context.isTemplate) failRepeatedName(data, at, named, doc);
        GameObject* into = nullptr;
        if (merge && data.is_object() && data.contains("name") && data["name"].is_string()) {
            const std::string& name = data["name"].get_ref<const std::string&>();
            int matches = 0;
            for (size_t c = 0; c < copied; ++c) {
                if (object.children_[c]->name() == name) {
                    into = object.children_[c].get();
                    ++matches;
                }
            }
            if (matches > 1) {
                doc.fail(at + "/name", "name",
                         "the template has " + std::to_string(matches) + " children named '" + name +
                             "', so this child cannot tell which one it overrides");
            }
        }
        if (!into) {
            auto child = buildObject(data, at, context);
            child->parent_ = &object;
            object.children_.push_back(std::move(child));
            continue;
        }
        checkObjectKeys(data, at, doc);
        if (data.contains("template")) {
            doc.fail(at + "/template", "template",
                     "this child overrides the template's child '" + into->name() +
                         "', so it cannot name a template of its own");
        }
        if (data.contains("values")) failMisplacedValues(at, doc);
        fill(*into, data, at, context, true);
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
                if (context.substitutes())
                    field->set(*p.component, context.substituted(it.value(), at, key), context);
                else
                    field->set(*p.component, it.value(), context);
            } catch (const ValueError& e) {
                doc.fail(at, key, e.what());
            }
        }
    }
}

}  // namespace hr
