/*
 * Implements the built-in commands that drive, inspect and check the running game. A handler
 * parses its argument text, refuses bad input through the context's fail (status 2), then acts on
 * the engine or prints JSON. Game time advances only when a handler asks the context for frames,
 * as load, frames, wait and until do. A condition that does not hold, in expect or until, throws
 * status 1 instead, which lets the script go on. addBuiltInCommands puts the handlers into the
 * console's table.
 */
#include "platform/engine/console_commands.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/console.h"
#include "platform/engine/engine.h"

namespace hr {

namespace {

// A script's frames and waits are bounded to an hour: a value beyond it is a mistake that would run
// for days, or had wrapped to 0 or 1 frames past int's range.
constexpr double kMostSeconds = 3600.0;
// 216000 frames, an hour at 60 frames a second. This fits an int, so the cast in commandFrames
// loses nothing.
constexpr long long kMostFrames = 60 * 3600;

// The cast to int makes the messages read 3600 rather than 3600.000000.
std::string secondsRange() {
    return "from 0 to " + std::to_string(static_cast<int>(kMostSeconds));
}

void needNoArguments(ConsoleContext& context, std::string_view command, std::string_view arguments) {
    if (!arguments.empty()) context.fail(std::string(command) + " takes no arguments");
}

void commandLoad(ConsoleContext& context, std::string_view arguments) {
    Engine& engine = context.engine();
    std::string name(trimSpaces(arguments));
    if (name.empty()) context.fail("load needs a scene name");
    if (!engine.hasScene(name)) context.fail("scene '" + name + "' is not in the scene table");
    // Success is judged by the switch counter and not by the active scene's name, because loading
    // the scene that is already active would leave the name the same either way.
    uint64_t before = engine.sceneSwitchCount();
    engine.loadScene(name);
    context.runFrames(1);  // the switch happens at the end of this frame
    if (engine.sceneSwitchCount() == before) {
        context.fail("scene '" + name + "' did not load: " + engine.lastSceneError());
    }
    context.runFrames(1);  // the new scene's first frame
}

void commandFrames(ConsoleContext& context, std::string_view arguments) {
    long long n = 0;
    // Parsed into a wide type and range-checked before it is narrowed to int. Zero is accepted and
    // runs no frame.
    if (!parseWholeNumber(arguments, n) || n < 0 || n > kMostFrames)
        context.fail("frames needs a whole number of frames from 0 to " + std::to_string(kMostFrames) +
                     ", got '" + std::string(arguments) + "'");
    context.runFrames(static_cast<int>(n));
}

void commandWait(ConsoleContext& context, std::string_view arguments) {
    Engine& engine = context.engine();
    double seconds = 0;
    if (!parseNumber(arguments, seconds) || seconds < 0 || seconds > kMostSeconds)
        context.fail("wait needs a number of seconds " + secondsRange() + ", got '" + std::string(arguments) +
                     "'");
    // Adding up 1/60 s steps can land a hair below the target. The 1e-9 s margin in the loop keeps
    // that from costing one more frame: headless, a wait of 0.5 takes 30 frames, not 31.
    double end = engine.time().realTime() + seconds;
    // Frames of real time: the same count headless, where a frame is exactly 1/60 s.
    while (engine.time().realTime() + 1e-9 < end && !engine.quitRequested())
        context.runFrames(1);
}

// Polls a member once per frame until the comparison holds or the time runs out. The first read
// comes before any frame, so a condition that already holds returns at once, and a limit of 0
// still tests it once.
void commandUntil(ConsoleContext& context, std::string_view arguments) {
    Engine& engine = context.engine();
    auto [member, rest] = splitWord(arguments);
    auto [op, valueText] = splitWord(rest);
    double within = 60.0;
    // The last " within " is the one that splits, so an earlier one stays part of the value. 8 is
    // the length of the separator with both its spaces: "3 within 5" gives the value 3 and a limit
    // of 5 seconds. Without it the limit stays at 60.
    if (size_t at = valueText.rfind(" within "); at != std::string_view::npos) {
        std::string_view withinText = trimSpaces(valueText.substr(at + 8));
        if (!parseNumber(withinText, within) || within < 0 || within > kMostSeconds) {
            context.fail("within needs a number of seconds " + secondsRange() + ", got '" +
                         std::string(withinText) + "'");
        }
        valueText = trimSpaces(valueText.substr(0, at));
    }
    if (member.empty() || op.empty()) context.fail("until needs MEMBER OP VALUE");
    auto expected = parseConsoleValue(valueText);
    if (!expected) context.fail("bad value '" + std::string(valueText) + "'");
    compareValues(Value(0), op, Value(0));  // rejects an unknown operator before any frame runs
    double end = engine.time().realTime() + within;
    std::string lastProblem;
    Value actual;
    while (true) {
        try {
            actual = context.members().read(member);
            // A read that works wipes out an earlier problem, so the final message shows the last
            // value seen and not an error that has since gone away.
            lastProblem.clear();
            if (compareValues(actual, op, *expected)) return;
        } catch (const BadPathError&) {
            // A bad path is passed on at once instead of being waited out like the errors handled
            // below.
            throw;
        } catch (const ScriptError& e) {
            // The object may not exist yet; keep waiting.
            lastProblem = e.what();
        }
        // The limit is tested after the read, so the state left by the last frame still gets its
        // chance. The margin is the same as in commandWait.
        if (engine.time().realTime() + 1e-9 >= end || engine.quitRequested()) break;
        context.runFrames(1);
    }
    std::string message = "until " + std::string(member) + " " + std::string(op) + " " +
                          toJsonText(*expected) + " did not hold within " + toJsonText(Value(within)) + " s";
    message += lastProblem.empty() ? " (last value " + toJsonText(actual) + ")" : " (" + lastProblem + ")";
    // Thrown directly because fail would give status 2, which ends the script; status 1 marks it
    // as failed and lets the next line run.
    throw ScriptError(1, message);
}

void commandKey(ConsoleContext& context, std::string_view arguments) {
    if (arguments.empty() || arguments.find(' ') != std::string_view::npos)
        context.fail("key needs one key name");
    // The normalized name serves only for this check; the queue is handed the text as typed.
    if (!InputState::isKeyName(InputState::normalizeKeyName(arguments)))
        context.fail("unknown key '" + std::string(arguments) + "'");
    context.engine().input().queueKeyDown(arguments);
}

void commandAxis(ConsoleContext& context, std::string_view arguments) {
    double v = 0;
    if (!parseNumber(arguments, v) || v < -1.0 || v > 1.0) context.fail("axis needs a value from -1 to 1");
    context.engine().input().holdAxis("Horizontal", static_cast<float>(v));
}

void commandCall(ConsoleContext& context, std::string_view arguments) {
    auto [member, argumentText] = splitWord(arguments);
    MemberPlace place = context.members().resolve(member);
    if (!place.operation) context.fail(std::string(member) + " is not an operation");
    // Stays null when the line gives no argument, and is passed to the operation that way.
    Value argument = nullptr;
    if (!argumentText.empty()) {
        auto parsed = parseConsoleValue(argumentText);
        if (!parsed) context.fail("bad argument '" + std::string(argumentText) + "'");
        argument = *parsed;
    }
    // This test and the next make the line give an argument exactly when the operation takes one,
    // so neither a missing nor a surplus argument reaches the call.
    if (place.operation->takesArgument && argumentText.empty()) {
        context.fail(std::string(member) + " needs an argument");
    }
    if (!place.operation->takesArgument && !argumentText.empty()) {
        context.fail(std::string(member) + " takes no argument");
    }
    // A ValueError is put down to the script line and becomes status 2. Another standard exception
    // is only logged, and the command still returns 0. The error thrown by fail inside the first
    // handler is not caught by the second, since handlers of one try block do not cover each
    // other.
    try {
        place.operation->call(*place.component, argument, context.engine().resolver());
    } catch (const ValueError& e) {
        context.fail("bad argument for " + std::string(member) + ": " + e.what());
    } catch (const std::exception& e) {
        // The game goes on, as it would after a button whose action throws.
        context.engine().log().exception(std::string_view(std::string(member) + " threw: " + e.what()));
    }
}

void commandGet(ConsoleContext& context, std::string_view arguments) {
    // Read before any output is built, so a path that fails prints nothing.
    Value value = context.members().read(arguments);
    Value out = Value::object();
    out["get"] = std::string(arguments);
    out["value"] = value;
    context.print(out);
}

void commandSet(ConsoleContext& context, std::string_view arguments) {
    auto [member, valueText] = splitWord(arguments);
    MemberPlace place = context.members().resolve(member);
    // A member that cannot be set has an empty `write`, and calling an empty function would throw,
    // so this must come before the write below.
    if (!place.write) context.fail(std::string(member) + " cannot be set");
    auto value = parseConsoleValue(valueText);
    if (!value) context.fail("bad value '" + std::string(valueText) + "'");
    try {
        place.write(*value);
    } catch (const ValueError& e) {
        context.fail("bad value for " + std::string(member) + ": " + e.what());
    }
}

// Compares one read taken now and runs no frames. An error from the read goes straight to runLine,
// where until would keep trying.
void commandExpect(ConsoleContext& context, std::string_view arguments) {
    auto [member, rest] = splitWord(arguments);
    auto [op, valueText] = splitWord(rest);
    if (member.empty() || op.empty()) context.fail("expect needs MEMBER OP VALUE");
    auto expected = parseConsoleValue(valueText);
    if (!expected) context.fail("bad value '" + std::string(valueText) + "'");
    Value actual = context.members().read(member);
    if (!compareValues(actual, op, *expected)) {
        throw ScriptError(1, "expect " + std::string(member) + " " + std::string(op) + " " +
                                 toJsonText(*expected) + " failed: the value is " + toJsonText(actual));
    }
}

// Unlike a target, a count takes every matching object, active or not, and none is no error.
void commandCount(ConsoleContext& context, std::string_view arguments) {
    Engine& engine = context.engine();
    std::string target(trimSpaces(arguments));
    if (target.empty()) context.fail("count needs a target");
    std::string typeName;
    std::string base = target;
    // Splits a type filter off at the last colon: "@Enemy:Ticker" becomes base "@Enemy" and filter
    // "Ticker". A last colon that directly follows another colon does not split, and nothing after
    // the colon means no filter. Requiring a position above 0 also keeps `base` from being empty,
    // which the front() calls below rely on.
    if (size_t colon = target.rfind(':');
        colon != std::string::npos && colon > 0 && target[colon - 1] != ':') {
        typeName = target.substr(colon + 1);
        base = target.substr(0, colon);
    }
    const TypeInfo* filter = nullptr;
    if (!typeName.empty()) {
        filter = engine.types().find(typeName);
        if (!filter) context.fail("unknown component type " + typeName);
    }
    long long found = 0;
    // The optional filter, shared by the three target forms. Its result is added to `found` as 0
    // or 1.
    auto counts = [&](GameObject& o) { return !filter || o.getComponent(*filter); };
    if (base.front() == '@') {
        std::string tag = base.substr(1);
        engine.forEachObject([&](GameObject& o) { found += o.tag() == tag && counts(o); });
    } else if (base.front() == '*') {
        const TypeInfo* type = engine.types().find(base.substr(1));
        if (!type) context.fail("unknown component type " + base.substr(1));
        // Counts objects and not components: an object carrying two of the type adds one.
        engine.forEachObject([&](GameObject& o) { found += o.getComponent(*type) && counts(o); });
    } else if (base.front() == '/') {
        std::vector<std::string> steps;
        std::string_view rest = std::string_view(base).substr(1);
        // Cuts the path at its slashes: "/A/B" gives the steps A and B. A slash at the end adds no
        // step, so "/A/" means the same as "/A", and "/" alone gives no steps and a count of 0.
        while (!rest.empty()) {
            size_t slash = rest.find('/');
            steps.emplace_back(rest.substr(0, slash));
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        // Every object along every branch whose names match the path.
        std::function<void(GameObject&, size_t)> walk = [&](GameObject& o, size_t depth) {
            if (o.name() != steps[depth]) return;
            // Only an object at the last step counts, and its children are not searched. For
            // "/A/B", two roots named A with two children B each give 4, since same-named siblings
            // are all followed.
            if (depth + 1 == steps.size()) {
                found += counts(o);
                return;
            }
            for (const auto& child : o.children())
                walk(*child, depth + 1);
        };
        // walk reads steps[0] straight away, so it must not run on an empty path. Both the active
        // scene and the kept scene are searched.
        if (!steps.empty()) {
            for (const auto& root : engine.activeScene().roots())
                walk(*root, 0);
            for (const auto& root : engine.keptScene().roots())
                walk(*root, 0);
        }
    } else {
        context.fail("bad target '" + target + "'");
    }
    Value out = Value::object();
    out["count"] = target;
    out["value"] = found;
    context.print(out);
}

// The first word picks the action, and each action checks its own arguments before it touches the
// store.
void commandPrefs(ConsoleContext& context, std::string_view arguments) {
    auto [action, rest] = splitWord(arguments);
    PreferencesStore& store = context.engine().preferences();
    // Keys print as JSON, which carries only UTF-8.
    auto needUtf8 = [&context](std::string_view key) {
        if (!isUtf8(key)) context.fail("prefs: the key is not UTF-8 text");
    };
    if (action == "get") {
        std::string key(rest);
        if (key.empty() || key.find(' ') != std::string::npos) context.fail("prefs get needs one key");
        needUtf8(key);
        Value out = Value::object();
        out["prefs"] = key;
        // A missing key is no error: it prints the type "absent" with a null value, so a script
        // can tell it from a stored 0 or empty string.
        if (auto value = store.get(key)) {
            auto [type, v] = preferenceValue(*value);
            out["type"] = type;
            out["value"] = v;
        } else {
            out["type"] = "absent";
            out["value"] = nullptr;
        }
        context.print(out);
    } else if (action == "set") {
        auto [key, afterKey] = splitWord(rest);
        auto [type, valueText] = splitWord(afterKey);
        if (key.empty() || type.empty()) context.fail("prefs set needs KEY int|float|string VALUE");
        needUtf8(key);
        // An unknown type name leaves this empty. An empty optional equals none of the values
        // compared below, so it falls through to the error in the last branch.
        std::optional<PreferenceType> kind = enumFromName<PreferenceType>(type);
        if (kind == PreferenceType::Int) {
            long long n = 0;
            // Checked in the wide type before narrowing, so 2147483648 is refused instead of being
            // stored as a different number.
            if (!parseWholeNumber(valueText, n) || n < INT32_MIN || n > INT32_MAX) {
                context.fail("prefs set " + std::string(key) +
                             ": not a 32-bit integer: " + std::string(valueText));
            }
            store.set(key, static_cast<int32_t>(n));
        } else if (kind == PreferenceType::Float) {
            double d = 0;
            if (!parseNumber(valueText, d) || !fitsFloat(d)) {
                context.fail("prefs set " + std::string(key) +
                             ": not a 32-bit float: " + std::string(valueText));
            }
            store.set(key, static_cast<float>(d));
        } else if (kind == PreferenceType::String) {
            std::string text(valueText);
            // Text that opens with a quote is read as a JSON string, which allows escapes and the
            // empty string; other text is stored as it stands. The parse runs with exceptions off,
            // so broken JSON comes back as a discarded value and is reported as a bad string.
            if (!text.empty() && text.front() == '"') {
                Value parsed = Value::parse(text, nullptr, false);
                if (parsed.is_discarded() || !parsed.is_string()) context.fail("bad string " + text);
                text = parsed.get<std::string>();
            }
            store.set(key, text);
        } else {
            context.fail("prefs set: the type must be int, float or string");
        }
    } else if (action == "dump") {
        if (!rest.empty()) context.fail("prefs dump takes no arguments");
        Value all = Value::object();
        // Only the value part of each pair is kept, so a dump shows no types; prefs get does.
        for (auto& [key, value] : store.all())
            all[key] = preferenceValue(value).second;
        Value out = Value::object();
        out["prefs"] = all;
        context.print(out);
    } else if (action == "clear") {
        if (!rest.empty()) context.fail("prefs clear takes no arguments");
        store.removeAll();
    } else {
        context.fail("prefs needs get, set, dump or clear");
    }
}

void commandScene(ConsoleContext& context, std::string_view arguments) {
    needNoArguments(context, "scene", arguments);
    Value out = Value::object();
    out["scene"] = context.engine().activeScene().name();
    context.print(out);
}

void commandLog(ConsoleContext& context, std::string_view arguments) {
    needNoArguments(context, "log", arguments);
    // Prints an object for each log line, not one array, which keeps to the console's rule of one
    // JSON object per line.
    for (auto& text : context.engine().log().takeRecentLines()) {
        Value out = Value::object();
        out["log"] = text;
        context.print(out);
    }
}

void commandTimescale(ConsoleContext& context, std::string_view arguments) {
    needNoArguments(context, "timescale", arguments);
    Value out = Value::object();
    out["timescale"] = floatValue(context.engine().time().timeScale());
    context.print(out);
}

void commandSeed(ConsoleContext& context, std::string_view arguments) {
    long long n = 0;
    // Negative numbers are refused before the cast, where -1 would turn into the largest unsigned
    // value.
    if (!parseWholeNumber(arguments, n) || n < 0) context.fail("seed needs a non-negative whole number");
    context.engine().random().reseed(static_cast<uint64_t>(n));
}

void commandQuit(ConsoleContext& context, std::string_view arguments) {
    needNoArguments(context, "quit", arguments);
    // Sets only the console's own flag, which runScript tests before it reads the next line. The
    // engine is not asked to quit.
    context.quit();
}

}  // namespace

// Called from the Console constructor, so these names are in the table before a platform module
// can add its own. A later addCommand with one of these names replaces the built-in.
void addBuiltInCommands(Console& console) {
    console.addCommand("load", commandLoad);
    console.addCommand("frames", commandFrames);
    console.addCommand("wait", commandWait);
    console.addCommand("until", commandUntil);
    console.addCommand("key", commandKey);
    console.addCommand("axis", commandAxis);
    console.addCommand("call", commandCall);
    console.addCommand("get", commandGet);
    console.addCommand("set", commandSet);
    console.addCommand("expect", commandExpect);
    console.addCommand("count", commandCount);
    console.addCommand("prefs", commandPrefs);
    console.addCommand("scene", commandScene);
    console.addCommand("log", commandLog);
    console.addCommand("timescale", commandTimescale);
    console.addCommand("seed", commandSeed);
    console.addCommand("quit", commandQuit);
}

}  // namespace hr
