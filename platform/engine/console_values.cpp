/*
 * Turns console text into values and values back into something printable, on top of nlohmann's
 * JSON type. A raw line can be cut at its comment, split word by word, and the remaining text read
 * as a number or a value. The parsing helpers report bad input through their return value, while
 * comparison throws for an unknown operator. The functions share no state and can be called in any
 * order, but the text helpers return views into the caller's buffer, which must outlive them.
 */
#include "platform/engine/console_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hr {

std::string_view trimSpaces(std::string_view text) {
    // The cast matters because isspace is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Trims first, so for "  set  /A  b " the pair is "set" and "/A  b". Empty or blank text gives two
// empty views.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
    text = trimSpaces(text);
    size_t end = 0;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    return {text.substr(0, end), trimSpaces(text.substr(end))};
}

std::string_view stripComment(std::string_view line) {
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and a later '#' inside it is kept.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            return line.substr(0, i);
        }
    }
    return line;
}

bool parseNumber(std::string_view text, double& out) {
    std::string s(text);
    char* end = nullptr;
    // strtod needs a terminated string, hence the copy. It also writes out when the parse fails,
    // so callers must look at the result before using the number. A magnitude too large, such as
    // 1e999, comes back infinite and is refused by the isfinite test.
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseWholeNumber(std::string_view text, long long& out) {
    // from_chars takes neither leading spaces nor a plus sign, and reports a number beyond long
    // long as an error. Requiring ptr to reach the end refuses "12x", where parsing stops after
    // 12.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::optional<Value> parseConsoleValue(std::string_view text) {
    text = trimSpaces(text);
    if (text.empty()) return std::nullopt;
    // Bare targets are not valid JSON, so they must be picked out before the parser sees them.
    if (text.front() == '/' || text.front() == '@' || text.front() == '*') return Value(std::string(text));
    // With exceptions turned off, a syntax error yields a discarded value, which becomes nullopt
    // below.
    Value parsed = Value::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// Reduces both sides to an order of -1, 0 or 1 and then reads the operator against it. Lists and
// structs call back in here for each element with "==", so [1, 2] equals [1.0, 2.0] although the
// stored number types differ.
bool compareValues(const Value& actual, std::string_view op, const Value& expected) {
    int order = 0;
    bool comparable = true;
    if (actual.is_number() && expected.is_number()) {
        double a = actual.get<double>(), b = expected.get<double>();
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else if (actual.is_string() && expected.is_string()) {
        order = actual.get<std::string>().compare(expected.get<std::string>());
        order = order < 0 ? -1 : (order > 0 ? 1 : 0);
    } else {
        comparable = false;
        // Lists and structs compare field by field with numbers as numbers.
        bool equal = actual.type() == expected.type() || (actual.is_number() && expected.is_number());
        if (equal && (actual.is_array() || actual.is_object())) {
            // Equal sizes are needed first: they keep expected[i] in range, and for structs they
            // mean that finding each of actual's keys in expected leaves no extra key there.
            equal = actual.size() == expected.size();
            if (equal && actual.is_array()) {
                for (size_t i = 0; equal && i < actual.size(); ++i)
                    equal = compareValues(actual[i], "==", expected[i]);
            } else if (equal) {
                for (auto it = actual.begin(); equal && it != actual.end(); ++it) {
                    equal =
                        expected.contains(it.key()) && compareValues(it.value(), "==", expected[it.key()]);
                }
            }
        } else if (equal) {
            equal = actual == expected;
        }
        // The 1 means just "different" here, not "greater"; the comparable flag keeps it from
        // being read as an order.
        order = equal ? 0 : 1;
    }
    if (op == "==") return order == 0;
    if (op == "!=") return order != 0;
    if (op != "<" && op != "<=" && op != ">" && op != ">=")
        throw ScriptError(2, "unknown comparison '" + std::string(op) + "'");
    // Values without an order fail all four ordering operators, even <= and >= on two equal lists.
    // The operator is checked before this, so a misspelt one throws whatever the operands are.
    if (!comparable) return false;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    return order >= 0;
}

Value targetValue(const Target& target) {
    // The component is tried first; a target with neither part prints as null.
    if (target.component) return Value(target.component->gameObject().path());
    if (target.object) return Value(target.object->path());
    return Value(nullptr);
}

std::pair<std::string, Value> preferenceValue(const PreferenceValue& value) {
    PreferenceType type = preferenceType(value);
    std::string name(enumName(type));
    switch (type) {
        case PreferenceType::Int:
            return {name, Value(std::get<int32_t>(value))};
        case PreferenceType::Float:
            return {name, floatValue(std::get<float>(value))};
        case PreferenceType::String:
            return {name, Value(std::get<std::string>(value))};
    }
    // Reached when the type matches none of the cases above.
    return {"absent", Value(nullptr)};
}

}  // namespace hr
