// The driving keys as a player meets them: rebound in the settings' controls panel (a key taken from
// another action swaps, Escape cancels), driving the race with the new key and not the old one, the
// pause and horn keys, and the controls help that F1 opens over every screen.

#include <SDL.h>
#include <gmock/gmock.h>

#include <optional>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/key_bindings.h"
#include "game/menus/window_memory.h"
#include "platform/input/input_system.h"
#include "platform/prefs/memory_preferences.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

using ::testing::ElementsAre;

// Plays key rebinding through the real menus and races, then checks stored window places on their
// own. The Controls fixture owns a fresh game session; its helpers open the panel, rebind an
// action, read the bindings back as JSON and measure the car's speed while a key is held. Menu
// steps go through console lines, while held driving keys go to the input system as SDL events.
// KeySwaps reuses the fixture for a table of swaps, and StoredWindows needs only an in-memory
// store.
constexpr const char* kSpeed = "*StartPoint:StartPoint.playerCar.speed";

// A key held or let go on the keyboard, as the window's events hand it over.
void keyboard(GameSession& game, SDL_Keycode key, bool down) {
    // Value-initialized, so the fields not set below, such as the modifiers and the repeat count,
    // are zero.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    // The event goes straight to the input system without passing through SDL's queue. No release
    // follows by itself: a key sent down is let go only by a second call with down false.
    game.engine().subsystem<hr::InputSystem>()->handleEvent(event);
}

class Controls : public ::testing::Test {
  protected:
    GameSession game;

    // Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, and
    // the calling test goes on.
    void openControls() {
        game.run("load Main_Page");
        game.frames(2);
        game.run("until *Camera.name == \"MainCamera\" within 2");
        game.run("press /Canvas/SettingsButton");
        game.run("press /Canvas/Settings/Box/ControlsButton");
        ASSERT_TRUE(game.flag("/Canvas/Controls.active"));
    }
    // Presses an action's row, then the key.
    void rebind(const std::string& action, const std::string& key) {
        game.run("press /Canvas/Controls/Box/" + action + "Key");
        // Read before the key is sent, this shows that the row is already waiting for a key, so
        // the next line is a capture and not an ordinary key press.
        EXPECT_EQ(game.text("/Canvas/Controls/Box/" + action + "Key/Label:Text.text"), "Press a key…");
        game.run("key " + key);
        game.frames(1);
    }
    // Asks the console for the bindings as they are now. The command replaces the session's stored
    // output, so lines from an earlier command have to be read before this call.
    hr::Value controls() {
        EXPECT_EQ(game.runScript("controls\n"), 0) << game.errors();
        return hr::Value::parse(game.lines().at(0))["controls"];
    }
    // The keys come back in binding order, and the comparisons in the tests depend on that order.
    std::vector<std::string> keysOf(const std::string& action) {
        return controls()[action]["keys"].get<std::vector<std::string>>();
    }
    // Holds a key for two seconds of a race that has just been released; the player's speed then.
    float speedHolding(SDL_Keycode key) {
        // Loading the race again gives each measurement a new start, so speed from an earlier key
        // doesn't carry over. The bindings do carry over, because the session keeps its saved
        // progress.
        game.run("load GreenRoad");
        game.run("until *StartPoint:StartPoint.isRace == true within 3");
        keyboard(game, key, true);
        game.seconds(2);
        float speed = game.number(kSpeed);
        // The speed is read before this release. Without it the key would still be down in the
        // next measurement, which runs in the same session.
        keyboard(game, key, false);
        return speed;
    }
};

TEST_F(Controls, ARemappedGasKeyDrivesTheCarAndTheOldOneNoLonger) {
    EXPECT_GT(speedHolding(SDLK_RIGHT), 2.0f) << "Right is the gas until rebound";
    openControls();
    rebind("Gas", "W");
    EXPECT_EQ(game.text("/Canvas/Controls/Box/GasKey/Label:Text.text"), "W");
    EXPECT_EQ(game.pref("KeyGas")["value"], "W");

    EXPECT_GT(speedHolding(SDLK_w), 2.0f);
    // The absolute value allows a little rolling either way. Right and D were both gas keys
    // before, and binding W replaced the whole list, so neither may drive now.
    EXPECT_LT(std::fabs(speedHolding(SDLK_RIGHT)), 0.5f);
    EXPECT_LT(std::fabs(speedHolding(SDLK_d)), 0.5f);
    // Braking from a standstill drives the car backwards, hence a speed below zero.
    EXPECT_LT(speedHolding(SDLK_LEFT), 0.0f) << "the brake keeps its keys";
}

