/*
 * Runs the close of a race and fills in its coin labels. pointLoadBubble starts endOfRace, which
 * hides the race display, waits three seconds, then opens the win menu, writes the coins, applies
 * the level unlock and ends with a checkpoint. GameManager reaches this object through the static
 * instance, which is set in onStart.
 */
#include "game/race/bubble_load.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/race/active_level.h"
#include "game/race/game_manager.h"
#include "game/race/start_point.h"
#include "platform/engine/engine.h"

namespace hillrace {

void BubbleLoad::describe(hr::TypeBuilder<BubbleLoad>& type) {
    type.HR_STATIC_FIELD(instance)
        .HR_FIELD(UiObject)
        .HR_FIELD(_coinCount)
        .HR_FIELD(_coinCount1)
        .HR_FIELD(doubledCoins)
        .HR_FIELD(_cointText)
        .HR_FIELD(coin_textWin)
        .HR_FIELD(levelText)
        .HR_FIELD(active_Level)
        .HR_FIELD(GameManager)
        .HR_FIELD(coin_part)
        .HR_FIELD(Back_Data)
        .HR_OPERATION(OnCheckDisableObj)
        .HR_OPERATION(OnCheckEnableObj)
        .HR_OPERATION(pointLoadBubble)
        .HR_OPERATION(showRaceCoins);
}

void BubbleLoad::onStart() {
    // A snapshot of the balance at the start; showRaceCoins reads the stored balance again instead
    // of using it.
    _coinCount = SavedData(engine().preferences()).getInt(keys::kCoins);
    instance = this;
    if (levelText) levelText->setActive(true);
    OnCheckDisableObj();
}

void BubbleLoad::OnCheckDisableObj() {
    for (auto& object : UiObject) {
        if (object) object->setActive(false);
    }
}

void BubbleLoad::OnCheckEnableObj() {
    for (auto& object : UiObject) {
        if (object) object->setActive(true);
    }
}

void BubbleLoad::pointLoadBubble() {
    // The cast to the shared base gives both branches of the conditional one type.
    hr::Component& runner = GameManager ? static_cast<hr::Component&>(*GameManager) : *this;
    runner.startRoutine(endOfRace(), "pointLoadBubble");
}

void BubbleLoad::showRaceCoins() {
    // The sum saturates, so a huge tally stops at the int limit instead of overflowing.
    if (coin_textWin) coin_textWin->text = std::to_string(hr::addSaturating(_coinCount1, doubledCoins));
    if (_cointText) _cointText->text = std::to_string(SavedData(engine().preferences()).getInt(keys::kCoins));
}

hr::Routine BubbleLoad::endOfRace() {
    OnCheckDisableObj();
    co_await hr::wait(3.0);
    if (active_Level) active_Level->Stopsound();
    if (GameManager && GameManager->youWinMenu) GameManager->youWinMenu->setActive(true);
    showRaceCoins();
    // Has to come before the checkpoint below, so that the new unlock is part of the progress it
    // covers.
    if (active_Level) active_Level->UnlockNextLevel();
    if (Back_Data) Back_Data->setActive(false);
    if (StartPoint::instance) StartPoint::instance->ControlDestroye();
    // A level done is a natural point to make saved progress safe against a power loss.
    engine().preferences().checkpoint();
}

}  // namespace hillrace
