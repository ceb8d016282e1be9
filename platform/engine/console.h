#pragma once
// The console: a line-based command language that scripts, tests and the in-game developer console
// use to drive the running game. Every command prints one JSON object per line (or nothing); a failed
// `expect` makes the script end with status 1, a bad script line with status 2.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/reflection.h"
#include "platform/engine/value.h"

namespace hr {

class Engine;

// Thrown by commands: status 2 for a bad line (unknown command, target or value), 1 for a failed check.
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

  private:
    int status_;
};

class Console;

// What a command added by another module can use.
class ConsoleContext {
  public:
    ConsoleContext(Console& console, int line) : console_(console), line_(line) {}
    Engine& engine() const;
    int line() const { return line_; }
    // The object a target names ("/A/B", "@Tag", "*Type", each optionally ":Type"); throws status 2.
    GameObject& resolveObject(std::string_view target) const;
    // The component a target names; `type` picks one when the target does not say ":Type".
    Component& resolveComponent(std::string_view target, const TypeInfo* type = nullptr) const;
    void runFrames(int count) const;
    void print(const Value& line) const;
    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(2, message); }

  private:
    Console& console_;
    int line_;
};

class Console {
  public:
    // `runFrame` advances the game by one frame (fixed 1/60 s headless; a presented frame in a window).
    Console(Engine& engine, std::function<void()> runFrame, std::ostream& out, std::ostream& errors);

    using Command = std::function<void(ConsoleContext&, std::string_view arguments)>;
    // Adds a command (the user-interface and render modules add press, down, up and screenshot).
    void addCommand(std::string name, Command command);

    // Runs a whole script; returns the exit status (0, 1 or 2).
    int runScript(std::istream& script);
    // Runs one line (the developer console). Output goes to the output stream; returns 0, 1 or 2 and
    // writes the message of a failure to the error stream.
    int runLine(std::string_view line, int lineNumber = 1);
    bool quitRequested() const { return quit_; }

    Engine& engine() const { return engine_; }
    void runFrames(int count);
    void print(const Value& line);

    // Member paths ("TARGET.member.member", "Type::member"), shared with the commands above.
    struct Place;
    Place resolvePlace(std::string_view member) const;
    Value readMember(std::string_view member) const;
    GameObject* findObject(std::string_view target) const;
    Target resolveTarget(std::string_view target) const;

  private:
    void execute(std::string_view command, std::string_view arguments, int line);
    void commandLoad(std::string_view arguments);
    void commandWait(std::string_view arguments);
    void commandUntil(std::string_view arguments);
    void commandExpect(std::string_view arguments);
    void commandCall(std::string_view arguments);
    void commandSet(std::string_view arguments);
    void commandCount(std::string_view arguments);
    void commandPrefs(std::string_view arguments);

    Engine& engine_;
    std::function<void()> runFrame_;
    std::ostream& out_;
    std::ostream& errors_;
    std::map<std::string, Command, std::less<>> extensions_;
    bool quit_ = false;
};

// Where a member path ends: something that can be read, maybe written, or called.
struct Console::Place {
    std::function<Value()> read;
    std::function<void(const Value&)> write;  // empty when read-only
    const OperationInfo* operation = nullptr;
    Component* component = nullptr;  // the owner of `operation`
    std::string description;
};

// Parses a console value: JSON, or a bare target ("/A/B", "@Tag", "*Type") taken as a string.
std::optional<Value> parseConsoleValue(std::string_view text);
// Compares as the console does: numbers as numbers. Throws ScriptError(2) for an unknown operator.
bool compareValues(const Value& actual, std::string_view op, const Value& expected);

}  // namespace hr
