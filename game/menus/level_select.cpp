/*
 * Sells and opens levels from a list, with the open state kept in the preferences. onStart draws
 * locks and prices, SetLevelID puts a level in id, and Select stores that level as the chosen race
 * and switches menus. Buy hands the sale to Purchase, giving it the saved key to set, the lock to
 * hide and the coin label to show.
 */
#include "game/menus/level_select.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/home_races.h"
#include "game/menus/purchase.h"
#include "platform/engine/engine.h"

namespace hillrace {

void LevelSelect::describe(hr::TypeBuilder<LevelSelect>& type) {
    type.HR_FIELD(id)
        .HR_FIELD(CoinsTXT)
        .HR_FIELD(priceList)
        .HR_FIELD(levelTexts)
        .HR_FIELD(locks)
        .HR_FIELD(shop)
        .HR_FIELD(nextMenu)
        .HR_FIELD(currentMenu)
        .HR_OPERATION(SetLevelID)
        .HR_OPERATION(Buy)
        .HR_OPERATION(Select);
}

bool LevelSelect::open(int level) const {
    return SavedData(engine().preferences()).isUnlocked(keys::level(level));
}

void LevelSelect::onStart() {
    // Stored before the loop, so the first level's lock is already hidden on this pass.
    SavedData(engine().preferences()).setInt(keys::level(0), keys::kOn);
    for (size_t i = 0; i < locks.size(); ++i) {
        if (locks[i] && open(static_cast<int>(i))) locks[i]->setActive(false);
        if (i < levelTexts.size() && levelTexts[i] && i < priceList.size())
            levelTexts[i]->text = std::to_string(priceList[i]);
    }
}

void LevelSelect::Select() {
    if (!open(id)) return;
    if (!homeRaceInBuild(engine(), id)) {
        // Open, but its race comes with a later build.
        engine().log().info("level {} is coming soon", id + 1);
        return;
    }
    chooseHomeRace(engine(), id);
    if (nextMenu) nextMenu->setActive(true);
    if (currentMenu) currentMenu->setActive(false);
}

// An open level in id makes this a Select and num is ignored; otherwise num picks the level to
// buy.
void LevelSelect::Buy(int num) {
    if (open(id)) {
        Select();
        return;
    }
    if (num < 0 || static_cast<size_t>(num) >= priceList.size()) {
        engine().log().warning("LevelSelect: there is no level {} in the list", num);
        return;
    }
    // A level already open is never paid for again.
    if (open(num)) return;
    const auto at = static_cast<size_t>(num);
    // locks may be shorter than priceList, so a missing lock is passed as null.
    Purchase(priceList[at], shop.get())
        .unlocks(keys::level(num), keys::kOn)
        .hides(at < locks.size() ? locks[at].get() : nullptr)
        .shows(CoinsTXT.get())
        .buy(engine());
}

}  // namespace hillrace
