/*
 * Runs a race from its opening to the finish line and keeps the coin count. onStart launches
 * openingSequence, which waits two seconds, picks up the player's car and sets Started; while that
 * is false, onFrame does nothing. After that each frame first lets CoinDistance test for the
 * finish, then moves the distance label and slider forward. The finish hands over to BubbleLoad,
 * which runs its closing routine on this component. AddCoin works apart from this flow and writes
 * to the preferences at once.
 */
#include "game/race/game_manager.h"

#include <cmath>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/race/bubble_load.h"
#include "game/race/start_point.h"
#include "game/vehicle/car_controller.h"
#include "platform/engine/engine.h"

namespace hillrace {

namespace {
// AddCoin adds this to the coin label's y scale and undoCoinPulse takes it off 0.03 seconds later,
// so 1 goes to 1.7 and back. Both need the same amount, or the label would change size for good
// with each coin.
constexpr float kCoinPulse = 0.7f;
}

void GameManager::describe(hr::TypeBuilder<GameManager>& type) {
    type.HR_FIELD(DistanceTXT)
        .HR_FIELD(CoinTXT)
        .HR_FIELD(DitanceSlider)
        .HR_FIELD(player)
        .HR_FIELD(Started)
        .HR_FIELD(Finished)
        .HR_FIELD(Coins)
        .HR_FIELD(coinSound)
        .HR_FIELD(youWinMenu)
        .HR_FIELD(targetDistance)
        .HR_FIELD(StartPoint)
        .HR_FIELD(brake)
        .HR_FIELD(Is_Menu)
        .HR_FIELD(DistanceTemp)
        .HR_OPERATION(CoinDistance)
        .HR_OPERATION(AddCoin)
        .HR_OPERATION(TakeCoins);
}

void GameManager::onStart() {
    startRoutine(openingSequence(), "openingSequence");
}

hr::Routine GameManager::openingSequence() {
    if (Is_Menu) co_return;
    if (DitanceSlider) DitanceSlider->maxValue = static_cast<float>(targetDistance);
    Coins = SavedData(engine().preferences()).getInt(keys::kCoins);
    if (CoinTXT) CoinTXT->text = std::to_string(Coins);
    co_await hr::wait(2.0);
    // The car is looked up only after the wait; if none is set by then, player keeps the value it
    // had.
    if (StartPoint && StartPoint->playerCar) player = &StartPoint->playerCar->gameObject();
    Started = true;
    Finished = false;
}

void GameManager::onFrame() {
    if (!Started) return;
    CoinDistance();
    if (!player) return;
    float x = player->transform().position().x;
    // DistanceTemp holds the furthest x so far, so rolling back does not lower the reading: after
    // 120.7 the label stays at 120 while the car returns to 90.
    if (x >= DistanceTemp) {
        if (DistanceTXT) DistanceTXT->text = std::to_string(static_cast<long long>(std::floor(x)));
        DistanceTemp = x;
        if (DitanceSlider) DitanceSlider->setValue(x);
    }
}

void GameManager::CoinDistance() {
    if (!player || Finished) return;
    // The finish lies 5 units short of the target. Active_Level sets the target 15 past the
    // level's distance, so a level of 500 has target 515 and ends once x passes 510.
    if (player->transform().position().x <= static_cast<float>(targetDistance - 5)) return;
    if (brake) brake->Play();
    // Makes later frames return at the top, so the brake sound and the closing sequence are not
    // started again.
    Finished = true;
    if (BubbleLoad* bubbles = BubbleLoad::instance.get()) bubbles->pointLoadBubble();
    auto quiet = [](CarController* car) {
        if (!car) return;
        if (car->smoke) car->smoke->gameObject().setActive(false);
        if (car->wheelParticle) car->wheelParticle->gameObject().setActive(false);
    };
    if (StartPoint) {
        if (CarController* car = StartPoint->playerCar.get()) {
            car->maxSpeed = 0.0f;
            car->HoriTemp = 0.0f;
            if (car->EngineSoundS) car->EngineSoundS->setVolume(0.0f);
            quiet(car);
        }
        for (hr::GameObject* opponent : {StartPoint->Newcar.get(), StartPoint->Newcar1.get()}) {
            // An opponent's controller is looked up on its first child; quiet accepts null for a
            // child without one.
            if (!opponent || !opponent->child(0)) continue;
            quiet(opponent->child(0)->getComponent<CarController>());
        }
    }
    SavedData(engine().preferences()).setInt(keys::kAd, 1);
}

void GameManager::AddCoin(int value) {
    startRoutine(undoCoinPulse(), "TakeCoins");
    if (CoinTXT) {
        hr::Vec3 scale = CoinTXT->transform().localScale();
        CoinTXT->transform().setLocalScale({scale.x, scale.y + kCoinPulse, scale.z});
    }
    if (coinSound) coinSound->Play();
    // The coin adds to the stored balance, so a change another screen made to it during the race (a
    // rewarded grant) is kept; the running count always equals what is stored.
    SavedData saved(engine().preferences());
    Coins = hr::addSaturating(saved.getInt(keys::kCoins), value);
    saved.setInt(keys::kCoins, Coins);
    if (CoinTXT) CoinTXT->text = std::to_string(Coins);
}

void GameManager::TakeCoins() {
    startRoutine(undoCoinPulse(), "TakeCoins");
}

hr::Routine GameManager::undoCoinPulse() {
    co_await hr::wait(0.03);
    if (CoinTXT) {
        hr::Vec3 scale = CoinTXT->transform().localScale();
        CoinTXT->transform().setLocalScale({scale.x, scale.y - kCoinPulse, scale.z});
    }
}

}  // namespace hillrace
