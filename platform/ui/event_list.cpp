/*
 * Runs a control's configured calls and converts the list to and from data. Reading resolves
 * target paths to object references and checks that the operations exist; invoking looks the
 * component up again for each call, since objects and components may have changed since. Problems
 * in data throw ValueError, while problems at invoke time are logged and the remaining calls still
 * run.
 */
#include "platform/ui/event_list.h"

#include "platform/engine/engine.h"

namespace hr {

namespace {

// First component, in the object's order, that has the operation and, when typeName is not empty,
// that exact type name. Returns nullptr when none fits.
Component* receiverOf(GameObject& object, const std::string& typeName, const std::string& operation) {
    for (const auto& c : object.components()) {
        if (!typeName.empty() && c->typeInfo().name != typeName) continue;
        if (c->typeInfo().findOperation(operation)) return c.get();
    }
    return nullptr;
}

}  // namespace

int EventList::invoke(Engine& engine, const Value& argument) const {
    // Copied: a call may change this list (a button that rewires itself) or destroy its owner.
    std::vector<EventCall> due = calls;
    int made = 0;
    for (const EventCall& call : due) {
        // Resolved just before its own call, so a target destroyed by an earlier call in the same
        // list is reported here instead of being used.
        GameObject* object = call.object.get();
        if (!object) {
            engine.log().error("event call {}: its target object is gone", call.operation);
            continue;
        }
        Component* receiver = receiverOf(*object, call.typeName, call.operation);
        if (!receiver) {
            engine.log().error("event call {}: {} has no component with that operation", call.operation,
                               object->path());
            continue;
        }
        // Not null: receiverOf returns a component only if this same lookup succeeded.
        const OperationInfo* op = receiver->typeInfo().findOperation(call.operation);
        Value passed = call.argument;
        // The call's own argument wins over the control's. An operation that takes no argument is
        // not handed the control's value, so a value change can drive a plain "Submit".
        if (passed.is_null() && op->takesArgument) passed = argument;
        if (engine.callOperation(*receiver, call.operation, passed)) ++made;
    }
    return made;
}

Value FieldCodec<EventList>::toValue(const EventList& list) {
    Value out = Value::array();
    for (const EventCall& call : list.calls) {
        Value entry = Value::object();
        GameObject* object = call.object.get();
        // The type is appended after a colon, the form fromValue splits again; a target that is
        // gone is written as null.
        entry["target"] = object ? Value(object->path() + (call.typeName.empty() ? "" : ":" + call.typeName))
                                 : Value(nullptr);
        entry["operation"] = call.operation;
        if (!call.argument.is_null()) entry["argument"] = call.argument;
        out.push_back(std::move(entry));
    }
    return out;
}

void FieldCodec<EventList>::fromValue(EventList& out, const Value& v, const Resolver& resolver) {
    // Null data means an empty list, not "leave as it was".
    if (v.is_null()) {
        out.calls.clear();
        return;
    }
    if (!v.is_array()) throw ValueError(std::string("expected a list of calls, got ") + valueKindName(v));
    // Built aside and moved into `out` at the end, so an error in any entry leaves the existing
    // list untouched.
    EventList result;
    for (size_t i = 0; i < v.size(); ++i) {
        const Value& entry = v[i];
        std::string where = "call " + std::to_string(i) + ": ";
        if (!entry.is_object()) throw ValueError(where + "expected {\"target\": path, \"operation\": name}");
        // Unknown keys are refused, so a misspelt "argument" is reported rather than silently
        // dropped.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() != "target" && it.key() != "operation" && it.key() != "argument") {
                throw ValueError(where + "unknown key \"" + it.key() + "\"");
            }
        }
        if (!entry.contains("target") || !entry["target"].is_string())
            throw ValueError(where + "needs a \"target\" path");
        if (!entry.contains("operation") || !entry["operation"].is_string()) {
            throw ValueError(where + "needs an \"operation\" name");
        }
        EventCall call;
        std::string path = entry["target"].get<std::string>();
        // Split at the last colon: "/Canvas/Panels:PanelSwitch" gives the path "/Canvas/Panels"
        // and the type "PanelSwitch". A colon in first place stays part of the path.
        size_t colon = path.rfind(':');
        if (colon != std::string::npos && colon > 0) {
            call.typeName = path.substr(colon + 1);
            path.erase(colon);
        }
        GameObject* object = resolver.findObject(path);
        if (!object) throw ValueError(where + "no object at " + path);
        call.object = Ref<GameObject>(object);
        call.operation = entry["operation"].get<std::string>();
        // A missing argument and an explicit null are the same: both let invoke pass the control's
        // value.
        call.argument = entry.contains("argument") ? entry["argument"] : Value(nullptr);
        // Checked now so a typo in a scene is reported with its file and line, not at the first click.
        if (!call.typeName.empty()) {
            Component* typed = nullptr;
            for (const auto& c : object->components()) {
                if (c->typeInfo().name == call.typeName) typed = c.get();
            }
            if (!typed) throw ValueError(where + object->path() + " has no " + call.typeName);
            const OperationInfo* op = typed->typeInfo().findOperation(call.operation);
            if (!op) throw ValueError(where + call.typeName + " has no operation " + call.operation);
            if (!op->takesArgument && !call.argument.is_null()) {
                throw ValueError(where + call.typeName + "." + call.operation + " takes no argument");
            }
        } else if (!receiverOf(*object, "", call.operation)) {
            // The empty type name makes this the same search invoke performs, so an entry is
            // accepted if some component could take the call now.
            throw ValueError(where + "no component on " + path + " has the operation " + call.operation);
        }
        result.calls.push_back(std::move(call));
    }
    out = std::move(result);
}

}  // namespace hr
