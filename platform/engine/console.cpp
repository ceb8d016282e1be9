/*
 * Reads script lines, looks up the command by its first word and runs it with the rest of the line
 * as argument text. A command reports failure by throwing ScriptError; runLine turns that into a
 * message and a status, and runScript folds the statuses into one. Each line gets its own
 * ConsoleContext, through which commands reach the engine, the member paths and the frame loop.
 */
#include "platform/engine/console.h"

#include <istream>
#include <ostream>

#include "platform/engine/console_commands.h"
#include "platform/engine/engine.h"

namespace hr {

// ---- ConsoleContext ----

Engine& ConsoleContext::engine() const {
    return console_.engine();
}

const MemberPaths& ConsoleContext::members() const {
    return console_.members();
}

GameObject& ConsoleContext::resolveObject(std::string_view target) const {
    Target t = members().resolveTarget(target);
    if (!t.object) fail("unknown target " + std::string(target));
    return *t.object;
}

// A component the target itself names is taken if it fits the wanted type or no type was asked
// for. Otherwise the named object is searched for that type.
Component& ConsoleContext::resolveComponent(std::string_view target, const TypeInfo* type) const {
    Target t = members().resolveTarget(target);
    if (t.component && (!type || t.component->typeInfo().isA(*type))) return *t.component;
    if (t.object && type) {
        if (Component* c = t.object->getComponent(*type)) return *c;
    }
    fail("unknown target " + std::string(target) + (type ? " (needs a " + type->name + ")" : ""));
}

void ConsoleContext::runFrames(int count) const {
    console_.runFrames(count);
}

void ConsoleContext::print(const Value& line) const {
    console_.print(line);
}

void ConsoleContext::quit() const {
    console_.requestQuit();
}

// ---- Console ----

Console::Console(Engine& engine, std::function<void()> runFrame, std::ostream& out, std::ostream& errors)
    : engine_(engine), runFrame_(std::move(runFrame)), out_(out), errors_(errors), members_(engine) {
    addBuiltInCommands(*this);
}

void Console::addCommand(std::string name, Command command) {
    commands_[std::move(name)] = std::move(command);
}

void Console::runFrames(int count) {
    // Quitting is tested before each frame, so fewer than `count` frames may run.
    for (int i = 0; i < count && !engine_.quitRequested(); ++i)
        runFrame_();
}

void Console::print(const Value& line) {
    out_ << toJsonText(line) << '\n';
    out_.flush();
}

int Console::runScript(std::istream& script) {
    int status = 0;
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(script, line)) {
        ++number;
        int result = runLine(line, number);
        // Status 2 ends the script at once. Status 1 is remembered while later lines still run, so
        // lines giving 0, 1, 0 end with 1.
        if (result == 2) return 2;
        if (result == 1) status = 1;
        if (engine_.quitRequested()) break;
    }
    return status;
}

int Console::runLine(std::string_view rawLine, int lineNumber) {
    std::string_view line = trimSpaces(stripComment(rawLine));
    if (line.empty()) return 0;
    auto [command, arguments] = splitWord(line);
    try {
        auto it = commands_.find(command);
        if (it == commands_.end()) throw ScriptError(2, "unknown command '" + std::string(command) + "'");
        ConsoleContext context(*this, lineNumber);
        it->second(context, arguments);
        return 0;
    } catch (const ScriptError& e) {
        errors_ << "script line " << lineNumber << ": " << e.what() << '\n';
        errors_.flush();
        return e.status();
    }
}

}  // namespace hr
