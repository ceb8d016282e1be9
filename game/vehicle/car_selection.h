#pragma once
// The vehicle screen: every car of the roster with a lock overlay (its name is the car's ownership key),
// a price, a buy control and a drive button; reward cars are unlocked by a rewarded video instead of
// coins. Driving an owned car stores it and shows the loading screen of the chosen map's race.

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text.h"

namespace hillrace {

class Car_Selection final : public hr::Component {
    HR_COMPONENT(Car_Selection)
  public:
    static constexpr int kPriceStep = 1200;

    std::vector<hr::Ref<hr::GameObject>> lockImages;
    std::vector<hr::Ref<hr::Text>> carPriceTexts;
    std::vector<hr::Ref<hr::GameObject>> car_btn;
    std::vector<bool> Call_Reward;
    hr::Ref<hr::GameObject> Loading;
    hr::Ref<hr::GameObject> Notenough;
    hr::Ref<hr::Text> coinprice;
    hr::Ref<hr::AudioSource> click;
    hr::Ref<hr::AudioSource> pur;
    hr::Ref<hr::ParticleSystem> happy;
    hr::Ref<hr::GameObject> scroll;
    std::string unlockedCars;
    std::vector<int> unlockedCarsList;
    int playerCoins = 0;
    int carPrice = 0;
    int index1 = 0;

    void BuyACars(int index);
    void OnCheckLoadReward();
    void OnChekcLoadGame(int index);
    void checkback();

    static void describe(hr::TypeBuilder<Car_Selection>& type);

  protected:
    void onStart() override;

  private:
    void loadOwnership();
    void greyOutRewardCars();
    void unlock(int index);
    void showCoins();
    hr::GameObject* lockOf(int index) const;
};

}  // namespace hillrace
