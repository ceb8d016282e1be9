/*
 * Converts data values into vectors and colours, and looks up described members and component
 * types by name. The codecs accept several spellings of a value and report a bad one by throwing
 * ValueError, and they assign the output only once every part has been read, so a failed
 * conversion leaves the old value in place. The registry keeps pointers to descriptions it does
 * not own, so these must outlive it.
 */
#include "platform/engine/reflection.h"

#include <algorithm>

namespace hr {

namespace {

// Tests the number as a double before narrowing, because converting a double beyond a float's
// range is undefined.
float inFloatRange(const Value& number, const char* what) {
    if (!fitsFloat(number.get<double>()))
        throw ValueError(std::string("number beyond the range of a float for ") + what + ": " +
                         toJsonText(number));
    return number.get<float>();
}

float numberAt(const Value& v, size_t index, const char* what) {
    if (index >= v.size() || !v[index].is_number())
        throw ValueError(std::string("expected a number for ") + what);
    return inFloatRange(v[index], what);
}

// Only an absent key gets the fallback; a key that is present with null or another kind throws.
float memberOr(const Value& v, const char* name, float fallback) {
    if (!v.contains(name)) return fallback;
    if (!v[name].is_number()) throw ValueError(std::string("expected a number for ") + name);
    return inFloatRange(v[name], name);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void FieldCodec<Vec2>::fromValue(Vec2& out, const Value& v, const Resolver&) {
    if (v.is_array()) {
        if (v.size() != 2) throw ValueError("expected [x, y]");
        out = {numberAt(v, 0, "x"), numberAt(v, 1, "y")};
    } else if (v.is_object()) {
        // A missing coordinate becomes 0 and does not keep its old value: {"x": 3} gives (3, 0).
        out = {memberOr(v, "x", 0), memberOr(v, "y", 0)};
    } else {
        throw ValueError(std::string("expected [x, y], got ") + valueKindName(v));
    }
}

void FieldCodec<Vec3>::fromValue(Vec3& out, const Value& v, const Resolver&) {
    if (v.is_array()) {
        if (v.size() != 2 && v.size() != 3) throw ValueError("expected [x, y] or [x, y, z]");
        out = {numberAt(v, 0, "x"), numberAt(v, 1, "y"), v.size() == 3 ? numberAt(v, 2, "z") : 0.0f};
    } else if (v.is_object()) {
        out = {memberOr(v, "x", 0), memberOr(v, "y", 0), memberOr(v, "z", 0)};
    } else {
        throw ValueError(std::string("expected [x, y, z], got ") + valueKindName(v));
    }
}

void FieldCodec<Color>::fromValue(Color& out, const Value& v, const Resolver&) {
    if (v.is_string()) {
        std::string text = v.get<std::string>();
        if (text.size() != 7 && text.size() != 9)
            throw ValueError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        if (text[0] != '#') throw ValueError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // Alpha starts at 1, so the six-digit form, which fills only three channels, is opaque.
        float channels[4] = {1, 1, 1, 1};
        // Each pass reads two digits after the '#'. "#ff8000" takes three passes and gives 1,
        // 128/255 (about 0.5) and 0.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            int high = hexDigit(text[1 + i * 2]), low = hexDigit(text[2 + i * 2]);
            if (high < 0 || low < 0) throw ValueError("bad hex digit in colour " + text);
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
    } else if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4) throw ValueError("expected [r, g, b] or [r, g, b, a]");
        out = {numberAt(v, 0, "r"), numberAt(v, 1, "g"), numberAt(v, 2, "b"),
               v.size() == 4 ? numberAt(v, 3, "a") : 1.0f};
    } else if (v.is_object()) {
        // Missing channels default to 1 here, unlike the vectors' 0, so {"r": 0} reads as (0, 1,
        // 1, 1).
        out = {memberOr(v, "r", 1), memberOr(v, "g", 1), memberOr(v, "b", 1), memberOr(v, "a", 1)};
    } else {
        throw ValueError(std::string("expected a colour, got ") + valueKindName(v));
    }
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    // Later entries win, so a type can redefine a member its base describes.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        if (it->name == fieldName) return &*it;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view operationName) const {
    for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
        if (it->name == operationName) return &*it;
    }
    return nullptr;
}

// Walks up the base chain, unlike the field and operation lookups, which search only this type's
// own lists. The nearest type wins, but within one type the first entry does.
const StaticFieldInfo* TypeInfo::findStaticField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& f : t->staticFields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

// Adding the same description again does nothing; a different one under a taken name throws and
// leaves the first registered.
void TypeRegistry::addInfo(const TypeInfo& info) {
    auto [it, inserted] = types_.emplace(info.name, &info);
    if (!inserted && it->second != &info)
        throw std::logic_error("two component types are named " + info.name);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

// The map is sorted, so the result is ordered by type name, whatever the order of registration.
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> result;
    for (const auto& [name, info] : types_)
        result.push_back(info);
    return result;
}

}  // namespace hr
