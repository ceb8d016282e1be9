/*
 * Prepares the save on the first run, then uses the saved "Loaded" value to reload the scene once
 * on each entry. That state has to live in the save because the component itself is made anew by
 * the reload, so onStart runs twice for one visit. The button actions and the developer keys stand
 * apart from this.
 */
#include "game/menus/menu_tools.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

namespace {
constexpr int kReloaded = 3;  // "Loaded" on the entry that reloads
constexpr int kSettled = 7;   // "Loaded" on the reloaded entry
}  // namespace

void MenuTools::describe(hr::TypeBuilder<MenuTools>& type) {
    type.HR_FIELD(startScore)
        .HR_FIELD(CoinsTXT)
        .HR_OPERATION(SetTrue)
        .HR_OPERATION(SetFalse)
        .HR_OPERATION(ToggleObject)
        .HR_OPERATION(LoadLevel)
        .HR_OPERATION(LoadLevelAsync)
        .HR_OPERATION(OpenURL)
        .HR_OPERATION(Exit);
}

void MenuTools::onStart() {
    SavedData saved(engine().preferences());
    // Only the exact text "True" counts as done. The flag is stored before the reload is asked
    // for, so the second onStart skips this block.
    if (saved.getString(keys::kFirstRun) != "True") {
        saved.setString(keys::kFirstRun, "True");
        // The grant adds to the balance, so it must stay inside this block; outside it, one visit
        // would pay startScore twice.
        saved.grant(startScore);
        saved.setInt(keys::kResolution, 2);
        saved.setFloat(keys::kEngineVolume, 0.74f);
        saved.setFloat(keys::kMusicVolume, 1.0f);
        saved.setInt(keys::kShowDistance, keys::kOn);
        saved.setInt(keys::kCoinAudio, keys::kOn);
        saved.setInt(keys::car(0), keys::kOn);
        saved.setInt(keys::level(0), keys::kOn);
    }
    // A visit that finds 7 asks for the reload and stores 3; the reloaded scene finds 3 and stores
    // 7, which arms the next visit. Without that last step the next visit would find 3 and skip
    // its reload.
    if (saved.getInt(keys::kLoaded) == kReloaded) {
        saved.setInt(keys::kLoaded, kSettled);
    } else {
        engine().loadScene(engine().activeScene().name());
        saved.setInt(keys::kLoaded, kReloaded);
    }
    showCoins();
}

void MenuTools::onFrame() {
    // One stray key press in a shipped game must not wipe a player's progress.
    if (!engine().developerMode()) return;
    SavedData saved(engine().preferences());
    if (engine().input().keyDown("H")) {
        // The first-run flag goes too, so the next onStart stores the defaults and grants
        // startScore again.
        saved.deleteAll();
        showCoins();
    }
    if (engine().input().keyDown("V")) {
        saved.grant(startScore);
        showCoins();
    }
}

// The text does not follow the balance by itself, so this is called after each change made here.
void MenuTools::showCoins() {
    if (CoinsTXT) CoinsTXT->text = std::to_string(SavedData(engine().preferences()).getInt(keys::kCoins));
}

void MenuTools::SetTrue(hr::Ref<hr::GameObject> target) {
    if (target) target->setActive(true);
}

void MenuTools::SetFalse(hr::Ref<hr::GameObject> target) {
    if (target) target->setActive(false);
}

void MenuTools::ToggleObject(hr::Ref<hr::GameObject> target) {
    if (target) target->setActive(!target->activeSelf());
}

void MenuTools::LoadLevel(std::string name) {
    engine().loadScene(name);
}

void MenuTools::LoadLevelAsync(std::string name) {
    engine().loadSceneAsync(name);
}

void MenuTools::OpenURL(std::string url) {
    if (auto* device = engine().subsystem<hr::Device>()) device->openWebAddress(url);
}

void MenuTools::Exit() {
    engine().requestQuit();
}

}  // namespace hillrace
