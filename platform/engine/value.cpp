#include "platform/engine/value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace hr {

std::string toJsonText(const Value& value) {
    // Whole floats print without a fraction (250 rather than 250.0) so numbers read the same whatever
    // their C++ type.
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isfinite(d) && d == static_cast<double>(static_cast<long long>(d)) && std::fabs(d) < 1e15) {
            return std::to_string(static_cast<long long>(d));
        }
    }
    if (value.is_array() || value.is_object()) {
        std::string out = value.is_array() ? "[" : "{";
        bool first = true;
        if (value.is_array()) {
            for (const auto& element : value) {
                if (!first) out += ",";
                first = false;
                out += toJsonText(element);
            }
        } else {
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ",";
                first = false;
                out += Value(it.key()).dump() + ":" + toJsonText(it.value());
            }
        }
        out += value.is_array() ? "]" : "}";
        return out;
    }
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

const char* valueKindName(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::boolean:
            return "boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
            return "integer";
        case Value::value_t::number_float:
            return "number";
        case Value::value_t::string:
            return "string";
        case Value::value_t::array:
            return "list";
        case Value::value_t::object:
            return "object";
        default:
            return "value";
    }
}

}  // namespace hr

namespace hr {

Value floatValue(float f) {
    if (!std::isfinite(f)) return Value(nullptr);
    // Shortest text that reads back as the same float, so 0.74f prints as 0.74, not 0.7400000095.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    *result.ptr = '\0';
    return Value(std::strtod(buffer, nullptr));
}

}  // namespace hr
