#pragma once
// What the player does, as the game reads it: named axes, key-down events, pointers (the mouse and
// every finger) in canvas units, typing for a text field, and whether the game has the player's
// attention. The input module fills it from the window's events, the console from scripts; the user
// interface and the game read it. No device code here.
//
// Events queued before a frame become that frame's when it begins, so everyone who reads them in the
// frame sees the same ones.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace hr {

enum class PointerPhase { Down, Move, Up };

struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    int finger = 0;
    Vec2 canvas;  // canvas units, y down
};

// What the keyboard does to the text field that has it.
enum class TextEdit { Type, Erase, Submit, Leave };

struct TextInput {
    TextEdit edit = TextEdit::Type;
    std::string text;  // UTF-8, for Type
};

// How the window's coordinates become canvas units, as the render module last measured its window
// (letterbox, high-DPI ratio): a mouse point (window points) maps to point × pointScale + offset, a
// touch (0..1 across the window) to position × touchScale + offset.
struct ScreenToCanvas {
    Vec2 pointScale{1, 1};
    Vec2 touchScale{1, 1};
    Vec2 offset;
    Vec2 point(Vec2 p) const { return {p.x * pointScale.x + offset.x, p.y * pointScale.y + offset.y}; }
    Vec2 touch(Vec2 t) const { return {t.x * touchScale.x + offset.x, t.y * touchScale.y + offset.y}; }
};

class InputState {
  public:
    // The mouse's finger number; touches count up from 1, scripts from far above.
    static constexpr int kMouseFinger = -1;

    // The value of an axis (-1 to 1); 0 for an axis nobody drives.
    float axis(std::string_view name) const;
    // Written every frame by the device layer (the keyboard's smoothed value).
    void setAxis(std::string_view name, float value);
    // A value held by a script until released; it wins over the devices.
    void holdAxis(std::string_view name, float value);
    void releaseAxis(std::string_view name);

    // Whether the key went down this frame. Key names: "A".."Z", "0".."9", "Escape", "Space",
    // "Return", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "Shift", "Ctrl", "Alt", "Left",
    // "Right", "Up", "Down", "F1".."F12"; a game controller's buttons are "PadA", "PadB", "PadX",
    // "PadY", "PadStart", "PadBack".
    bool keyDown(std::string_view key) const;
    // Queues a key-down event for the next frame. A game controller's button also goes down as the key
    // it stands for in menus (buttonKey), in the same frame, wherever it comes from.
    void queueKeyDown(std::string_view key);
    // The key a game controller's button stands for: "PadA" is "Return", "PadB" and "PadStart" are
    // "Escape", "PadBack" is "F1"; empty for other keys.
    static std::string_view buttonKey(std::string_view padKey);
    // Whether a key name (as normalizeKeyName spells it) is one of the names above, or "Backtab" (Shift
    // with Tab).
    static bool isKeyName(std::string_view key);

    // The keys that drive a keyboard axis: held on their own, a negative key gives -1 and a positive
    // one +1. "Horizontal" is Left or A against Right or D until the game says otherwise.
    struct AxisKeys {
        std::vector<std::string> negative, positive;
    };
    const AxisKeys& axisKeys(std::string_view axis) const;
    void setAxisKeys(std::string_view axis, AxisKeys keys);

    // A filter sees each key-down event as its frame begins, newest filter first, and may take it:
    // then no one else reads it that frame (a key being captured for a binding, a help screen's own
    // keys). addKeyFilter returns an id for removeKeyFilter.
    using KeyFilter = std::function<bool(const std::string& key)>;
    int addKeyFilter(KeyFilter filter);
    void removeKeyFilter(int id);

    // This frame's pointer events, in the order they happened.
    const std::vector<PointerInput>& pointers() const { return pointers_; }
    // Queues a pointer event for the next frame. Of several moves of one finger in a row only the last
    // position is kept.
    void queuePointer(PointerPhase phase, int finger, Vec2 canvas);
    const ScreenToCanvas& screenToCanvas() const { return screenToCanvas_; }
    void setScreenToCanvas(const ScreenToCanvas& mapping) { screenToCanvas_ = mapping; }

    // Where the mouse rests over the window while no button is held, in canvas units; none once it
    // has left the window, is held down or a finger touches the screen (fingers do not hover).
    const std::optional<Vec2>& hover() const { return hover_; }
    void setHover(std::optional<Vec2> canvas) { hover_ = canvas; }

    // This frame's typing, in order.
    const std::vector<TextInput>& text() const { return text_; }
    void queueText(TextEdit edit, std::string_view utf8 = {});
    // Whether a text field has the keyboard: the user interface says so, the device layer then reads
    // letters as text rather than as game keys.
    bool textWanted() const { return textWanted_; }
    void setTextWanted(bool wanted) { textWanted_ = wanted; }

    // Whether the game has the player's attention: false while the window is out of focus or the app
    // is in the background. Listeners hear each change; addFocusListener returns an id for
    // removeFocusListener.
    bool focused() const { return focused_; }
    void setFocused(bool focused);
    int addFocusListener(std::function<void(bool focused)> listener);
    void removeFocusListener(int id);

    // Engine only: the queued events become this frame's.
    void beginFrame();

    // The spelling every caller compares against: letters upper case, named keys as listed above.
    static std::string normalizeKeyName(std::string_view key);

  private:
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, float, std::less<>> held_;
    std::set<std::string, std::less<>> down_;
    std::vector<std::string> queued_;
    std::vector<PointerInput> pointers_;
    std::vector<PointerInput> queuedPointers_;
    ScreenToCanvas screenToCanvas_;
    std::optional<Vec2> hover_;
    std::vector<TextInput> text_;
    std::vector<TextInput> queuedText_;
    bool textWanted_ = false;
    bool focused_ = true;
    std::map<int, std::function<void(bool)>> focusListeners_;
    int nextListener_ = 1;
    std::map<std::string, AxisKeys, std::less<>> axisKeys_{{"Horizontal", {{"Left", "A"}, {"Right", "D"}}}};
    std::map<int, KeyFilter> keyFilters_;
    int nextFilter_ = 1;
};

}  // namespace hr
