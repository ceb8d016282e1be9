#include "game/race/bubble_load.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/race/active_level.h"
#include "game/race/game_manager.h"
#include "game/race/start_point.h"
#include "platform/engine/engine.h"

namespace hillrace {

void BubbleLoad::describe(hr::TypeBuilder<BubbleLoad>& type) {
    type.staticField("instance", &BubbleLoad::instance)
        .field("UiObject", &BubbleLoad::UiObject)
        .field("_coinCount", &BubbleLoad::_coinCount)
        .field("_coinCount1", &BubbleLoad::_coinCount1)
        .field("_cointText", &BubbleLoad::_cointText)
        .field("coin_textWin", &BubbleLoad::coin_textWin)
        .field("levelText", &BubbleLoad::levelText)
        .field("active_Level", &BubbleLoad::active_Level)
        .field("GameManager", &BubbleLoad::GameManager)
        .field("coin_part", &BubbleLoad::coin_part)
        .field("Back_Data", &BubbleLoad::Back_Data)
        .operation("OnCheckDisableObj", &BubbleLoad::OnCheckDisableObj)
        .operation("OnCheckEnableObj", &BubbleLoad::OnCheckEnableObj)
        .operation("pointLoadBubble", &BubbleLoad::pointLoadBubble);
}

void BubbleLoad::onStart() {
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
    hr::Component& runner = GameManager ? static_cast<hr::Component&>(*GameManager) : *this;
    runner.startRoutine(endOfRace(), "pointLoadBubble");
}

hr::Routine BubbleLoad::endOfRace() {
    OnCheckDisableObj();
    co_await hr::wait(3.0);
    if (active_Level) active_Level->Stopsound();
    if (GameManager && GameManager->youWinMenu) GameManager->youWinMenu->setActive(true);
    if (coin_textWin) coin_textWin->text = std::to_string(_coinCount1);
    if (active_Level) active_Level->UnlockNextLevel();
    if (Back_Data) Back_Data->setActive(false);
    if (StartPoint::instance) StartPoint::instance->ControlDestroye();
    // A level done is a natural point to make saved progress safe against a power loss.
    engine().preferences().checkpoint();
}

}  // namespace hillrace
