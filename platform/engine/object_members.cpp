/*
 * Exposes a fixed set of object properties by name, each read and written as a Value. A table
 * entry pairs a getter with a setter, and a null setter marks a member that can only be read, so
 * check it before calling. Setters test the Value before they touch the object and throw
 * ValueError if it does not fit, so a refused write changes nothing. The table is built on first
 * use, and lookups by name search that one table.
 */
#include "platform/engine/object_members.h"

#include "platform/engine/engine.h"

namespace hr {

namespace {

float numberFor(const std::string& member, const Value& v) {
    if (!v.is_number()) throw ValueError(member + " takes a number, got " + valueKindName(v));
    // Tested as a double before narrowing: 1e39 is a valid number but lies past the largest float,
    // about 3.4e38, so it is refused here.
    if (!fitsFloat(v.get<double>()))
        throw ValueError(member + ": number beyond the range of a float: " + toJsonText(v));
    return v.get<float>();
}

// One coordinate of a position or a scale, which the transform reads and writes whole.
ObjectMemberInfo coordinate(std::string name, Vec3 (Transform::*read)() const, void (Transform::*write)(Vec3),
                            float Vec3::*axis) {
    ObjectMemberInfo member;
    // Copied rather than moved, because the setter below still captures the name for its error
    // messages.
    member.name = name;
    member.get = [read, axis](const GameObject& o, const Engine&) {
        return floatValue((o.transform().*read)().*axis);
    };
    member.set = [name, read, write, axis](GameObject& o, const Value& v, const Engine&) {
        Transform& transform = o.transform();
        // Reading the whole vector first keeps the other two axes: setting x to 5 on (1, 2, 3)
        // writes back (5, 2, 3).
        Vec3 whole = (transform.*read)();
        whole.*axis = numberFor(name, v);
        (transform.*write)(whole);
    };
    return member;
}

// Names must stay unique, since a lookup stops at the first match.
std::vector<ObjectMemberInfo> describeObjectMembers() {
    return {
        {"active", [](const GameObject& o, const Engine&) { return Value(o.activeSelf()); },
         [](GameObject& o, const Value& v, const Engine&) {
             if (!v.is_boolean()) throw ValueError("active takes true or false");
             o.setActive(v.get<bool>());
         }},
        {"activeInHierarchy", [](const GameObject& o, const Engine&) { return Value(o.activeInHierarchy()); },
         nullptr},
        {"name", [](const GameObject& o, const Engine&) { return Value(o.name()); },
         [](GameObject& o, const Value& v, const Engine&) {
             if (!v.is_string() || v.get<std::string>().empty())
                 throw ValueError("name takes a non-empty string");
             o.setName(v.get<std::string>());
         }},
        {"tag", [](const GameObject& o, const Engine&) { return Value(o.tag()); },
         [](GameObject& o, const Value& v, const Engine& engine) {
             if (!v.is_string() || !engine.tagExists(v.get<std::string>()))
                 throw ValueError("unknown tag " + toJsonText(v));
             o.setTag(v.get<std::string>());
         }},
        {"layer",
         [](const GameObject& o, const Engine& engine) { return Value(engine.layerName(o.layer())); },
         [](GameObject& o, const Value& v, const Engine& engine) {
             // A value that is not a string becomes -1, so the one test below refuses it along
             // with unknown layer names.
             int index = v.is_string() ? engine.layerIndex(v.get<std::string>()) : -1;
             if (index < 0) throw ValueError("unknown layer " + toJsonText(v));
             o.setLayer(index);
         }},
        coordinate("x", &Transform::position, &Transform::setPosition, &Vec3::x),
        coordinate("y", &Transform::position, &Transform::setPosition, &Vec3::y),
        coordinate("z", &Transform::position, &Transform::setPosition, &Vec3::z),
        coordinate("localX", &Transform::localPosition, &Transform::setLocalPosition, &Vec3::x),
        coordinate("localY", &Transform::localPosition, &Transform::setLocalPosition, &Vec3::y),
        {"rotation", [](const GameObject& o, const Engine&) { return floatValue(o.transform().rotation()); },
         [](GameObject& o, const Value& v, const Engine&) {
             o.transform().setRotation(numberFor("rotation", v));
         }},
        coordinate("scaleX", &Transform::localScale, &Transform::setLocalScale, &Vec3::x),
        coordinate("scaleY", &Transform::localScale, &Transform::setLocalScale, &Vec3::y),
        {"childCount",
         [](const GameObject& o, const Engine&) { return Value(static_cast<long long>(o.childCount())); },
         nullptr},
    };
}

}  // namespace

const std::vector<ObjectMemberInfo>& objectMembers() {
    // Initialised once, on the first call, and const from then on, so pointers to its entries stay
    // valid while the program runs.
    static const std::vector<ObjectMemberInfo> members = describeObjectMembers();
    return members;
}

// Matches the exact name, case included, and returns nullptr when there is none. The table keeps
// ownership of the entry.
const ObjectMemberInfo* findObjectMember(std::string_view name) {
    for (const ObjectMemberInfo& member : objectMembers()) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

}  // namespace hr
