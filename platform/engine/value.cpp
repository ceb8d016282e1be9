#include "platform/engine/value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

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
                // A key that is not UTF-8 (a saved key from before keys were checked) prints with
                // replacement characters rather than ending the output.
                out +=
                    Value(it.key()).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                    ":" + toJsonText(it.value());
            }
        }
        out += value.is_array() ? "]" : "}";
        return out;
    }
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool fitsFloat(double number) {
    return std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) return false;
        uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's end are not UTF-8.
        static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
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
