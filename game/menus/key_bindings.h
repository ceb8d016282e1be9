#pragma once
// The keys the player drives with: gas, brake, pause and horn, each bound to one or more keys
// ("KeyGas", "KeyBrake", "KeyPause", "KeyHorn"; absent for the defaults Right or D, Left or A, Escape,
// H). Gas and brake drive the keyboard axis "Horizontal"; pause and horn are read by the race. Each
// action also has a fixed game controller control, shown beside its keys. Rebinding a key that another
// action holds swaps: that action takes the keys this one had. The bindings are applied when the game
// starts, on every scene start and at each change.
//
// F1 (a gamepad's Back) opens the controls help over any screen (the template "Controls_Overlay",
// kept across scene loads) and closes it; Escape closes it. Those keys then reach nothing else.
//
// The console's `controls` prints them: {"controls":{"Gas":{"keys":["Right","D"],"gamepad":
// "Right trigger"},...}}.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/saved_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace hillrace {

class KeyBindings final : public hr::Subsystem {
  public:
    struct Action {
        std::string_view name;      // "Gas"
        std::string_view key;       // its saved key, "KeyGas"
        std::string_view defaults;  // "Right,D"
        std::string_view gamepad;   // what the player sees: "Right trigger"
        std::string_view padKey;    // the input's key of that control, "PadStart"; empty for a trigger
    };
    static const std::array<Action, 4>& actions();
    // The action of that name; throws std::out_of_range for another name.
    static const Action& action(std::string_view name);

    explicit KeyBindings(hr::Engine& engine);
    ~KeyBindings() override;
    void sceneChanged() override { load(); }
    // Opens or closes the controls help as F1 and Escape asked.
    void beginFrame() override;

    // The keys bound to the action, normalised; the defaults when none are stored.
    static std::vector<std::string> keys(const SavedData& saved, const Action& action);
    // "Right / D".
    static std::string describe(const std::vector<std::string>& keys);
    // Binds the action to the one key, swapping with the action that held it, stores and applies.
    static void bind(hr::Engine& engine, const Action& action, std::string_view key);
    // Every action back to its default keys.
    static void reset(hr::Engine& engine);
    // The stored bindings take effect: gas and brake drive the keyboard axis.
    static void apply(hr::Engine& engine);
    // Whether one of the action's keys, or its game controller button, went down this frame.
    static bool pressed(hr::Engine& engine, const Action& action);

  private:
    void load();
    bool helpShown() const;

    hr::Engine& engine_;
    int keyFilter_ = 0;
    bool toggleHelp_ = false;
    bool closeHelp_ = false;
    hr::Ref<hr::GameObject> help_;
    // Each action's keys as last applied, so the race's per-frame checks read no saved values.
    std::array<std::vector<std::string>, 4> applied_;
};

}  // namespace hillrace
