#include "platform/engine/console.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "platform/engine/engine.h"

namespace hr {

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Splits off the first word; the rest keeps its inner spacing (values may hold spaces).
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
    text = trim(text);
    size_t end = 0;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    return {text.substr(0, end), trim(text.substr(end))};
}

// A '#' outside a string, at the start of the line or after a space, begins a comment.
std::string_view stripComment(std::string_view line) {
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inString) {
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

bool parseDouble(std::string_view text, double& out) {
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseLong(std::string_view text, long long& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

const char* const kObjectMembers[] = {
    "active", "activeInHierarchy", "name",   "tag",    "layer",     "x", "y", "z", "localX",
    "localY", "rotation",          "scaleX", "scaleY", "childCount"};

bool isIndex(std::string_view step) {
    return !step.empty() &&
           std::all_of(step.begin(), step.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isObjectMember(std::string_view name) {
    for (const char* m : kObjectMembers) {
        if (name == m) return true;
    }
    return false;
}

float numberOf(const Value& v, std::string_view member) {
    if (!v.is_number())
        throw ScriptError(2, std::string(member) + " takes a number, got " + valueKindName(v));
    return v.get<float>();
}

std::vector<std::string> splitSteps(std::string_view chain) {
    std::vector<std::string> steps;
    size_t start = 0;
    while (start <= chain.size()) {
        size_t dot = chain.find('.', start);
        if (dot == std::string_view::npos) dot = chain.size();
        steps.emplace_back(chain.substr(start, dot - start));
        start = dot + 1;
    }
    return steps;
}

}  // namespace

std::optional<Value> parseConsoleValue(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '/' || text.front() == '@' || text.front() == '*') return Value(std::string(text));
    Value parsed = Value::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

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
        order = equal ? 0 : 1;
    }
    if (op == "==") return order == 0;
    if (op == "!=") return order != 0;
    if (op != "<" && op != "<=" && op != ">" && op != ">=")
        throw ScriptError(2, "unknown comparison '" + std::string(op) + "'");
    if (!comparable) return false;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    return order >= 0;
}

// ---- ConsoleContext ----

Engine& ConsoleContext::engine() const {
    return console_.engine();
}

GameObject& ConsoleContext::resolveObject(std::string_view target) const {
    Target t = console_.resolveTarget(target);
    if (!t.object) fail("unknown target " + std::string(target));
    return *t.object;
}

Component& ConsoleContext::resolveComponent(std::string_view target, const TypeInfo* type) const {
    Target t = console_.resolveTarget(target);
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

// ---- Console ----

Console::Console(Engine& engine, std::function<void()> runFrame, std::ostream& out, std::ostream& errors)
    : engine_(engine), runFrame_(std::move(runFrame)), out_(out), errors_(errors) {}

void Console::addCommand(std::string name, Command command) {
    extensions_[std::move(name)] = std::move(command);
}

void Console::runFrames(int count) {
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
        if (result == 2) return 2;
        if (result == 1) status = 1;
        if (engine_.quitRequested()) break;
    }
    return status;
}

int Console::runLine(std::string_view rawLine, int lineNumber) {
    std::string_view line = trim(stripComment(rawLine));
    if (line.empty()) return 0;
    auto [command, arguments] = splitWord(line);
    try {
        execute(command, arguments, lineNumber);
        return 0;
    } catch (const ScriptError& e) {
        errors_ << "script line " << lineNumber << ": " << e.what() << '\n';
        errors_.flush();
        return e.status();
    }
}

void Console::execute(std::string_view command, std::string_view arguments, int line) {
    auto needNoArguments = [&] {
        if (!arguments.empty()) throw ScriptError(2, std::string(command) + " takes no arguments");
    };
    if (command == "load") {
        commandLoad(arguments);
    } else if (command == "frames") {
        long long n = 0;
        if (!parseLong(arguments, n) || n < 0) throw ScriptError(2, "frames needs a whole number of frames");
        runFrames(static_cast<int>(n));
    } else if (command == "wait") {
        commandWait(arguments);
    } else if (command == "until") {
        commandUntil(arguments);
    } else if (command == "key") {
        if (arguments.empty() || arguments.find(' ') != std::string_view::npos)
            throw ScriptError(2, "key needs one key name");
        engine_.input().queueKeyDown(arguments);
    } else if (command == "axis") {
        double v = 0;
        if (!parseDouble(arguments, v) || v < -1.0 || v > 1.0)
            throw ScriptError(2, "axis needs a value from -1 to 1");
        engine_.input().holdAxis("Horizontal", static_cast<float>(v));
    } else if (command == "call") {
        commandCall(arguments);
    } else if (command == "get") {
        Value value = readMember(arguments);
        Value out = Value::object();
        out["get"] = std::string(arguments);
        out["value"] = value;
        print(out);
    } else if (command == "set") {
        commandSet(arguments);
    } else if (command == "expect") {
        commandExpect(arguments);
    } else if (command == "count") {
        commandCount(arguments);
    } else if (command == "prefs") {
        commandPrefs(arguments);
    } else if (command == "scene") {
        needNoArguments();
        Value out = Value::object();
        out["scene"] = engine_.activeScene().name();
        print(out);
    } else if (command == "log") {
        needNoArguments();
        for (auto& text : engine_.log().takeRecentLines()) {
            Value out = Value::object();
            out["log"] = text;
            print(out);
        }
    } else if (command == "timescale") {
        needNoArguments();
        Value out = Value::object();
        out["timescale"] = floatValue(engine_.time().timeScale());
        print(out);
    } else if (command == "seed") {
        long long n = 0;
        if (!parseLong(arguments, n) || n < 0) throw ScriptError(2, "seed needs a non-negative whole number");
        engine_.random().reseed(static_cast<uint64_t>(n));
    } else if (command == "quit") {
        needNoArguments();
        quit_ = true;
    } else if (auto it = extensions_.find(command); it != extensions_.end()) {
        ConsoleContext context(*this, line);
        it->second(context, arguments);
    } else {
        throw ScriptError(2, "unknown command '" + std::string(command) + "'");
    }
}

void Console::commandLoad(std::string_view arguments) {
    std::string name(trim(arguments));
    if (name.empty()) throw ScriptError(2, "load needs a scene name");
    if (!engine_.hasScene(name)) throw ScriptError(2, "scene '" + name + "' is not in the scene table");
    uint64_t before = engine_.sceneSwitchCount();
    engine_.loadScene(name);
    runFrames(1);  // the switch happens at the end of this frame
    if (engine_.sceneSwitchCount() == before) {
        throw ScriptError(2, "scene '" + name + "' did not load: " + engine_.lastSceneError());
    }
    runFrames(1);  // the new scene's first frame
}

void Console::commandWait(std::string_view arguments) {
    double seconds = 0;
    if (!parseDouble(arguments, seconds) || seconds < 0)
        throw ScriptError(2, "wait needs a number of seconds");
    double end = engine_.time().realTime() + seconds;
    // Frames of real time: the same count headless, where a frame is exactly 1/60 s.
    while (engine_.time().realTime() + 1e-9 < end && !engine_.quitRequested())
        runFrame_();
}

void Console::commandUntil(std::string_view arguments) {
    auto [member, rest] = splitWord(arguments);
    auto [op, valueText] = splitWord(rest);
    double within = 60.0;
    if (size_t at = valueText.rfind(" within "); at != std::string_view::npos) {
        if (!parseDouble(trim(valueText.substr(at + 8)), within) || within < 0) {
            throw ScriptError(2, "within needs a number of seconds");
        }
        valueText = trim(valueText.substr(0, at));
    }
    if (member.empty() || op.empty()) throw ScriptError(2, "until needs MEMBER OP VALUE");
    auto expected = parseConsoleValue(valueText);
    if (!expected) throw ScriptError(2, "bad value '" + std::string(valueText) + "'");
    compareValues(Value(0), op, Value(0));  // rejects an unknown operator before any frame runs
    double end = engine_.time().realTime() + within;
    std::string lastProblem;
    Value actual;
    while (true) {
        try {
            actual = readMember(member);
            lastProblem.clear();
            if (compareValues(actual, op, *expected)) return;
        } catch (const ScriptError& e) {
            // The object may not exist yet; keep waiting.
            lastProblem = e.what();
        }
        if (engine_.time().realTime() + 1e-9 >= end || engine_.quitRequested()) break;
        runFrame_();
    }
    std::string message = "until " + std::string(member) + " " + std::string(op) + " " +
                          toJsonText(*expected) + " did not hold within " + std::to_string(within) + " s";
    message += lastProblem.empty() ? " (last value " + toJsonText(actual) + ")" : " (" + lastProblem + ")";
    throw ScriptError(1, message);
}

void Console::commandExpect(std::string_view arguments) {
    auto [member, rest] = splitWord(arguments);
    auto [op, valueText] = splitWord(rest);
    if (member.empty() || op.empty()) throw ScriptError(2, "expect needs MEMBER OP VALUE");
    auto expected = parseConsoleValue(valueText);
    if (!expected) throw ScriptError(2, "bad value '" + std::string(valueText) + "'");
    Value actual = readMember(member);
    if (!compareValues(actual, op, *expected)) {
        throw ScriptError(1, "expect " + std::string(member) + " " + std::string(op) + " " +
                                 toJsonText(*expected) + " failed: the value is " + toJsonText(actual));
    }
}

void Console::commandCall(std::string_view arguments) {
    auto [member, argumentText] = splitWord(arguments);
    Place place = resolvePlace(member);
    if (!place.operation) throw ScriptError(2, std::string(member) + " is not an operation");
    Value argument = nullptr;
    if (!argumentText.empty()) {
        auto parsed = parseConsoleValue(argumentText);
        if (!parsed) throw ScriptError(2, "bad argument '" + std::string(argumentText) + "'");
        argument = *parsed;
    }
    if (place.operation->takesArgument && argumentText.empty()) {
        throw ScriptError(2, std::string(member) + " needs an argument");
    }
    if (!place.operation->takesArgument && !argumentText.empty()) {
        throw ScriptError(2, std::string(member) + " takes no argument");
    }
    try {
        place.operation->call(*place.component, argument, engine_.resolver());
    } catch (const ValueError& e) {
        throw ScriptError(2, "bad argument for " + std::string(member) + ": " + e.what());
    } catch (const std::exception& e) {
        // The game goes on, as it would after a button whose action throws.
        engine_.log().exception(std::string_view(std::string(member) + " threw: " + e.what()));
    }
}

void Console::commandSet(std::string_view arguments) {
    auto [member, valueText] = splitWord(arguments);
    Place place = resolvePlace(member);
    if (!place.write) throw ScriptError(2, std::string(member) + " cannot be set");
    auto value = parseConsoleValue(valueText);
    if (!value) throw ScriptError(2, "bad value '" + std::string(valueText) + "'");
    try {
        place.write(*value);
    } catch (const ValueError& e) {
        throw ScriptError(2, "bad value for " + std::string(member) + ": " + e.what());
    }
}

void Console::commandCount(std::string_view arguments) {
    std::string target(trim(arguments));
    if (target.empty()) throw ScriptError(2, "count needs a target");
    std::string typeName;
    std::string base = target;
    if (size_t colon = target.rfind(':');
        colon != std::string::npos && colon > 0 && target[colon - 1] != ':') {
        typeName = target.substr(colon + 1);
        base = target.substr(0, colon);
    }
    const TypeInfo* filter = nullptr;
    if (!typeName.empty()) {
        filter = engine_.types().find(typeName);
        if (!filter) throw ScriptError(2, "unknown component type " + typeName);
    }
    long long count = 0;
    auto counts = [&](GameObject& o) { return !filter || o.getComponent(*filter); };
    if (base.front() == '@') {
        std::string tag = base.substr(1);
        engine_.forEachObject([&](GameObject& o) { count += o.tag() == tag && counts(o); });
    } else if (base.front() == '*') {
        const TypeInfo* type = engine_.types().find(base.substr(1));
        if (!type) throw ScriptError(2, "unknown component type " + base.substr(1));
        engine_.forEachObject([&](GameObject& o) { count += o.getComponent(*type) && counts(o); });
    } else if (base.front() == '/') {
        std::vector<std::string> steps;
        std::string_view rest = std::string_view(base).substr(1);
        while (!rest.empty()) {
            size_t slash = rest.find('/');
            steps.emplace_back(rest.substr(0, slash));
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        // Every object along every branch whose names match the path.
        std::function<void(GameObject&, size_t)> walk = [&](GameObject& o, size_t depth) {
            if (o.name() != steps[depth]) return;
            if (depth + 1 == steps.size()) {
                count += counts(o);
                return;
            }
            for (const auto& child : o.children())
                walk(*child, depth + 1);
        };
        if (!steps.empty()) {
            for (const auto& root : engine_.activeScene().roots())
                walk(*root, 0);
            for (const auto& root : engine_.keptScene().roots())
                walk(*root, 0);
        }
    } else {
        throw ScriptError(2, "bad target '" + target + "'");
    }
    Value out = Value::object();
    out["count"] = target;
    out["value"] = count;
    print(out);
}

void Console::commandPrefs(std::string_view arguments) {
    auto [action, rest] = splitWord(arguments);
    PreferencesStore& store = engine_.preferences();
    auto printable = [](const PreferenceValue& v) -> std::pair<const char*, Value> {
        switch (preferenceType(v)) {
            case PreferenceType::Int:
                return {"int", Value(std::get<int32_t>(v))};
            case PreferenceType::Float:
                return {"float", floatValue(std::get<float>(v))};
            case PreferenceType::String:
                return {"string", Value(std::get<std::string>(v))};
        }
        return {"absent", Value(nullptr)};
    };
    if (action == "get") {
        std::string key(rest);
        if (key.empty() || key.find(' ') != std::string::npos)
            throw ScriptError(2, "prefs get needs one key");
        Value out = Value::object();
        out["prefs"] = key;
        if (auto value = store.get(key)) {
            auto [type, v] = printable(*value);
            out["type"] = type;
            out["value"] = v;
        } else {
            out["type"] = "absent";
            out["value"] = nullptr;
        }
        print(out);
    } else if (action == "set") {
        auto [key, afterKey] = splitWord(rest);
        auto [type, valueText] = splitWord(afterKey);
        if (key.empty() || type.empty()) throw ScriptError(2, "prefs set needs KEY int|float|string VALUE");
        if (type == "int") {
            long long n = 0;
            if (!parseLong(valueText, n) || n < INT32_MIN || n > INT32_MAX) {
                throw ScriptError(
                    2, "prefs set " + std::string(key) + ": not a 32-bit integer: " + std::string(valueText));
            }
            store.set(key, static_cast<int32_t>(n));
        } else if (type == "float") {
            double d = 0;
            if (!parseDouble(valueText, d)) {
                throw ScriptError(
                    2, "prefs set " + std::string(key) + ": not a number: " + std::string(valueText));
            }
            store.set(key, static_cast<float>(d));
        } else if (type == "string") {
            std::string text(valueText);
            if (!text.empty() && text.front() == '"') {
                Value parsed = Value::parse(text, nullptr, false);
                if (parsed.is_discarded() || !parsed.is_string()) throw ScriptError(2, "bad string " + text);
                text = parsed.get<std::string>();
            }
            store.set(key, text);
        } else {
            throw ScriptError(2, "prefs set: the type must be int, float or string");
        }
    } else if (action == "dump") {
        if (!rest.empty()) throw ScriptError(2, "prefs dump takes no arguments");
        Value all = Value::object();
        for (auto& [key, value] : store.all())
            all[key] = printable(value).second;
        Value out = Value::object();
        out["prefs"] = all;
        print(out);
    } else if (action == "clear") {
        if (!rest.empty()) throw ScriptError(2, "prefs clear takes no arguments");
        store.removeAll();
    } else {
        throw ScriptError(2, "prefs needs get, set, dump or clear");
    }
}

// ---- member paths ----

GameObject* Console::findObject(std::string_view target) const {
    return engine_.resolver().findObject(target);
}

Target Console::resolveTarget(std::string_view target) const {
    std::string text(target);
    std::string typeName;
    if (size_t colon = text.rfind(':'); colon != std::string::npos && colon > 0 && text[colon - 1] != ':') {
        typeName = text.substr(colon + 1);
        text.erase(colon);
    }
    if (text.empty() || (text.front() != '/' && text.front() != '@' && text.front() != '*')) {
        throw ScriptError(2, "bad target '" + std::string(target) + "'");
    }
    GameObject* object = findObject(text);
    if (!object) throw ScriptError(2, "unknown target " + text);
    if (typeName.empty()) {
        // "*Type" alone stands for that component.
        if (text.front() == '*') {
            const TypeInfo* type = engine_.types().find(text.substr(1));
            return {object, object->getComponent(*type)};
        }
        return {object, nullptr};
    }
    const TypeInfo* type = engine_.types().find(typeName);
    if (!type) throw ScriptError(2, "unknown component type " + typeName);
    Component* c = object->getComponent(*type);
    if (!c) throw ScriptError(2, "the object " + object->path() + " has no " + typeName);
    return {object, c};
}

namespace {

Console::Place objectMemberPlace(Engine& engine, GameObject* o, const std::string& name) {
    Console::Place p;
    p.description = name;
    Ref<GameObject> ref(o);
    auto alive = [ref, name]() -> GameObject& {
        GameObject* obj = ref.get();
        if (!obj) throw ScriptError(2, "the object of " + name + " is gone");
        return *obj;
    };
    if (name == "active") {
        p.read = [alive] { return Value(alive().activeSelf()); };
        p.write = [alive](const Value& v) {
            if (!v.is_boolean()) throw ScriptError(2, "active takes true or false");
            alive().setActive(v.get<bool>());
        };
    } else if (name == "activeInHierarchy") {
        p.read = [alive] { return Value(alive().activeInHierarchy()); };
    } else if (name == "name") {
        p.read = [alive] { return Value(alive().name()); };
        p.write = [alive](const Value& v) {
            if (!v.is_string() || v.get<std::string>().empty())
                throw ScriptError(2, "name takes a non-empty string");
            alive().setName(v.get<std::string>());
        };
    } else if (name == "tag") {
        p.read = [alive] { return Value(alive().tag()); };
        p.write = [alive, &engine](const Value& v) {
            if (!v.is_string() || !engine.tagExists(v.get<std::string>()))
                throw ScriptError(2, "unknown tag " + toJsonText(v));
            alive().setTag(v.get<std::string>());
        };
    } else if (name == "layer") {
        p.read = [alive, &engine] { return Value(engine.layerName(alive().layer())); };
        p.write = [alive, &engine](const Value& v) {
            int index = v.is_string() ? engine.layerIndex(v.get<std::string>()) : -1;
            if (index < 0) throw ScriptError(2, "unknown layer " + toJsonText(v));
            alive().setLayer(index);
        };
    } else if (name == "x" || name == "y" || name == "z") {
        int axis = name == "x" ? 0 : (name == "y" ? 1 : 2);
        p.read = [alive, axis] {
            Vec3 pos = alive().transform().position();
            return floatValue(axis == 0 ? pos.x : (axis == 1 ? pos.y : pos.z));
        };
        p.write = [alive, axis, name](const Value& v) {
            Transform& t = alive().transform();
            Vec3 pos = t.position();
            (axis == 0 ? pos.x : (axis == 1 ? pos.y : pos.z)) = numberOf(v, name);
            t.setPosition(pos);
        };
    } else if (name == "localX" || name == "localY") {
        bool isX = name == "localX";
        p.read = [alive, isX] {
            Vec3 pos = alive().transform().localPosition();
            return floatValue(isX ? pos.x : pos.y);
        };
        p.write = [alive, isX, name](const Value& v) {
            Transform& t = alive().transform();
            Vec3 pos = t.localPosition();
            (isX ? pos.x : pos.y) = numberOf(v, name);
            t.setLocalPosition(pos);
        };
    } else if (name == "rotation") {
        p.read = [alive] { return floatValue(alive().transform().rotation()); };
        p.write = [alive, name](const Value& v) { alive().transform().setRotation(numberOf(v, name)); };
    } else if (name == "scaleX" || name == "scaleY") {
        bool isX = name == "scaleX";
        p.read = [alive, isX] {
            Vec3 s = alive().transform().localScale();
            return floatValue(isX ? s.x : s.y);
        };
        p.write = [alive, isX, name](const Value& v) {
            Transform& t = alive().transform();
            Vec3 s = t.localScale();
            (isX ? s.x : s.y) = numberOf(v, name);
            t.setLocalScale(s);
        };
    } else if (name == "childCount") {
        p.read = [alive] { return Value(static_cast<long long>(alive().childCount())); };
    }
    return p;
}

Value nodeValue(const Target& t) {
    if (t.component) return Value(t.component->gameObject().path());
    if (t.object) return Value(t.object->path());
    return Value(nullptr);
}

}  // namespace

Console::Place Console::resolvePlace(std::string_view member) const {
    std::string text(trim(member));
    if (text.empty()) throw ScriptError(2, "missing member");
    Target current;
    std::vector<std::string> steps;
    size_t scope = text.find("::");
    if (scope != std::string::npos) {
        // Type::field(.more)
        std::string typeName = text.substr(0, scope);
        const TypeInfo* type = engine_.types().find(typeName);
        if (!type) throw ScriptError(2, "unknown component type " + typeName);
        steps = splitSteps(std::string_view(text).substr(scope + 2));
        const StaticFieldInfo* field = type->findStaticField(steps.front());
        if (!field) throw ScriptError(2, typeName + " has no class-wide field " + steps.front());
        if (steps.size() == 1) {
            Place p;
            p.description = text;
            p.read = field->get;
            if (field->set) {
                const Resolver& resolver = engine_.resolver();
                p.write = [field, &resolver](const Value& v) { field->set(v, resolver); };
            }
            return p;
        }
        if (!field->follow)
            throw ScriptError(2, text.substr(0, text.find('.', scope)) + " is not a reference");
        current = field->follow().value_or(Target{});
        steps.erase(steps.begin());
    } else {
        size_t dot = text.find('.');
        std::string target = text.substr(0, dot);
        current = resolveTarget(target);
        if (dot == std::string::npos) {
            Place p;
            p.description = text;
            Target t = current;
            p.read = [t] { return nodeValue(t); };
            return p;
        }
        steps = splitSteps(std::string_view(text).substr(dot + 1));
    }

    for (size_t i = 0; i < steps.size(); ++i) {
        bool last = i + 1 == steps.size();
        std::string step = steps[i];
        if (step.empty()) throw ScriptError(2, "empty member name in " + text);
        std::string typeAfter;
        if (size_t colon = step.find(':'); colon != std::string::npos) {
            typeAfter = step.substr(colon + 1);
            step.erase(colon);
        }
        if (current.empty()) {
            // An empty reference along the way reads as null.
            Place p;
            p.description = text;
            p.read = [] { return Value(nullptr); };
            return p;
        }
        Target next;
        bool moved = false;
        Component* component = current.component;
        if (component) {
            const TypeInfo& type = component->typeInfo();
            if (step == "enabled" && typeAfter.empty()) {
                if (!last) throw ScriptError(2, "enabled has no members");
                Place p;
                p.description = text;
                Ref<Component> ref(component);
                p.read = [ref] { return ref ? Value(ref->enabled()) : Value(nullptr); };
                p.write = [ref](const Value& v) {
                    if (!v.is_boolean()) throw ScriptError(2, "enabled takes true or false");
                    if (ref) ref->setEnabled(v.get<bool>());
                };
                return p;
            }
            if (const FieldInfo* field = type.findField(step)) {
                if (last && typeAfter.empty()) {
                    Place p;
                    p.description = text;
                    Ref<Component> ref(component);
                    p.read = [ref, field] { return ref ? field->get(*ref) : Value(nullptr); };
                    if (field->set) {
                        const Resolver& resolver = engine_.resolver();
                        p.write = [ref, field, &resolver](const Value& v) {
                            if (ref) field->set(*ref, v, resolver);
                        };
                    }
                    return p;
                }
                // A list element: "field.3".
                if (!last && field->followElement && isIndex(steps[i + 1])) {
                    size_t index = std::stoul(steps[i + 1]);
                    auto element = field->followElement(*component, index);
                    if (!element) throw ScriptError(2, text + ": no element " + steps[i + 1]);
                    next = *element;
                    ++i;
                    last = i + 1 == steps.size();
                    moved = true;
                } else if (field->follow) {
                    next = field->follow(*component).value_or(Target{});
                    moved = true;
                } else if (!last) {
                    // Plain values with an element index ("cars.2").
                    Value whole = field->get(*component);
                    std::string index = steps[i + 1];
                    if (whole.is_array() && isIndex(index) && i + 2 == steps.size()) {
                        size_t n = std::stoul(index);
                        if (n >= whole.size()) throw ScriptError(2, text + ": no element " + index);
                        Place p;
                        p.description = text;
                        Ref<Component> ref(component);
                        p.read = [ref, field, n] {
                            if (!ref) return Value(nullptr);
                            Value list = field->get(*ref);
                            return n < list.size() ? list[n] : Value(nullptr);
                        };
                        return p;
                    }
                    if (whole.is_object() && i + 2 == steps.size() && whole.contains(index)) {
                        Place p;
                        p.description = text;
                        Ref<Component> ref(component);
                        p.read = [ref, field, index] {
                            return ref ? field->get(*ref)[index] : Value(nullptr);
                        };
                        return p;
                    }
                    throw ScriptError(2, text + ": " + step + " is not a reference");
                }
                if (moved && last && typeAfter.empty()) {
                    Target t = next;
                    Place p;
                    p.description = text;
                    p.read = [t] { return nodeValue(t); };
                    return p;
                }
            } else if (const OperationInfo* op = type.findOperation(step)) {
                if (!last) throw ScriptError(2, step + " is an operation and has no members");
                Place p;
                p.description = text;
                p.operation = op;
                p.component = component;
                return p;
            }
        }
        if (!moved) {
            GameObject* object = current.object;
            if (object && isObjectMember(step) && typeAfter.empty()) {
                if (!last) throw ScriptError(2, step + " has no members");
                return objectMemberPlace(engine_, object, step);
            }
            // An object step by component type name: "Newcar.Setting_AiCar" reads like
            // "Newcar:Setting_AiCar".
            const TypeInfo* type = object ? engine_.types().find(step) : nullptr;
            if (type && typeAfter.empty()) {
                next = {object, object->getComponent(*type)};
                if (!next.component) throw ScriptError(2, "the object " + object->path() + " has no " + step);
                moved = true;
            } else {
                throw ScriptError(2, "unknown member '" + step + "' in " + text);
            }
        }
        if (!typeAfter.empty()) {
            const TypeInfo* type = engine_.types().find(typeAfter);
            if (!type) throw ScriptError(2, "unknown component type " + typeAfter);
            if (next.object) {
                Component* c = next.object->getComponent(*type);
                if (!c) throw ScriptError(2, "the object " + next.object->path() + " has no " + typeAfter);
                next = {next.object, c};
            }
            if (last) {
                Target t = next;
                Place p;
                p.description = text;
                p.read = [t] { return nodeValue(t); };
                return p;
            }
        }
        current = next;
    }
    Target t = current;
    Place p;
    p.description = text;
    p.read = [t] { return nodeValue(t); };
    return p;
}

Value Console::readMember(std::string_view member) const {
    Place place = resolvePlace(member);
    if (!place.read) throw ScriptError(2, std::string(member) + " cannot be read");
    try {
        return place.read();
    } catch (const ValueError& e) {
        throw ScriptError(2, std::string(member) + ": " + e.what());
    }
}

}  // namespace hr
