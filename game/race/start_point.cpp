/*
 * Builds the start grid and releases the race. onStart spawns the saved car and starts
 * LoadAiCarsForAbTest, which adds two opponents at timed steps and then either releases the cars
 * itself or, when heldForCountdown says so, leaves that to the countdown's call of
 * OnCheckLoadControll. Both ways set the opponents' isAI, call OnCheckLoadAi on the cars and end
 * with waitPower. The car references fill up as the routine advances, so the code tests them
 * before use.
 */
#include "game/race/start_point.h"

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "game/race/bubble_load.h"
#include "game/race/setting_ai_car.h"
#include "game/race/start_sound_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/opponent_righting.h"
#include "platform/engine/engine.h"

namespace hillrace {

void StartPoint::describe(hr::TypeBuilder<StartPoint>& type) {
    type.HR_STATIC_FIELD(instance)
        .HR_FIELD(cars)
        .HR_FIELD(playerCar)
        .HR_FIELD(isRace)
        .HR_FIELD(IsRacePress)
        .HR_FIELD(Newcar)
        .HR_FIELD(Newcar1)
        .HR_STATIC_FIELD(isReadCarData)
        .HR_FIELD(Setting_AiCar1)
        .HR_FIELD(Setting_AiCar2)
        .HR_FIELD(CarController1)
        .HR_FIELD(CarController2)
        .readOnly("heldForCountdown", [](const StartPoint& s) { return s.heldForCountdown(); })
        .HR_OPERATION(OnCheckLoadControll)
        .HR_OPERATION(ControlDestroye);
}

namespace {
// The controller sits on the car's first child, not on its root; a car without that child or
// component gives null.
CarController* controllerOf(hr::GameObject& car) {
    hr::GameObject* body = car.child(0);
    return body ? body->getComponent<CarController>() : nullptr;
}
}  // namespace

void StartPoint::onStart() {
    // Returning here also keeps the routine from starting, so spawnOpponent never has to pick from
    // an empty roster.
    if (cars.empty()) {
        engine().log().error("StartPoint: no car templates");
        return;
    }
    int selected = SavedData(engine().preferences()).getInt(keys::kSelectedCar);
    if (selected < 0 || selected >= static_cast<int>(cars.size())) {
        // A saved index from another build or a hand edit must not stop the race.
        engine().log().warning("StartPoint: saved car {} is not in the roster of {}; driving car 0", selected,
                               cars.size());
        selected = 0;
    }
    hr::Vec3 position = transform().position();
    hr::GameObject& car =
        engine().instantiate(cars[static_cast<size_t>(selected)], position, transform().eulerAngles());
    playerCar = controllerOf(car);
    startRoutine(LoadAiCarsForAbTest(), "LoadAiCarsForAbTest");
}

hr::GameObject* StartPoint::spawnOpponent(float ahead, const char* bodyTag, const char* coinTag,
                                          int bodyOrder, int wheelOrder, hr::Ref<CarController>& controller,
                                          hr::Ref<hillrace::Setting_AiCar>& settings) {
    int pick = engine().random().range(0, static_cast<int>(cars.size()));
    hr::GameObject& car = engine().instantiate(cars[static_cast<size_t>(pick)], transform().position(),
                                               transform().eulerAngles());
    hr::Vec3 grid = transform().position();
    // ahead is added along x only: the two calls give leads of 30 and 60 over the player, who
    // starts on the grid itself. z is set to 0 whatever the grid's own depth.
    car.transform().setPosition({grid.x + ahead, grid.y, 0.0f});
    controller = controllerOf(car);
    settings = car.getComponent<hillrace::Setting_AiCar>();
    if (settings) {
        settings->OnCheckChangeTag(bodyTag, coinTag, bodyOrder);
        settings->OnCheckChangeLayer("IgnoreRaycast1");
        settings->OnCheckChangeLayerOrder(wheelOrder);
    }
    if (controller) {
        // Righting is switched on for opponents alone; the player's car is spawned in onStart and
        // does not pass here.
        if (auto* righting = controller->gameObject().getComponent<OpponentRighting>())
            righting->setEnabled(true);
    }
    return &car;
}

hr::Routine StartPoint::LoadAiCarsForAbTest() {
    // Counted from the routine's start, the first opponent appears at 0.3 s, the second at 0.5 s,
    // and the release is decided at 1.0 s.
    co_await hr::wait(0.3);
    Newcar = spawnOpponent(30.0f, "Car1", "CoinTrigger1", 6, 8, CarController1, Setting_AiCar1);
    co_await hr::wait(0.2);
    Newcar1 = spawnOpponent(60.0f, "Car2", "CoinTrigger2", 4, 5, CarController2, Setting_AiCar2);
    co_await hr::wait(0.5);
    // With a countdown in the scene the race waits for its go signal, which opens the pedals, sets the
    // opponents off and gives every car its race power; the display shows now, so a finger can already
    // rest on the gas.
    const bool held = heldForCountdown();
    if (!held) isRace = true;
    if (BubbleLoad::instance) BubbleLoad::instance->OnCheckEnableObj();
    if (held) {
        isReadCarData = true;
        co_return;
    }
    // Without a countdown the farther opponent sets off first and the nearer one half a second
    // later.
    if (CarController2) CarController2->isAI = true;
    co_await hr::wait(0.5);
    if (CarController1) CarController1->isAI = true;
    // Every car present gets OnCheckLoadAi before the first waitPower call; OnCheckLoadControll
    // keeps the same order.
    for (CarController* car : {CarController1.get(), CarController2.get(), playerCar.get()}) {
        if (car) car->OnCheckLoadAi();
    }
    for (CarController* car : {playerCar.get(), CarController2.get(), CarController1.get()}) {
        if (car) car->waitPower();
    }
    isReadCarData = true;
}

// soundId goes from 3 to 4 on the go tick before OnCheckBeepSoundEnd runs, so the hold is already
// over when that tick releases the cars. A disabled countdown holds nothing.
bool StartPoint::heldForCountdown() const {
    return StartSound_Controller::instance && StartSound_Controller::instance->enabled() &&
           StartSound_Controller::instance->soundId <= 3;
}

// The player's maxSpeed is left alone; only its smoke target changes, and that before its
// OnCheckLoadAi call.
void StartPoint::OnCheckLoadControll() {
    for (CarController* opponent : {CarController1.get(), CarController2.get()}) {
        if (!opponent) continue;
        opponent->isAI = true;
        opponent->maxSpeed = 15.0f;
        opponent->smokeTargetSpeed = 14.0f;
    }
    if (CarController1) CarController1->OnCheckLoadAi();
    if (CarController2) CarController2->OnCheckLoadAi();
    if (playerCar) {
        playerCar->smokeTargetSpeed = 22.0f;
        playerCar->OnCheckLoadAi();
    }
    for (CarController* car : {CarController2.get(), CarController1.get(), playerCar.get()}) {
        if (car) car->waitPower();
    }
}

void StartPoint::ControlDestroye() {
    if (Newcar) engine().destroy(*Newcar);
    if (Newcar1) engine().destroy(*Newcar1);
}

}  // namespace hillrace
