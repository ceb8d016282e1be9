/*
 * Lets the player pick one of four parts of the selected car and buy its next level. A part number
 * from 0 to 3 runs through the code and picks the saved key, the entry in _item and the heading.
 * Upgrade and the four part operations all lead to upgradePart, which selects the part first, so
 * heading, border and price line match what is being bought. Levels are not cached: level() reads
 * the saved data on each call, so a redraw after a purchase shows the new value.
 */
#include "game/vehicle/upgrade_car.h"

#include <array>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/home_manager.h"
#include "game/menus/home_races.h"
#include "game/menus/loading_bar.h"
#include "game/menus/purchase.h"
#include "platform/engine/engine.h"

namespace hillrace {

namespace {
constexpr int kParts = 4;
// The order must match key(): engine, suspension, speed, fuel. The enum in upgrade.cpp has fuel
// before speed, so part numbers cannot be passed between the two screens.
constexpr std::array<const char*, kParts> kHeadings{"Upgrade Engine", "Upgrade Suspension", "Upgrade Tired",
                                                    "Upgrade Fuel"};
}  // namespace

void UpgradeCar::describe(hr::TypeBuilder<UpgradeCar>& type) {
    type.HR_FIELD(_select)
        .HR_FIELD(_unSelect)
        .HR_FIELD(_item)
        .HR_FIELD(priceText)
        .HR_FIELD(contentText)
        .HR_FIELD(headText)
        .HR_FIELD(_type)
        .HR_FIELD(loading)
        .HR_FIELD(id)
        .HR_OPERATION(SetChooseItem)
        .HR_OPERATION(Upgrade)
        .HR_OPERATION(EngineUpgrade)
        .HR_OPERATION(SuspensionUpgrade)
        .HR_OPERATION(SpeedUpgrade)
        .HR_OPERATION(FuelUpgrade)
        .HR_OPERATION(StartGame)
        .HR_OPERATION(LoadUpgrade);
}

void UpgradeCar::onEnable() {
    // The car is read first, so the first price line is already the selected car's.
    LoadUpgrade();
    SetChooseItem(0);
}

std::string UpgradeCar::key(int part) const {
    switch (part) {
        case 0:
            return keys::engine(id);
        case 1:
            return keys::suspension(id);
        case 2:
            return keys::speed(id);
        default:
            return keys::fuel(id);
    }
}

// The key contains id, so the result belongs to the car LoadUpgrade read last.
int UpgradeCar::level(int part) const {
    return SavedData(engine().preferences()).getInt(key(part));
}

void UpgradeCar::showLevel(int part) {
    UpgradeItem* item =
        _item.size() > static_cast<size_t>(part) ? _item[static_cast<size_t>(part)].get() : nullptr;
    // A part with no entry in _item, an empty entry or no label is left out.
    if (!item || !item->levelInfo) return;
    item->levelInfo->text =
        "Level: " + std::to_string(level(part)) + " / " + std::to_string(item->price.size());
}

void UpgradeCar::showPrice(int part) {
    UpgradeItem* item =
        _item.size() > static_cast<size_t>(part) ? _item[static_cast<size_t>(part)].get() : nullptr;
    if (!item || !priceText) return;
    const int at = level(part);
    // The level is the index of the next price: with prices 50 and 80, level 1 costs 80 and level
    // 2 is complete.
    if (at < 0 || static_cast<size_t>(at) >= item->price.size()) {
        priceText->text = "Completed";
        return;
    }
    priceText->text = "Upgrade cost : " + std::to_string(item->price[static_cast<size_t>(at)]) + " coins";
}

void UpgradeCar::LoadUpgrade() {
    id = SavedData(engine().preferences()).getInt(keys::kSelectedCar);
    for (int part = 0; part < kParts; ++part)
        showLevel(part);
}

void UpgradeCar::SetChooseItem(int _index) {
    // Checked before _type is stored, because Upgrade passes _type on as a part number and the
    // heading is looked up by the same index.
    if (_index < 0 || _index >= kParts) {
        engine().log().warning("UpgradeCar: there is no part {}", _index);
        return;
    }
    UpgradeItem* chosen =
        _item.size() > static_cast<size_t>(_index) ? _item[static_cast<size_t>(_index)].get() : nullptr;
    if (contentText && chosen) contentText->text = chosen->_content;
    _type = _index;
    // Every border is set again, so the one chosen before loses its mark without having to be
    // remembered.
    for (size_t i = 0; i < _item.size() && i < static_cast<size_t>(kParts); ++i) {
        if (_item[i] && _item[i]->_border)
            _item[i]->_border->sprite = static_cast<int>(i) == _index ? _select : _unSelect;
    }
    showPrice(_index);
    if (headText) headText->text = kHeadings[static_cast<size_t>(_index)];
}

void UpgradeCar::Upgrade() {
    upgradePart(_type);
}

void UpgradeCar::EngineUpgrade() {
    upgradePart(0);
}

void UpgradeCar::SuspensionUpgrade() {
    upgradePart(1);
}

void UpgradeCar::SpeedUpgrade() {
    upgradePart(2);
}

void UpgradeCar::FuelUpgrade() {
    upgradePart(3);
}

void UpgradeCar::upgradePart(int part) {
    SetChooseItem(part);
    UpgradeItem* item =
        _item.size() > static_cast<size_t>(part) ? _item[static_cast<size_t>(part)].get() : nullptr;
    if (!item) return;
    const int at = level(part);
    // SetChooseItem has already put "Completed" on the price line for this case, so there is
    // nothing left to do.
    if (at < 0 || static_cast<size_t>(at) >= item->price.size()) return;
    // The home screen holds the short-coins panel and the coin bar.
    HomeManager* home = HomeManager::_homeManager.get();
    // Without a HomeManager the purchase is still tried, with null for the panel and the coin
    // text. The price comes from the level before the purchase, and one more than that level is
    // stored.
    if (!Purchase(item->price[static_cast<size_t>(at)], home ? home->purchasePanel.get() : nullptr)
             .unlocks(key(part), at + 1)
             .shows(home ? home->coinText.get() : nullptr)
             .buy(engine()))
        return;
    // Both calls read the saved level again: after going from 1 to 2 the label shows 2 and the
    // price line the price at index 2.
    showLevel(part);
    showPrice(part);
}

void UpgradeCar::StartGame() {
    // One race start, however often the button is hit while it loads.
    if (loading && loading->activeSelf()) return;
    const int index = SavedData(engine().preferences()).getInt(keys::kSelectedLevel);
    // Only a race in the build gets as far as the load; otherwise the loading object stays off and
    // the button can be used again.
    if (!homeRaceInBuild(engine(), index)) {
        engine().log().warning("UpgradeCar: the race {} is not in this build", homeRaceScene(index));
        return;
    }
    auto load = engine().loadSceneAsync(homeRaceScene(index));
    if (loading) loading->setActive(true);
    startRoutine(whenRefused(load,
                             [this] {
                                 // If the load is refused, the loading object must go off, or the
                                 // check at the top would block every later start. Unlike
                                 // Upgrade's StartGame, this one leaves its own object active, so
                                 // nothing else has to be restored.
                                 if (loading) loading->setActive(false);
                             }),
                 "StartGame");
}

}  // namespace hillrace
