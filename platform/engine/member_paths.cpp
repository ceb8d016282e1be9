/*
 * Turns a written member path into a MemberPlace, whose callbacks read or write the member or
 * which names an operation, and reads values through it. A path starts at a target such as
 * "/Wheel:CircleCollider2D" or at a class-wide field written "Type::field"; resolve then walks the
 * dotted steps, carrying the current object and component along. Names are looked up once, while
 * the callbacks for fields and object members fetch the live value on each call. Malformed paths
 * and unknown type names raise BadPathError; an object, component or list element that is absent
 * raises ScriptError.
 */
#include "platform/engine/member_paths.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object_members.h"

namespace hr {

namespace {

// The index of a list step (digits only); one too long for any list reads as past every list's end.
size_t indexOf(const std::string& digits) {
    size_t n = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return error == std::errc() && end == digits.data() + digits.size() ? n
                                                                        : std::numeric_limits<size_t>::max();
}

bool isIndex(std::string_view step) {
    return !step.empty() &&
           std::all_of(step.begin(), step.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> splitSteps(std::string_view chain) {
    std::vector<std::string> steps;
    size_t start = 0;
    // With <= a trailing dot still yields its empty step: "a." gives "a" and "". Empty input gives
    // one empty step, so the result is never empty and callers may use front().
    while (start <= chain.size()) {
        size_t dot = chain.find('.', start);
        if (dot == std::string_view::npos) dot = chain.size();
        steps.emplace_back(chain.substr(start, dot - start));
        start = dot + 1;
    }
    return steps;
}

// A path that ends on an object or a component reads as the object's path.
MemberPlace targetPlace(Target target) {
    MemberPlace place;
    place.read = [target] { return targetValue(target); };
    return place;
}

MemberPlace nullPlace() {
    MemberPlace place;
    place.read = [] { return Value(nullptr); };
    return place;
}

// The places below hold weak references: a path resolved once may be read again after its owner went.

MemberPlace objectMemberPlace(const Engine& engine, GameObject& object, const ObjectMemberInfo& member) {
    Ref<GameObject> ref(&object);
    // A vanished object throws, unlike the component places below, which read as null. Only the
    // object is held weakly: `member` and `engine` are captured by reference and must outlive the
    // place.
    auto alive = [ref, &member]() -> GameObject& {
        GameObject* o = ref.get();
        if (!o) throw ScriptError(2, "the object of " + member.name + " is gone");
        return *o;
    };
    MemberPlace place;
    place.read = [alive, &member, &engine] { return member.get(alive(), engine); };
    if (member.set) {
        place.write = [alive, &member, &engine](const Value& v) {
            try {
                member.set(alive(), v, engine);
            } catch (const ValueError& e) {
                throw ScriptError(2, e.what());
            }
        };
    }
    return place;
}

MemberPlace enabledPlace(Component& component) {
    Ref<Component> ref(&component);
    MemberPlace place;
    place.read = [ref] { return ref ? Value(ref->enabled()) : Value(nullptr); };
    place.write = [ref](const Value& v) {
        // Checked before the reference, so a wrong type is reported even when the component is
        // gone; a proper value is then ignored.
        if (!v.is_boolean()) throw ScriptError(2, "enabled takes true or false");
        if (ref) ref->setEnabled(v.get<bool>());
    };
    return place;
}

MemberPlace fieldPlace(Component& component, const FieldInfo& field, const Resolver& resolver) {
    // `field` and `resolver` are captured by reference and must outlive the place. Once the
    // component is gone, reads give null and writes do nothing.
    Ref<Component> ref(&component);
    MemberPlace place;
    place.read = [ref, &field] { return ref ? field.get(*ref) : Value(nullptr); };
    if (field.set) {
        place.write = [ref, &field, &resolver](const Value& v) {
            if (ref) field.set(*ref, v, resolver);
        };
    }
    return place;
}

// One element of a list of plain values ("points.2"), or one field of a struct ("centerOfMass.x").
MemberPlace partPlace(Component& component, const FieldInfo& field, const Value& whole,
                      const std::string& part, const std::string& text) {
    // `whole` is the value at resolve time and serves only to check that the part exists; the
    // callbacks fetch the field again. No write is set, so parts are read-only. When neither shape
    // matches, read stays empty too, which resolve takes as failure.
    Ref<Component> ref(&component);
    MemberPlace place;
    if (whole.is_array() && isIndex(part)) {
        size_t n = indexOf(part);
        if (n >= whole.size()) throw ScriptError(2, text + ": no element " + part);
        place.read = [ref, &field, n] {
            if (!ref) return Value(nullptr);
            Value list = field.get(*ref);
            // The list may have shrunk since: element 2 of a list now two long reads as null.
            return n < list.size() ? list[n] : Value(nullptr);
        };
    } else if (whole.is_object() && whole.contains(part)) {
        place.read = [ref, &field, part] { return ref ? field.get(*ref)[part] : Value(nullptr); };
    }
    return place;
}

}  // namespace

Target MemberPaths::resolveTarget(std::string_view target) const {
    std::string text(target);
    std::string typeName;
    // The last single colon splits off the component type: "/Wheel:CircleCollider2D" gives
    // "/Wheel" and "CircleCollider2D". A leading colon or the second half of "::" does not count.
    if (size_t colon = text.rfind(':'); colon != std::string::npos && colon > 0 && text[colon - 1] != ':') {
        typeName = text.substr(colon + 1);
        text.erase(colon);
    }
    if (text.empty() || (text.front() != '/' && text.front() != '@' && text.front() != '*')) {
        throw BadPathError("bad target '" + std::string(target) + "'");
    }
    // The types first: a misspelt type is a mistake of the script, not an object that is not there yet.
    if (text.front() == '*' && !engine_.types().find(text.substr(1)))
        throw BadPathError("unknown target " + text + " (no component type " + text.substr(1) + ")");
    const TypeInfo* type = typeName.empty() ? nullptr : engine_.types().find(typeName);
    if (!typeName.empty() && !type) throw BadPathError("unknown component type " + typeName);
    GameObject* object = engine_.resolver().findObject(text);
    if (!object) throw ScriptError(2, "unknown target " + text);
    if (typeName.empty()) {
        // "*Type" alone stands for that component.
        if (text.front() == '*') return {object, object->getComponent(*engine_.types().find(text.substr(1)))};
        return {object, nullptr};
    }
    Component* c = object->getComponent(*type);
    if (!c) throw ScriptError(2, "the object " + object->path() + " has no " + typeName);
    return {object, c};
}

MemberPlace MemberPaths::resolve(std::string_view member) const {
    std::string text(trimSpaces(member));
    if (text.empty()) throw BadPathError("missing member");
    const Resolver& resolver = engine_.resolver();
    Target current;
    std::vector<std::string> steps;
    if (size_t scope = text.find("::"); scope != std::string::npos) {
        // Type::field(.more)
        std::string typeName = text.substr(0, scope);
        const TypeInfo* type = engine_.types().find(typeName);
        if (!type) throw BadPathError("unknown component type " + typeName);
        steps = splitSteps(std::string_view(text).substr(scope + 2));
        const StaticFieldInfo* field = type->findStaticField(steps.front());
        if (!field) throw BadPathError(typeName + " has no class-wide field " + steps.front());
        if (steps.size() == 1) {
            MemberPlace place;
            place.read = field->get;
            if (field->set) place.write = [field, &resolver](const Value& v) { field->set(v, resolver); };
            return place;
        }
        // More steps follow, so the field has to lead somewhere. An empty reference becomes an
        // empty Target, which the loop turns into a null place.
        if (!field->follow)
            throw ScriptError(2, text.substr(0, text.find('.', scope)) + " is not a reference");
        current = field->follow().value_or(Target{});
        steps.erase(steps.begin());
    } else {
        // The target ends at the first dot: "/Wheel:CircleCollider2D.radius" splits into the
        // target and the step "radius". Without a dot, substr takes npos as the whole text.
        size_t dot = text.find('.');
        current = resolveTarget(text.substr(0, dot));
        if (dot == std::string::npos) return targetPlace(current);
        steps = splitSteps(std::string_view(text).substr(dot + 1));
    }

    // Each round turns a step into a finished place, which returns, or into the next Target. Names
    // are tried in a fixed order: `enabled`, the component's fields, its operations, the object's
    // members, then component types. A field therefore hides an object member of the same name.
    for (size_t i = 0; i < steps.size(); ++i) {
        bool last = i + 1 == steps.size();
        std::string step = steps[i];
        if (step.empty()) throw BadPathError("empty member name in " + text);
        // "step:Type" moves on to that component of the object the step leads to.
        std::string typeAfter;
        if (size_t colon = step.find(':'); colon != std::string::npos) {
            typeAfter = step.substr(colon + 1);
            step.erase(colon);
        }
        // An empty reference along the way reads as null.
        if (current.empty()) return nullPlace();
        Target next;
        bool moved = false;
        if (Component* component = current.component) {
            const TypeInfo& type = component->typeInfo();
            if (step == "enabled" && typeAfter.empty()) {
                if (!last) throw ScriptError(2, "enabled has no members");
                return enabledPlace(*component);
            }
            if (const FieldInfo* field = type.findField(step)) {
                if (last && typeAfter.empty()) return fieldPlace(*component, *field, resolver);
                if (!last && field->followElement && isIndex(steps[i + 1])) {
                    // A list element: "field.3".
                    auto element = field->followElement(*component, indexOf(steps[i + 1]));
                    if (!element) throw ScriptError(2, text + ": no element " + steps[i + 1]);
                    next = *element;
                    // The field and its index are used up together, so `last` has to be worked out
                    // again. In "field.3.name" the next round starts at "name".
                    ++i;
                    last = i + 1 == steps.size();
                    moved = true;
                } else if (field->follow) {
                    next = field->follow(*component).value_or(Target{});
                    moved = true;
                } else if (!last) {
                    Value whole = field->get(*component);
                    // Plain values open up one level only: "centerOfMass.x" works because x is the
                    // final step, while anything deeper ends in the error below.
                    if (i + 2 == steps.size()) {
                        MemberPlace place = partPlace(*component, *field, whole, steps[i + 1], text);
                        if (place.read) return place;
                    }
                    throw ScriptError(2, text + ": " + step + " is not a reference");
                }
                // Only a list element such as "field.3" returns here; a final field without an
                // index has already returned its fieldPlace.
                if (moved && last && typeAfter.empty()) return targetPlace(next);
            } else if (const OperationInfo* op = type.findOperation(step)) {
                if (!last) throw ScriptError(2, step + " is an operation and has no members");
                MemberPlace place;
                place.operation = op;
                place.component = component;
                return place;
            }
        }
        if (!moved) {
            // Either the component had no such name or the target was an object alone, so the step
            // is now looked up on the object.
            GameObject* object = current.object;
            if (const ObjectMemberInfo* objectMember = findObjectMember(step);
                object && objectMember && typeAfter.empty()) {
                if (!last) throw ScriptError(2, step + " has no members");
                return objectMemberPlace(engine_, *object, *objectMember);
            }
            // An object step by component type name: "Wheel.CircleCollider2D" reads like
            // "Wheel:CircleCollider2D".
            const TypeInfo* type = object ? engine_.types().find(step) : nullptr;
            // A ":Type" suffix is accepted only after a reference; a step looked up on the object
            // may not carry one.
            if (!type || !typeAfter.empty()) throw BadPathError("unknown member '" + step + "' in " + text);
            next = {object, object->getComponent(*type)};
            if (!next.component) throw ScriptError(2, "the object " + object->path() + " has no " + step);
        }
        if (!typeAfter.empty()) {
            const TypeInfo* type = engine_.types().find(typeAfter);
            if (!type) throw BadPathError("unknown component type " + typeAfter);
            // After an empty reference there is no object to search, so `next` stays empty and a
            // following step gives a null place.
            if (next.object) {
                Component* c = next.object->getComponent(*type);
                if (!c) throw ScriptError(2, "the object " + next.object->path() + " has no " + typeAfter);
                next = {next.object, c};
            }
            if (last) return targetPlace(next);
        }
        current = next;
    }
    // Reached when the last step was a component type name, as in "/Wheel.CircleCollider2D"; the
    // other endings return inside the loop.
    return targetPlace(current);
}

Value MemberPaths::read(std::string_view member) const {
    MemberPlace place = resolve(member);
    // Operations have no read callback, so they end here.
    if (!place.read) throw ScriptError(2, std::string(member) + " cannot be read");
    // Only the callback runs inside the try; its ValueError leaves as a ScriptError with the
    // member path in front.
    try {
        return place.read();
    } catch (const ValueError& e) {
        throw ScriptError(2, std::string(member) + ": " + e.what());
    }
}

}  // namespace hr
