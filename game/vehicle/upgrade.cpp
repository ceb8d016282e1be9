/*
 * Sells levels of four car parts and starts the selected race. part() maps an index to a part's
 * saved key, price list and labels, so a single buy and a single showPrice serve all four. A
 * part's saved level is also the index of its next price, and a level equal to the list's size
 * means the part is complete. The keys contain the car's id, so LoadUpgrade has to set id before
 * part() is used; onEnable calls it whenever the screen opens.
 */
#include "game/vehicle/upgrade.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/menus/home_races.h"
#include "game/menus/loading_bar.h"
#include "game/menus/purchase.h"
#include "platform/engine/engine.h"

namespace hillrace {

namespace {
// kParts stays last, so it equals the number of parts, 4, and bounds the loop in LoadUpgrade. A
// new part goes before it and needs its own case in part(), where an index without one is treated
// as speed.
enum PartIndex { kEngine, kSuspension, kFuel, kSpeed, kParts };
}  // namespace

void Upgrade::describe(hr::TypeBuilder<Upgrade>& type) {
    type.HR_FIELD(enginePrice)
        .HR_FIELD(fuelPrice)
        .HR_FIELD(suspensionPrice)
        .HR_FIELD(speedPrice)
        .HR_FIELD(id)
        .HR_FIELD(CoinsTXT)
        .HR_FIELD(TorqueTXT)
        .HR_FIELD(SuspensionTXT)
        .HR_FIELD(FuelTXT)
        .HR_FIELD(SpeedTXT)
        .HR_FIELD(priceTorqueTXT)
        .HR_FIELD(priceSuspensionTXT)
        .HR_FIELD(priceFuelTXT)
        .HR_FIELD(priceSpeedTXT)
        .HR_FIELD(Shop)
        .HR_FIELD(Loading)
        .HR_FIELD(Buy)
        .HR_FIELD(Caution)
        .HR_FIELD(audioSource)
        .HR_FIELD(ControllAsist)
        .HR_OPERATION(LoadUpgrade)
        .HR_OPERATION(EngineUpgrade)
        .HR_OPERATION(SuspensionUpgrade)
        .HR_OPERATION(FuelUpgrade)
        .HR_OPERATION(SpeedUpgrade)
        .HR_OPERATION(StartGame)
        .HR_OPERATION(SetControll);
}

// The key is a copy, but the prices and labels are references to this component's members, so a
// Part must not outlive the component.
Upgrade::Part Upgrade::part(int index) {
    switch (index) {
        case kEngine:
            return {keys::engine(id), enginePrice, TorqueTXT, priceTorqueTXT};
        case kSuspension:
            return {keys::suspension(id), suspensionPrice, SuspensionTXT, priceSuspensionTXT};
        case kFuel:
            return {keys::fuel(id), fuelPrice, FuelTXT, priceFuelTXT};
        default:
            return {keys::speed(id), speedPrice, SpeedTXT, priceSpeedTXT};
    }
}

// With prices 100, 200 and 300, level 1 shows "200 $" and level 3, one past the last index, shows
// "Completed".
void Upgrade::showPrice(const Part& p, int level) {
    if (!p.priceLabel) return;
    if (level < 0 || static_cast<size_t>(level) >= p.prices.size())
        p.priceLabel->text = "Completed";
    else
        p.priceLabel->text = std::to_string(p.prices[static_cast<size_t>(level)]) + " $";
}

void Upgrade::play(const hr::AudioClip& clip) {
    if (audioSource) audioSource->PlayOneShot(clip);
}

void Upgrade::LoadUpgrade() {
    SavedData saved(engine().preferences());
    id = saved.getInt(keys::kSelectedCar);
    for (int index = 0; index < kParts; ++index) {
        Part p = part(index);
        int level = saved.getInt(p.key);
        if (p.levelLabel)
            p.levelLabel->text = "Level: " + std::to_string(level) + " / " + std::to_string(p.prices.size());
        showPrice(p, level);
    }
    if (CoinsTXT) CoinsTXT->text = std::to_string(saved.getInt(keys::kCoins));
}

void Upgrade::buy(int index) {
    SavedData saved(engine().preferences());
    Part p = part(index);
    const int level = saved.getInt(p.key);
    // A completed part has no next price; the call ends without a charge or a sound.
    if (level < 0 || static_cast<size_t>(level) >= p.prices.size()) return;
    // At level 1 the price at index 1 is charged and 2 is stored under the part's key.
    if (!Purchase(p.prices[static_cast<size_t>(level)], Shop.get())
             .unlocks(p.key, level + 1)
             .shows(CoinsTXT.get())
             .buy(engine())) {
        play(Caution);
        return;
    }
    play(Buy);
    if (p.levelLabel)
        p.levelLabel->text = "Level : " + std::to_string(level + 1) + " / " + std::to_string(p.prices.size());
    // The labels are set from level + 1 directly, without reading the saved level again.
    showPrice(p, level + 1);
}

void Upgrade::EngineUpgrade() {
    buy(kEngine);
}

void Upgrade::SuspensionUpgrade() {
    buy(kSuspension);
}

void Upgrade::FuelUpgrade() {
    buy(kFuel);
}

void Upgrade::SpeedUpgrade() {
    buy(kSpeed);
}

void Upgrade::StartGame() {
    // One race start, however often the button is hit while it loads.
    if (Loading && Loading->activeSelf()) return;
    SavedData saved(engine().preferences());
    const int index = saved.getInt(keys::kSelectedLevel);
    // Checked before anything is switched or saved, so a race that is not in the build leaves the
    // screen as it was.
    if (!homeRaceInBuild(engine(), index)) {
        engine().log().warning("Upgrade: the race {} is not in this build", homeRaceScene(index));
        return;
    }
    if (Loading) Loading->setActive(true);
    // The coin balance before the race is copied to a second key.
    saved.setInt(keys::kAllScoreTemp, saved.getInt(keys::kCoins));
    startRoutine(whenRefused(engine().loadSceneAsync(homeRaceScene(index)),
                             [this] {
                                 // Loading has to go off again, or the check at the top would turn
                                 // away every later try.
                                 if (Loading) Loading->setActive(false);
                                 gameObject().setActive(true);
                             }),
                 "StartGame");
    gameObject().setActive(false);
}

void Upgrade::SetControll() {
    startRoutine(storeAssistance(), "SetControll");
}

hr::Routine Upgrade::storeAssistance() {
    // The switch is read at the end of the frame, so a change made later in the frame of the call
    // still counts.
    co_await hr::endOfFrame();
    if (ControllAsist)
        SavedData(engine().preferences()).setInt(keys::kAssistance, ControllAsist->isOn() ? keys::kOn : 0);
}

}  // namespace hillrace
