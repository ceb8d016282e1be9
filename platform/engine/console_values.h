#pragma once
// Values as the console reads and prints them: its words and numbers, JSON values typed on a line,
// comparisons with numbers as numbers, and what an object reference or a saved value prints as.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/preferences_store.h"
#include "platform/engine/reflection.h"
#include "platform/engine/value.h"

namespace hr {

// Thrown by every part of the console: status 2 for a bad line (unknown command, target or value),
// 1 for a failed check.
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

  private:
    int status_;
};

// A mistake in a member path that no later frame can mend (a target of no known form, a type, member or
// class-wide field that does not exist), unlike an object that is not there yet: `until` fails at once.
class BadPathError : public ScriptError {
  public:
    explicit BadPathError(const std::string& message) : ScriptError(2, message) {}
};

std::string_view trimSpaces(std::string_view text);
// Splits off the first word; the rest keeps its inner spacing (values may hold spaces).
std::pair<std::string_view, std::string_view> splitWord(std::string_view text);
// A '#' outside a string, at the start of the line or after a space, begins a comment.
std::string_view stripComment(std::string_view line);
// The whole text as a finite number or a whole number; false when anything else is in it.
bool parseNumber(std::string_view text, double& out);
bool parseWholeNumber(std::string_view text, long long& out);

// Parses a console value: JSON, or a bare target ("/A/B", "@Tag", "*Type") taken as a string.
std::optional<Value> parseConsoleValue(std::string_view text);
// Compares as the console does: numbers as numbers. Throws ScriptError(2) for an unknown operator.
bool compareValues(const Value& actual, std::string_view op, const Value& expected);

// An object or component reference prints as the path of its object, nothing as null.
Value targetValue(const Target& target);
// A saved value with its type name ("int", "float", "string").
std::pair<std::string, Value> preferenceValue(const PreferenceValue& value);

}  // namespace hr
