#pragma once
// The start grid: spawns the chosen car, then two computer opponents ahead of it, re-tags them so they
// collect nothing and do not disturb the player, releases the race and sets the race power. In a scene
// with a start countdown the release and the race power wait for the countdown's go signal.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace hillrace {

class CarController;
class Setting_AiCar;

class StartPoint final : public hr::Component {
    HR_COMPONENT(StartPoint)
  public:
    static inline hr::Ref<StartPoint> instance;
    std::vector<hr::TemplateRef> cars;
    hr::Ref<CarController> playerCar;
    bool isRace = false;
    bool IsRacePress = false;
    hr::Ref<hr::GameObject> Newcar;
    hr::Ref<hr::GameObject> Newcar1;
    static inline bool isReadCarData = false;
    hr::Ref<hillrace::Setting_AiCar> Setting_AiCar1;
    hr::Ref<hillrace::Setting_AiCar> Setting_AiCar2;
    hr::Ref<CarController> CarController1;
    hr::Ref<CarController> CarController2;

    void OnCheckLoadControll();
    void ControlDestroye();
    // Whether the scene's start countdown holds the release: it has not yet given the go signal.
    bool heldForCountdown() const;

    static void describe(hr::TypeBuilder<StartPoint>& type);

  protected:
    void onCreate() override { instance = this; }
    void onStart() override;

  private:
    hr::Routine LoadAiCarsForAbTest();
    // Spawns a random template `ahead` metres in front of the grid and makes it an opponent.
    hr::GameObject* spawnOpponent(float ahead, const char* bodyTag, const char* coinTag, int bodyOrder,
                                  int wheelOrder, hr::Ref<CarController>& controller,
                                  hr::Ref<hillrace::Setting_AiCar>& settings);
};

}  // namespace hillrace
