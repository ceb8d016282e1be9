/*
 * Stops the race and sets it going again, on the pause key, Escape, a lost window focus or a call
 * of its operations. onFrame chooses between pausing and Resume by whether the panel is active, so
 * the panel itself is the paused state and must be switched together with the clock. The time
 * scale is shared with the whole engine: pause sets it to 0, and Resume, Retry and Exit set it
 * back to 1.
 */
#include "game/race/pause.h"

#include <utility>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/key_bindings.h"
#include "game/menus/loading_game_play.h"
#include "game/race/bubble_load.h"
#include "game/race/game_manager.h"
#include "game/race/start_point.h"
#include "game/services/assign_ad_ids_qx.h"
#include "game/vehicle/car_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace hillrace {

void Pause::describe(hr::TypeBuilder<Pause>& type) {
    type.HR_FIELD(PauseMen)
        .HR_FIELD(StartPoint)
        .HR_FIELD(current_String)
        .HR_FIELD(loading)
        .HR_OPERATION(Pausing)
        .HR_OPERATION(Resume)
        .HR_OPERATION(Retry)
        .HR_OPERATION(Exit);
}

void Pause::onStart() {
    // pause asks for an advert only while this saved value is 0, so each start allows them again.
    SavedData(engine().preferences()).setInt(keys::kAd, 0);
}

void Pause::onEnable() {
    // The listener only sets a flag, and onFrame acts on it at its own point in the frame. It
    // captures this, so onDisable must remove it.
    focusListener_ = engine().input().addFocusListener([this](bool focused) {
        if (!focused) focusLost_ = true;
    });
}

void Pause::onDisable() {
    engine().input().removeFocusListener(focusListener_);
    // A loss noted just before would otherwise pause the game after the next enable.
    focusLost_ = false;
}

void Pause::onFrame() {
    bool paused = PauseMen && PauseMen->activeSelf();
    // The exchange stands first so the flag is cleared on each frame, even when headless mode or
    // the setting makes the loss count for nothing.
    bool lostFocus = std::exchange(focusLost_, false) && !engine().headless() &&
                     SavedData(engine().preferences()).getInt(keys::kPauseOnFocusLoss, 1) != 0;
    bool pauseKey = KeyBindings::pressed(engine(), KeyBindings::action("Pause"));
    bool back = paused && engine().input().keyDown("Escape");
    if (!lostFocus && !pauseKey && !back) return;
    // Those screens cover the panel and its buttons, and a clock stopped behind the loading screen, which
    // waits in game time, would hold it there for good.
    if (coveredByAnotherScreen()) return;
    // Lost focus can only pause: with the panel already open the game stays paused, even if the
    // pause key was pressed in the same frame.
    if (lostFocus) {
        // The player did not ask for this pause: it brings no advert on the return to the window.
        if (!paused) pause(false);
    } else if (paused) {
        Resume();
    } else {
        Pausing();
    }
}

bool Pause::coveredByAnotherScreen() const {
    if (loading && loading->activeInHierarchy()) return true;
    const BubbleLoad* bubbles = BubbleLoad::instance.get();
    return bubbles && bubbles->GameManager && bubbles->GameManager->youWinMenu &&
           bubbles->GameManager->youWinMenu->activeInHierarchy();
}

void Pause::setCarSound(bool on) {
    if (!StartPoint || !StartPoint->playerCar) return;
    if (auto* sound = StartPoint->playerCar->gameObject().getComponent<hr::AudioSource>())
        sound->setEnabled(on);
}

void Pause::Pausing() {
    pause(true);
}

void Pause::pause(bool withAdvert) {
    setCarSound(false);
    if (withAdvert && SavedData(engine().preferences()).getInt(keys::kAd) == 0 && AssignAdIds_Qx::instance) {
        AssignAdIds_Qx::instance->CallInterstitialAd();
    }
    time().setTimeScale(0.0f);
    if (PauseMen) PauseMen->setActive(true);
}

void Pause::Resume() {
    time().setTimeScale(1.0f);
    setCarSound(true);
    if (PauseMen) PauseMen->setActive(false);
}

void Pause::Retry() {
    time().setTimeScale(1.0f);
    startRoutine(restart(), "Retry");
}

hr::Routine Pause::restart() {
    co_await hr::wait(0.3);
    engine().loadSceneAsync(current_String);
    co_await hr::waitFor(engine().reclaimMemory());
}

void Pause::Exit() {
    time().setTimeScale(1.0f);
    if (BubbleLoad* bubbles = BubbleLoad::instance.get()) {
        if (bubbles->GameManager && bubbles->GameManager->youWinMenu)
            bubbles->GameManager->youWinMenu->setActive(false);
    }
    if (PauseMen) PauseMen->setActive(false);
    if (!loading) return;
    if (auto* screen = loading->getComponent<Loading_GamePlay>()) {
        // Index 0 must exist before it is written. The name goes in before the loading object is
        // switched on, so it is in place when that screen appears.
        if (screen->sceneName.empty()) screen->sceneName.emplace_back();
        screen->sceneName[0] = "New_Menu";
    }
    loading->setActive(true);
}

}  // namespace hillrace
