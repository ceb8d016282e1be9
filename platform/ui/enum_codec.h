/*
 * Converts enumeration values through a name table the caller supplies, searched in order in both
 * directions.
 */
#pragma once
// Enumerations in data by name ("MiddleCenter", "Filled"); their index is accepted as well.

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/engine/reflection.h"

namespace hr {

template <class E>
using EnumNames = std::initializer_list<std::pair<E, const char*>>;

template <class E>
Value enumToValue(E value, EnumNames<E> names) {
    for (const auto& [e, name] : names) {
        if (e == value) return name;
    }
    // A value missing from the table is written as its number, which enumFromValue refuses unless
    // its own table lists that value.
    return static_cast<long long>(value);
}

template <class E>
E enumFromValue(const Value& v, EnumNames<E> names, const char* what) {
    std::string known;
    for (const auto& [e, name] : names) {
        if (v.is_string() && v.get<std::string>() == name) return e;
        if (v.is_number_integer() && v.get<long long>() == static_cast<long long>(e)) return e;
        // Gathered for the error below, which is reached when no entry matched and so lists all
        // the names.
        known += known.empty() ? name : std::string(", ") + name;
    }
    throw ValueError(std::string("expected ") + what + " (" + known + "), got " +
                     (v.is_string() ? "\"" + v.get<std::string>() + "\"" : std::string(valueKindName(v))));
}

}  // namespace hr
