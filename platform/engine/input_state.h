#pragma once
// What the player is pressing, as the game reads it: named axes and key-down events. The input module
// fills it from the keyboard and gamepad; the console drives it in scripts. No device code here.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class InputState {
  public:
    // The value of an axis (-1 to 1); 0 for an axis nobody drives.
    float axis(std::string_view name) const;
    // Written every frame by the device layer (the keyboard's smoothed value).
    void setAxis(std::string_view name, float value);
    // A value held by a script until released; it wins over the devices.
    void holdAxis(std::string_view name, float value);
    void releaseAxis(std::string_view name);

    // Whether the key went down this frame. Key names: "A".."Z", "0".."9", "Escape", "Space",
    // "Return", "Left", "Right", "Up", "Down", "F1".."F12".
    bool keyDown(std::string_view key) const;
    // Queues a key-down event for the next frame.
    void queueKeyDown(std::string_view key);
    // Engine only: the queued events become this frame's.
    void beginFrame();

    // The spelling every caller compares against: letters upper case, named keys as listed above.
    static std::string normalizeKeyName(std::string_view key);

  private:
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, float, std::less<>> held_;
    std::set<std::string, std::less<>> down_;
    std::vector<std::string> queued_;
};

}  // namespace hr
