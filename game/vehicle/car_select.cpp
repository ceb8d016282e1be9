/*
 * Lets the player buy cars with coins and pick one to drive. Saved unlock flags, keyed by car
 * number, decide everything: onStart uses them to clear locks, Buy to choose between driving and
 * purchasing, and Select to ignore a locked car. Both routes to driving end in choose, which
 * stores the car before switching menus.
 */
#include "game/vehicle/car_select.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/purchase.h"
#include "platform/engine/engine.h"

namespace hillrace {

void CarSelect::describe(hr::TypeBuilder<CarSelect>& type) {
    type.HR_FIELD(id)
        .HR_FIELD(CoinsTXT)
        .HR_FIELD(priceList)
        .HR_FIELD(locks)
        .HR_FIELD(shop)
        .HR_FIELD(nextMenu)
        .HR_FIELD(currentMenu)
        .HR_OPERATION(SetCarID)
        .HR_OPERATION(Buy)
        .HR_OPERATION(Select);
}

bool CarSelect::owned(int car) const {
    return SavedData(engine().preferences()).isUnlocked(keys::car(car));
}

void CarSelect::onStart() {
    for (size_t i = 0; i < locks.size(); ++i) {
        // The position in the list is the car number used in the saved key, so the locks must
        // stand in car order.
        if (locks[i] && owned(static_cast<int>(i))) locks[i]->setActive(false);
    }
}

void CarSelect::choose(int car) {
    SavedData(engine().preferences()).setInt(keys::kSelectedCar, car);
    if (nextMenu) nextMenu->setActive(true);
    if (currentMenu) currentMenu->setActive(false);
}

void CarSelect::Buy(int num) {
    if (num < 0 || static_cast<size_t>(num) >= priceList.size()) {
        engine().log().warning("CarSelect: there is no car {} in the list", num);
        return;
    }
    // Decided on the car pressed: an owned car is driven, never bought again, and a locked one is
    // never driven unpaid because another car stands in the centre.
    if (owned(num)) {
        choose(num);
        return;
    }
    const auto at = static_cast<size_t>(num);
    Purchase(priceList[at], shop.get())
        .unlocks(keys::car(num), keys::kOn)
        .hides(at < locks.size() ? locks[at].get() : nullptr)
        .shows(CoinsTXT.get())
        .buy(engine());
}

void CarSelect::Select() {
    // A locked current car is ignored without any message; buying goes through Buy alone.
    if (owned(id)) choose(id);
}

}  // namespace hillrace
