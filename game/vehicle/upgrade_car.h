#pragma once
// The home screen's upgrade panel for the selected car: four part tiles (engine, suspension, speed,
// fuel), the chosen part's price line, description and heading, one upgrade button that buys the
// chosen part's next level through the home screen's balance, and the start of the race.

#include <string>
#include <vector>

#include "game/vehicle/upgrade_item.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/text.h"

namespace hillrace {

class UpgradeCar final : public hr::Component {
    HR_COMPONENT(UpgradeCar)
  public:
    hr::Sprite _select;
    hr::Sprite _unSelect;
    std::vector<hr::Ref<UpgradeItem>> _item;
    hr::Ref<hr::Text> priceText;
    hr::Ref<hr::Text> contentText;
    hr::Ref<hr::Text> headText;
    int _type = 0;
    hr::Ref<hr::GameObject> loading;
    int id = 0;

    void SetChooseItem(int _index);
    void Upgrade();
    void EngineUpgrade();
    void SuspensionUpgrade();
    void SpeedUpgrade();
    void FuelUpgrade();
    void StartGame();
    void LoadUpgrade();

    static void describe(hr::TypeBuilder<UpgradeCar>& type);

  protected:
    // Every time the panel opens, for the car chosen just before.
    void onEnable() override;

  private:
    void upgradePart(int part);
    std::string key(int part) const;
    int level(int part) const;
    void showLevel(int part);
    void showPrice(int part);
};

}  // namespace hillrace
