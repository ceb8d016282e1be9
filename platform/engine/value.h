#pragma once
// The one value type that crosses the data boundary: scene files, the console and delayed calls all
// speak JSON. Insertion order is kept so structs print their fields in declaration order.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hr {

using Value = nlohmann::ordered_json;

// A value as the console prints it: compact JSON.
std::string toJsonText(const Value& value);

// A 32-bit float as the JSON number that prints as its shortest exact text.
Value floatValue(float f);

// Whether a number fits a 32-bit float; one beyond its range would turn into infinity.
bool fitsFloat(double number);

// "integer", "number", "string", ... for error messages.
const char* valueKindName(const Value& value);

// Whether the bytes are well-formed UTF-8 (what JSON output can carry).
bool isUtf8(std::string_view text);

}  // namespace hr
