/*
 * A touch by a CoinTrigger collider swaps the intact car for the crumpled one, with smoke, sound
 * and a vibration if the saved setting is 0, and swaps them back after 3 s. The trigger and
 * IsSmokeCheck are both shut for that time, so a further touch is ignored until the cars are
 * swapped back.
 */
#include "game/track/car_smash_controller.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider_2d.h"

namespace hillrace {

void CarSmash_Controller::describe(hr::TypeBuilder<CarSmash_Controller>& type) {
    type.HR_FIELD(Car).HR_FIELD(Smoke).HR_FIELD(CrackSound).HR_FIELD(CarFinish).HR_FIELD(IsSmokeCheck);
}

void CarSmash_Controller::onTriggerEnter(hr::Collider2D& other) {
    if (other.gameObject().tag() != "CoinTrigger" || !IsSmokeCheck) return;
    startRoutine(smash(), "smash");
}

void CarSmash_Controller::showCar(size_t index, bool active) {
    // A short list or an empty slot is skipped, and the rest of the smash still runs.
    if (index < Car.size() && Car[index]) Car[index]->setActive(active);
}

hr::Routine CarSmash_Controller::smash() {
    auto* trigger = gameObject().getComponent<hr::BoxCollider2D>();
    if (trigger) trigger->setEnabled(false);
    IsSmokeCheck = false;
    showCar(0, false);
    showCar(1, true);
    if (SavedData(engine().preferences()).getInt(keys::kVibration) == 0) {
        if (auto* device = engine().subsystem<hr::Device>()) device->vibrate();
    }
    if (Smoke) Smoke->play();
    if (CrackSound) CrackSound->Play();
    co_await hr::wait(3.0);
    showCar(1, false);
    showCar(0, true);
    if (trigger) trigger->setEnabled(true);
    IsSmokeCheck = true;
    if (CarFinish) CarFinish->setActive(false);
}

}  // namespace hillrace
