/*
 * Serves both lists with one class: the type decides which family of saved flags an entry's index
 * leads to. LoadItemInfor draws the entries from those flags, and ChooseItem reads them again to
 * decide between selecting and buying. A purchase writes the very flag that unlocked() reads, so
 * the list is drawn anew after each successful one.
 */
#include "game/menus/map_selector.h"

#include <string>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/home_manager.h"
#include "game/menus/home_races.h"
#include "game/menus/purchase.h"
#include "platform/engine/engine.h"

namespace hillrace {

void MapSelector::describe(hr::TypeBuilder<MapSelector>& type) {
    type.HR_FIELD(_item)
        .HR_FIELD(purchasePanel)
        .HR_FIELD(_type)
        .HR_OPERATION(ChooseItem)
        .HR_OPERATION(LoadItemInfor);
}

void MapSelector::onStart() {
    SavedData saved(engine().preferences());
    // The first map and the first vehicle are opened before the list is drawn, so there is
    // something to choose from. Both flags are written whichever list this is, so it does not
    // matter which of the two lists starts first.
    saved.setInt(keys::level(0), 1);
    saved.setInt(keys::car(0), 1);
    LoadItemInfor();
}

// The index counts from 0 and is the same one that picks the entry in _item.
std::string MapSelector::flag(int index) const {
    return _type == ITEM_TYPE::LEVEL ? keys::level(index) : keys::car(index);
}

bool MapSelector::unlocked(int index) const {
    return SavedData(engine().preferences()).isUnlocked(flag(index));
}

// Vehicles pass without a check; only a map depends on having its race in the build.
bool MapSelector::playable(int index) const {
    return _type != ITEM_TYPE::LEVEL || homeRaceInBuild(engine(), index);
}

// Can be called again at any time, since it takes everything from the save. Each part of an entry
// is optional, and a missing one is skipped.
void MapSelector::LoadItemInfor() {
    engine().log().info("map is locked : {}", gameObject().name());
    SavedData saved(engine().preferences());
    const bool maps = _type == ITEM_TYPE::LEVEL;
    for (size_t i = 0; i < _item.size(); ++i) {
        Item* item = _item[i].get();
        if (!item) continue;
        const int index = static_cast<int>(i);
        const bool open = unlocked(index);
        if (item->lockMask) item->lockMask->gameObject().setActive(!open);
        if (item->mapPrice) {
            item->mapPrice->gameObject().setActive(!open);
            if (!open) item->mapPrice->text = "Cost : " + std::to_string(item->price) + " coins";
        }
        if (maps && item->bestScore) {
            item->bestScore->gameObject().setActive(open);
            if (open)
                item->bestScore->text =
                    "Best : " + std::to_string(saved.getInt(keys::bestDistance(index))) + " m";
        }
        // Set apart from the lock, so a map that is still locked can show its price and this
        // notice together.
        if (item->comingSoon) item->comingSoon->setActive(!playable(index));
    }
}

void MapSelector::ChooseItem(int _index) {
    if (_index < 0 || static_cast<size_t>(_index) >= _item.size() || !_item[static_cast<size_t>(_index)]) {
        engine().log().warning("MapSelector: {} has no entry {}", gameObject().name(), _index);
        return;
    }
    // Without a home manager the choice is still stored, but no panel opens.
    HomeManager* home = HomeManager::_homeManager.get();
    SavedData saved(engine().preferences());
    if (unlocked(_index)) {
        if (!playable(_index)) {
            // Owned, but its race comes with a later build: no button may lead to a missing scene.
            engine().log().info("map {} is coming soon", _index + 1);
            return;
        }
        // Stored before the next panel opens, so the panel shows what was just chosen.
        if (_type == ITEM_TYPE::VEHICLE) {
            saved.setInt(keys::kSelectedCar, _index);
            if (home) home->OpenUpgradeVehiclePanel();
        } else {
            chooseHomeRace(engine(), _index);
            if (home) home->OpenVehiclePanel();
        }
        return;
    }
    // The home screen's coin bar shows what is left; buying does not select the entry.
    if (Purchase(_item[static_cast<size_t>(_index)]->price, purchasePanel.get())
            .unlocks(flag(_index))
            .shows(home ? home->coinText.get() : nullptr)
            .buy(engine()))
        LoadItemInfor();
}

}  // namespace hillrace