// One rebind and the complete key lists expected afterwards for three actions, so a row also shows
// which action stays unchanged.
struct Swap {
    const char* name;
    const char* action;
    const char* key;
    std::vector<std::string> gas, brake, horn;
};

void PrintTo(const Swap& swap, std::ostream* out) {
    *out << swap.name;
}

class KeySwaps : public Controls, public ::testing::WithParamInterface<Swap> {};

// The action that held the key takes the rebound action's keys in its place; nothing is left unbound.
TEST_P(KeySwaps, TradeTheKeysOfBothActions) {
    openControls();
    rebind(GetParam().action, GetParam().key);
    EXPECT_EQ(keysOf("Gas"), GetParam().gas);
    EXPECT_EQ(keysOf("Brake"), GetParam().brake);
    EXPECT_EQ(keysOf("Horn"), GetParam().horn);
    EXPECT_EQ(game.text("/Canvas/Controls/Box/BrakeKey/Label:Text.text"),
              KeyBindings::describe(GetParam().brake));
}

// The rows start from gas {Right, D}, brake {Left, A} and horn {H}. Gas taking A leaves the brake
// {Left} plus the old gas keys: {Left, Right, D}. Horn taking Left puts H where Left stood, giving
// {H, A}. Gas taking its own D just drops Right, and a free key replaces the brake's list without
// touching the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeySwaps,
    ::testing::Values(Swap{"GasTakesABrakeKey", "Gas", "A", {"A"}, {"Left", "Right", "D"}, {"H"}},
                      Swap{"HornTakesTheBrakeArrow", "Horn", "Left", {"Right", "D"}, {"H", "A"}, {"Left"}},
                      Swap{"GasTakesItsOwnSecondKey", "Gas", "D", {"D"}, {"Left", "A"}, {"H"}},
                      Swap{"AFreeKeySwapsNothing", "Brake", "S", {"Right", "D"}, {"S"}, {"H"}}));

TEST_F(Controls, EscapeCancelsTheCaptureAndTheKeysPressedMeanwhileReachNothingElse) {
    openControls();
    game.run("press /Canvas/Controls/Box/PauseKey");
    game.run("key Escape");
    game.frames(1);
    EXPECT_THAT(keysOf("Pause"), ElementsAre("Escape"));
    EXPECT_EQ(game.text("/Canvas/Controls:ControlsMenu.capturing"), "");
    EXPECT_TRUE(game.flag("/Canvas/Controls.active")) << "the Escape went to the capture, not the panel";
    EXPECT_EQ(game.text("/Canvas/Controls/Box/PauseKey/Label:Text.text"), "Escape");

    // The same key as before, but with no capture running it now acts on the panel.
    game.run("key Escape");
    game.frames(1);
    EXPECT_FALSE(game.flag("/Canvas/Controls.active")) << "no capture: Escape closes the panel";
}

TEST_F(Controls, AHiddenPanelCapturesNoKey) {
    game.run("load Main_Page");
    game.frames(2);
    // Calls the method directly, because the row can't be reached by a player while the panel is
    // closed. The default gas keys must survive the W that follows.
    game.run("call /Canvas/Controls:ControlsMenu.Capture \"Gas\"");
    game.run("key W");
    game.frames(1);
    EXPECT_THAT(keysOf("Gas"), ElementsAre("Right", "D"));
}

