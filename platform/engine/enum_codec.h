#pragma once
// Enumerations as text: in scene data, at the console, in the engine's own tables. A type lists its
// names once, next to its declaration:
//
//     template <>
//     struct EnumNames<BodyType> {
//         static constexpr std::string_view what = "a body type";
//         static constexpr EnumName<BodyType> names[] = {
//             {BodyType::Dynamic, "dynamic"}, {BodyType::Kinematic, "kinematic"}, {BodyType::Static,
//             "static"}};
//     };
//
// and every conversion goes through that list: fields of that type read and write the names, and
// enumName / enumFromName serve everything else. Names match in any case; a field also takes the
// enumerator's number. An enumeration without names crosses the data boundary as its number.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/reflection.h"

namespace hr {

template <class E>
using EnumName = std::pair<E, std::string_view>;

template <class E>
concept NamedEnumeration = Enumeration<E> && requires {
    { EnumNames<E>::what } -> std::convertible_to<std::string_view>;
    std::begin(EnumNames<E>::names);
};

namespace detail {
inline bool sameNameAnyCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace detail

// The name of a value; empty for a value the list does not name.
template <NamedEnumeration E>
constexpr std::string_view enumName(E value) {
    for (const auto& [e, name] : EnumNames<E>::names) {
        if (e == value) return name;
    }
    return {};
}

// The value of a name, in any case; nothing for a name the list does not have.
template <NamedEnumeration E>
std::optional<E> enumFromName(std::string_view name) {
    for (const auto& [e, known] : EnumNames<E>::names) {
        if (detail::sameNameAnyCase(known, name)) return e;
    }
    return std::nullopt;
}

// Every name, for messages: "dynamic, kinematic, static".
template <NamedEnumeration E>
std::string enumNameList() {
    std::string list;
    for (const auto& [e, name] : EnumNames<E>::names) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

template <NamedEnumeration E>
struct FieldCodec<E> {
    static Value toValue(E value) {
        std::string_view name = enumName(value);
        if (name.empty()) return static_cast<long long>(value);
        return std::string(name);
    }
    static void fromValue(E& out, const Value& v, const Resolver&) {
        if (v.is_string()) {
            if (auto found = enumFromName<E>(v.get_ref<const std::string&>())) {
                out = *found;
                return;
            }
        } else if (v.is_number_integer()) {
            for (const auto& [e, name] : EnumNames<E>::names) {
                if (v.get<long long>() == static_cast<long long>(e)) {
                    out = e;
                    return;
                }
            }
        }
        throw ValueError(std::string("expected ") + std::string(EnumNames<E>::what) + " (" +
                         enumNameList<E>() + "), got " + toJsonText(v));
    }
};

}  // namespace hr
