#pragma once
// The console: a line-based command language that scripts, tests and the in-game developer console
// use to drive the running game. Every command prints one JSON object per line (or nothing); a failed
// `expect` makes the script end with status 1, a bad script line with status 2.
//
// The runner keeps one table of commands. The built-in ones (console_commands.h) are added to it
// exactly as the platform modules add theirs; member paths live in member_paths.h and the console's
// values in console_values.h.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/console_values.h"
#include "platform/engine/member_paths.h"
#include "platform/engine/reflection.h"
#include "platform/engine/value.h"

namespace hr {

class Engine;
class Console;

// What a command can use while it runs one line.
class ConsoleContext {
  public:
    ConsoleContext(Console& console, int line) : console_(console), line_(line) {}
    Engine& engine() const;
    int line() const { return line_; }
    const MemberPaths& members() const;
    // The object a target names ("/A/B", "@Tag", "*Type", each optionally ":Type"); throws status 2.
    GameObject& resolveObject(std::string_view target) const;
    // The component a target names; `type` picks one when the target does not say ":Type".
    Component& resolveComponent(std::string_view target, const TypeInfo* type = nullptr) const;
    void runFrames(int count) const;
    void print(const Value& line) const;
    // Ends the script after this line.
    void quit() const;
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
    // Adds a command to the table (the user-interface and render modules add press, down, up and
    // screenshot); a command of the same name is replaced.
    void addCommand(std::string name, Command command);

    // Runs a whole script; returns the exit status (0, 1 or 2).
    int runScript(std::istream& script);
    // Runs one line (the developer console). Output goes to the output stream; returns 0, 1 or 2 and
    // writes the message of a failure to the error stream.
    int runLine(std::string_view line, int lineNumber = 1);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    Engine& engine() const { return engine_; }
    const MemberPaths& members() const { return members_; }
    Value readMember(std::string_view member) const { return members_.read(member); }
    void runFrames(int count);
    void print(const Value& line);

  private:
    Engine& engine_;
    std::function<void()> runFrame_;
    std::ostream& out_;
    std::ostream& errors_;
    MemberPaths members_;
    std::map<std::string, Command, std::less<>> commands_;
    bool quit_ = false;
};

}  // namespace hr