TEST_F(Controls, TheReboundPauseAndHornKeysWorkInTheRace) {
    // These bindings are written as saved strings before the race loads, without going through the
    // panel.
    game.run("prefs set KeyPause string P");
    game.run("prefs set KeyHorn string J");
    game.run("load GreenRoad");
    game.run("wait 1.1");
    game.run("key Escape");
    game.frames(1);
    EXPECT_FALSE(game.flag("/Canvas/PausePanel.active")) << "Escape is no longer the pause key";
    game.run("key J");
    game.frames(1);
    EXPECT_TRUE(game.flag("*Active_Level:Active_Level.Horn.isPlaying"));
    game.run("key P");
    game.frames(1);
    EXPECT_TRUE(game.flag("/Canvas/PausePanel.active"));
    EXPECT_EQ(game.engine().time().timeScale(), 0.0f);
    // P opened the pause, yet Escape has to close it: going back doesn't depend on the pause
    // binding.
    game.run("key Escape");
    game.frames(1);
    EXPECT_FALSE(game.flag("/Canvas/PausePanel.active")) << "Escape still goes back out of the pause";
}

TEST_F(Controls, F1ShowsTheControlsOverEveryScreenAndEscapeClosesItWithoutPausing) {
    game.run("prefs set KeyGas string W");
    game.run("load GreenRoad");
    game.run("wait 1.1");
    game.run("key F1");
    game.frames(1);
    EXPECT_TRUE(game.flag("/ControlsOverlay.active"));
    EXPECT_EQ(game.text("/ControlsOverlay/Box/GasKeys:Text.text"), "W");
    EXPECT_EQ(game.text("/ControlsOverlay/Box/PausePad:Text.text"), "Start");
    game.run("key Escape");
    game.frames(1);
    EXPECT_FALSE(game.flag("/ControlsOverlay.active"));
    EXPECT_FALSE(game.flag("/Canvas/PausePanel.active")) << "the Escape closed the help only";
    // A time scale of 1 shows that the race is running after the help has closed.
    EXPECT_EQ(game.engine().time().timeScale(), 1.0f);

    game.run("load Main_Page");
    game.frames(2);
    game.run("key F1");
    game.frames(1);
    EXPECT_TRUE(game.flag("/ControlsOverlay.active"));
    game.run("key F1");
    game.frames(1);
    EXPECT_FALSE(game.flag("/ControlsOverlay.active"));
}

// Saved window values and the state they should give; no expected state means that the window
// isn't restored from them.
struct StoredWindow {
    const char* name;
    std::vector<std::pair<std::string_view, int>> saved;
    std::optional<hr::WindowState> expected;
};

void PrintTo(const StoredWindow& c, std::ostream* out) {
    *out << c.name;
}

class StoredWindows : public ::testing::TestWithParam<StoredWindow> {};

TEST_P(StoredWindows, AreReadOnlyWhenWhole) {
    hr::MemoryPreferences store;
    SavedData saved(store);
    for (auto [key, value] : GetParam().saved)
        saved.setInt(key, value);
    EXPECT_EQ(WindowMemory::remembered(saved), GetParam().expected);
}

// A place left of the screen's origin, such as x -40, is valid. A missing full-screen key reads as
// false. Position and size must both be there: a size alone gives nothing, and so does a width of
// 0 even though all four numbers are stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredWindows,
    ::testing::Values(
        StoredWindow{"NeverStored", {}, std::nullopt},
        StoredWindow{"Windowed",
                     {{keys::kWindowX, -40},
                      {keys::kWindowY, 30},
                      {keys::kWindowWidth, 900},
                      {keys::kWindowHeight, 500}},
                     hr::WindowState{{-40, 30, 900, 500}, false}},
        StoredWindow{"FullScreen",
                     {{keys::kWindowX, 10},
                      {keys::kWindowY, 20},
                      {keys::kWindowWidth, 900},
                      {keys::kWindowHeight, 500},
                      {keys::kWindowFullscreen, 1}},
                     hr::WindowState{{10, 20, 900, 500}, true}},
        StoredWindow{"NoPlace", {{keys::kWindowWidth, 900}, {keys::kWindowHeight, 500}}, std::nullopt},
        StoredWindow{
            "NoSize",
            {{keys::kWindowX, 10}, {keys::kWindowY, 20}, {keys::kWindowWidth, 0}, {keys::kWindowHeight, 500}},
            std::nullopt}));

}  // namespace
}  // namespace hillrace::testing
