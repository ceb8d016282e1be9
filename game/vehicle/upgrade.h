#pragma once
// The older stand-alone upgrade screen: a level label and a price label per part (engine, suspension,
// fuel, speed), a buy button each, the coin balance, a control-assist switch and its own race start.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace hillrace {

class Upgrade final : public hr::Component {
    HR_COMPONENT(Upgrade)
  public:
    std::vector<int> enginePrice;
    std::vector<int> fuelPrice;
    std::vector<int> suspensionPrice;
    std::vector<int> speedPrice;
    int id = 0;
    hr::Ref<hr::Text> CoinsTXT;
    hr::Ref<hr::Text> TorqueTXT;
    hr::Ref<hr::Text> SuspensionTXT;
    hr::Ref<hr::Text> FuelTXT;
    hr::Ref<hr::Text> SpeedTXT;
    hr::Ref<hr::Text> priceTorqueTXT;
    hr::Ref<hr::Text> priceSuspensionTXT;
    hr::Ref<hr::Text> priceFuelTXT;
    hr::Ref<hr::Text> priceSpeedTXT;
    hr::Ref<hr::GameObject> Shop;
    hr::Ref<hr::GameObject> Loading;
    hr::AudioClip Buy;
    hr::AudioClip Caution;
    hr::Ref<hr::AudioSource> audioSource;
    hr::Ref<hr::Toggle> ControllAsist;

    void LoadUpgrade();
    void EngineUpgrade();
    void SuspensionUpgrade();
    void FuelUpgrade();
    void SpeedUpgrade();
    void StartGame();
    void SetControll();

    static void describe(hr::TypeBuilder<Upgrade>& type);

  protected:
    // Every time the screen opens, for the car chosen just before.
    void onEnable() override { LoadUpgrade(); }

  private:
    struct Part {
        std::string key;
        const std::vector<int>& prices;
        hr::Ref<hr::Text>& levelLabel;
        hr::Ref<hr::Text>& priceLabel;
    };
    Part part(int index);
    void buy(int index);
    void showPrice(const Part& p, int level);
    void play(const hr::AudioClip& clip);
    hr::Routine storeAssistance();
};

}  // namespace hillrace
