/*
 * Turns key, pointer and text events into a steady per-frame view of the player's input. Events
 * collect in queues between frames; beginFrame swaps them in, running keys through the filters
 * first, so whatever arrives while a frame runs waits for the next one. Key names are normalized
 * when queued, when bound to an axis and when asked for with keyDown, which lets plain string
 * comparison match them. Axis values and focus bypass the queues and change at once.
 */
#include "platform/engine/input_state.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace hr {

float InputState::axis(std::string_view name) const {
    // A held value hides the device's value without erasing it, so after releaseAxis the latest
    // setAxis value shows again.
    if (auto it = held_.find(name); it != held_.end()) return it->second;
    if (auto it = axes_.find(name); it != axes_.end()) return it->second;
    return 0.0f;
}

void InputState::setAxis(std::string_view name, float value) {
    axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void InputState::holdAxis(std::string_view name, float value) {
    held_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void InputState::releaseAxis(std::string_view name) {
    if (auto it = held_.find(name); it != held_.end()) held_.erase(it);
}

bool InputState::keyDown(std::string_view key) const {
    // Asked every frame for the bound keys while, most frames, none is down.
    return !down_.empty() && down_.contains(normalizeKeyName(key));
}

void InputState::queueKeyDown(std::string_view key) {
    std::string name = normalizeKeyName(key);
    // The button's own name is queued as well: "pada" queues "Return" and then "PadA". Filters see
    // two separate events, so taking one leaves the other.
    if (std::string_view stands = buttonKey(name); !stands.empty()) queued_.emplace_back(stands);
    queued_.push_back(std::move(name));
}

bool InputState::isKeyName(std::string_view key) {
    static constexpr std::string_view kNamed[] = {
        "Escape", "Space", "Return", "Tab",  "Backtab", "Backspace", "Delete",   "Insert", "Home",
        "End",    "Shift", "Ctrl",   "Alt",  "Left",    "Right",     "Up",       "Down",   "F10",
        "F11",    "F12",   "PadA",   "PadB", "PadX",    "PadY",      "PadStart", "PadBack"};
    if (key.size() == 1) {
        auto c = static_cast<unsigned char>(key[0]);
        return std::isupper(c) || std::isdigit(c);
    }
    // Covers F1 to F9; the three-character F10 to F12 are in the table.
    if (key.size() == 2 && key[0] == 'F') return key[1] >= '1' && key[1] <= '9';
    return std::find(std::begin(kNamed), std::end(kNamed), key) != std::end(kNamed);
}

std::string_view InputState::buttonKey(std::string_view padKey) {
    if (padKey == "PadA") return "Return";
    if (padKey == "PadB" || padKey == "PadStart") return "Escape";
    if (padKey == "PadBack") return "F1";
    return {};
}

const InputState::AxisKeys& InputState::axisKeys(std::string_view axis) const {
    // Static, so the reference returned for an unbound axis stays valid after the call.
    static const AxisKeys kNone;
    auto it = axisKeys_.find(axis);
    return it != axisKeys_.end() ? it->second : kNone;
}

void InputState::setAxisKeys(std::string_view axis, AxisKeys keys) {
    for (auto* side : {&keys.negative, &keys.positive}) {
        for (auto& key : *side)
            key = normalizeKeyName(key);
    }
    axisKeys_[std::string(axis)] = std::move(keys);
}

int InputState::addKeyFilter(KeyFilter filter) {
    int id = nextFilter_++;
    keyFilters_[id] = std::move(filter);
    return id;
}

void InputState::removeKeyFilter(int id) {
    keyFilters_.erase(id);
}

void InputState::queuePointer(PointerPhase phase, int finger, Vec2 canvas) {
    // Only the newest queued event can be overwritten: moves of finger 1, finger 2, finger 1 stay
    // three events, and a move never merges across a Down or Up, which keeps the order intact.
    if (phase == PointerPhase::Move && !queuedPointers_.empty() &&
        queuedPointers_.back().phase == PointerPhase::Move && queuedPointers_.back().finger == finger) {
        queuedPointers_.back().canvas = canvas;
        return;
    }
    queuedPointers_.push_back({phase, finger, canvas});
}

void InputState::queueText(TextEdit edit, std::string_view utf8) {
    queuedText_.push_back({edit, std::string(utf8)});
}

void InputState::setFocused(bool focused) {
    if (focused_ == focused) return;
    // Set before the listeners run, so one that asks focused() gets the new value.
    focused_ = focused;
    // A listener may add or remove listeners.
    auto listeners = focusListeners_;
    for (auto& [id, listener] : listeners)
        listener(focused);
}

int InputState::addFocusListener(std::function<void(bool)> listener) {
    int id = nextListener_++;
    focusListeners_[id] = std::move(listener);
    return id;
}

void InputState::removeFocusListener(int id) {
    focusListeners_.erase(id);
}

void InputState::beginFrame() {
    down_.clear();
    // Taken out first: a filter may add or remove filters.
    std::vector<std::string> queued = std::exchange(queued_, {});
    for (auto& key : queued) {
        bool taken = false;
        // Copied afresh for each key: a filter added while one key is handled already sees the
        // next key. Ids grow with each addKeyFilter, so walking the map backwards gives newest
        // first.
        auto filters = keyFilters_;
        for (auto it = filters.rbegin(); it != filters.rend() && !taken; ++it)
            taken = it->second(key);
        if (!taken) down_.insert(std::move(key));
    }
    pointers_ = std::exchange(queuedPointers_, {});
    text_ = std::exchange(queuedText_, {});
}

std::string InputState::normalizeKeyName(std::string_view key) {
    std::string out(key);
    if (out.size() == 1) {
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
        return out;
    }
    // Named keys: first letter upper, rest lower ("escape" -> "Escape"), function keys upper ("f12" ->
    // "F12").
    if (out.empty()) return out;
    // A game controller's buttons: "pady" -> "PadY", "padstart" -> "PadStart".
    if (out.size() > 3 && (out[0] == 'p' || out[0] == 'P') && (out[1] == 'a' || out[1] == 'A') &&
        (out[2] == 'd' || out[2] == 'D')) {
        // The rest is spelled as a key of its own: "padstart" leaves "start", which becomes
        // "Start".
        return "Pad" + normalizeKeyName(out.substr(3));
    }
    // Only digits may follow the f, so "f12" ends here while "fn" goes on to become "Fn".
    if ((out[0] == 'f' || out[0] == 'F') && out.size() <= 3 &&
        std::all_of(out.begin() + 1, out.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        out[0] = 'F';
        return out;
    }
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace hr
