/*
 * Runs a screen where cars are unlocked with coins or a rewarded video, then chosen for a race. On
 * start it hides the drive buttons, reads ownership from saved data, writes the price labels and
 * shows the balance. BuyACars reads the price back from its label and either takes the coin route
 * at once or asks for a video, whose callback comes later; both end in unlock, which saves the
 * ownership and updates the screen. One index ties together the locks, labels, buttons and reward
 * flags, so these lists must keep the same order.
 */
#include "game/vehicle/car_selection.h"

#include <charconv>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/purchase.h"
#include "game/services/ads_manager.h"
#include "game/services/assign_ad_ids_qx.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace hillrace {

namespace {

// Gives null both for an index outside the list and for an empty slot, so callers need a single
// test and lists of unequal length do no harm.
template <class T>
T* at(const std::vector<hr::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

}  // namespace

void Car_Selection::describe(hr::TypeBuilder<Car_Selection>& type) {
    type.HR_FIELD(lockImages)
        .HR_FIELD(carPriceTexts)
        .HR_FIELD(car_btn)
        .HR_FIELD(Call_Reward)
        .HR_FIELD(Loading)
        .HR_FIELD(Notenough)
        .HR_FIELD(coinprice)
        .HR_FIELD(click)
        .HR_FIELD(pur)
        .HR_FIELD(happy)
        .HR_FIELD(scroll)
        .HR_FIELD(unlockedCars)
        .HR_FIELD(unlockedCarsList)
        .HR_FIELD(playerCoins)
        .HR_FIELD(carPrice)
        .HR_FIELD(index1)
        .HR_OPERATION(BuyACars)
        .HR_OPERATION(OnCheckLoadReward)
        .HR_OPERATION(OnChekcLoadGame)
        .HR_OPERATION(checkback);
}

hr::GameObject* Car_Selection::lockOf(int index) const {
    return at(lockImages, index);
}

void Car_Selection::onStart() {
    if (AssignAdIds_Qx::instance) AssignAdIds_Qx::instance->ShowBanner();
    // The buttons have to be hidden before loadOwnership runs, since that call turns on the ones
    // for owned cars.
    for (const auto& button : car_btn) {
        if (button) button->setActive(false);
    }
    loadOwnership();
    for (size_t i = 0; i < carPriceTexts.size(); ++i) {
        // The price grows by one step per place: car 0 costs 0, car 1 costs 1200 and car 3 costs
        // 3600. BuyACars parses this text again, so adding a currency sign or a thousands
        // separator here would make it refuse the purchase.
        if (carPriceTexts[i]) carPriceTexts[i]->text = std::to_string(kPriceStep * static_cast<int>(i));
    }
    if (!AdsManager::servesAdverts()) greyOutRewardCars();
    showCoins();
}

void Car_Selection::greyOutRewardCars() {
    // Without adverts a reward car's video could never be watched: its buy button stays, greyed out.
    for (size_t i = 0; i < Call_Reward.size(); ++i) {
        hr::GameObject* lock = lockOf(static_cast<int>(i));
        if (!Call_Reward[i] || !lock) continue;
        if (auto* buy = lock->getComponentInChildren<hr::Button>(true)) buy->interactable = false;
    }
}

// Ownership is decided by the flag saved under each lock's name, not by the comma-separated list,
// which is parsed only for the field and the log. Renaming a lock object therefore makes its car
// lose its saved ownership.
void Car_Selection::loadOwnership() {
    SavedData saved(engine().preferences());
    unlockedCars = saved.getString(keys::kUnlockedCars, "0");
    unlockedCarsList.clear();
    std::string_view rest = unlockedCars;
    while (!rest.empty()) {
        // Takes one part per turn: "0,3,x" yields 0, then 3, and drops x. For the last part find
        // returns npos, so substr takes all that remains and the loop ends below.
        size_t comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        int number = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // A part that is not a number is left out; the list decides nothing.
        if (error == std::errc() && end == part.data() + part.size()) unlockedCarsList.push_back(number);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    std::string list;
    for (int number : unlockedCarsList)
        list += (list.empty() ? "" : ",") + std::to_string(number);
    engine().log().info("UnlockedCars: {}", list);
    // The first two cars are always owned.
    for (int i = 0; i < 2; ++i) {
        // Written before the scan that follows, so on a first run these two already pass its test
        // and get their drive buttons.
        if (hr::GameObject* lock = lockOf(i)) saved.setInt(keys::purchasedCar(lock->name()), 1);
    }
    for (int i = 0; i < static_cast<int>(lockImages.size()); ++i) {
        hr::GameObject* lock = lockOf(i);
        if (!lock || saved.getInt(keys::purchasedCar(lock->name())) != 1) continue;
        lock->setActive(false);
        saved.setInt(keys::purchasedCar(lock->name()), 1);
        saved.setString(keys::kUnlockedCars, unlockedCars + "," + std::to_string(i));
        if (hr::GameObject* button = at(car_btn, i)) button->setActive(true);
        engine().log().info("{}", lock->name());
    }
}

void Car_Selection::showCoins() {
    if (coinprice) coinprice->text = std::to_string(SavedData(engine().preferences()).getInt(keys::kCoins));
}

void Car_Selection::BuyACars(int index) {
    hr::Text* label = at(carPriceTexts, index);
    if (!label) {
        engine().log().warning("Car_Selection: there is no car {} to buy", index);
        return;
    }
    const std::string& text = label->text;
    int price = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    // The end check refuses a label that merely starts with a number: "1200 coins" parses as 1200
    // but leaves text over.
    if (error != std::errc() || end != text.data() + text.size() || price < 0) {
        // A label that is not a price must never hand out a car for nothing.
        engine().log().error("Car_Selection: the price of car {} reads \"{}\", not a number", index, text);
        return;
    }
    carPrice = price;
    // Stored before the video is requested, because its callback carries no index and
    // OnCheckLoadReward unlocks whichever car stands here.
    index1 = index;
    SavedData saved(engine().preferences());
    playerCoins = saved.getInt(keys::kCoins);
    if (static_cast<size_t>(index) < Call_Reward.size() && Call_Reward[static_cast<size_t>(index)]) {
        if (AdsManager::instance) {
            // The callback can run after this function has returned, so it holds a Ref and tests
            // it before use instead of relying on a bare this.
            hr::Ref<Car_Selection> self(this);
            AdsManager::instance->ShowRewardedAdsBoth([self] {
                if (self) self->OnCheckLoadReward();
            });
        }
        // Leaves whether or not a video could be requested, so a reward car never falls through to
        // the coin purchase.
        return;
    }
    // The lock, the owned flag and the balance follow in unlock, which a watched video shares.
    if (!Purchase(carPrice, Notenough.get()).buy(engine())) {
        if (click) click->Play();
        return;
    }
    unlock(index);
}

// Shared by coin purchases and watched videos, so it takes no payment itself; the caller must have
// settled that. The flag under the lock's name is what loadOwnership tests at the next start, and
// a car without a lock gets no such flag.
void Car_Selection::unlock(int index) {
    SavedData saved(engine().preferences());
    hr::GameObject* lock = lockOf(index);
    if (lock) lock->setActive(false);
    saved.setString(keys::kUnlockedCars,
                    saved.getString(keys::kUnlockedCars, "0") + "," + std::to_string(index));
    if (lock) saved.setInt(keys::purchasedCar(lock->name()), 1);
    // Reads the balance from saved data again, so after a coin purchase it has to come after buy.
    showCoins();
    if (hr::GameObject* button = at(car_btn, index)) button->setActive(true);
    if (happy) happy->play();
    if (pur) pur->Play();
}

void Car_Selection::OnCheckLoadReward() {
    unlock(index1);
}

void Car_Selection::OnChekcLoadGame(int index) {
    // The car is chosen once; a second press while the race loads changes nothing.
    if (Loading && Loading->activeSelf()) return;
    SavedData(engine().preferences()).setInt(keys::kSelectedCar, index);
    if (scroll) scroll->setActive(false);
    // Showing this object also arms the guard at the top: while it is active, another press cannot
    // replace the stored car.
    if (Loading) Loading->setActive(true);
}

void Car_Selection::checkback() {
    engine().loadScene("Main_Page");
}

}  // namespace hillrace
