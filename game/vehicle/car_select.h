#pragma once
// The older car list: a lock per car, bought with coins; Select (or Buy on an owned car) stores the car
// and moves from this menu to the next. The list item nearest the centre sets the current car.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace hillrace {

class CarSelect final : public hr::Component {
    HR_COMPONENT(CarSelect)
  public:
    int id = 0;
    hr::Ref<hr::Text> CoinsTXT;
    std::vector<int> priceList;
    std::vector<hr::Ref<hr::GameObject>> locks;
    hr::Ref<hr::GameObject> shop;
    hr::Ref<hr::GameObject> nextMenu;
    hr::Ref<hr::GameObject> currentMenu;

    void SetCarID(int num) { id = num; }
    void Buy(int num);
    void Select();

    static void describe(hr::TypeBuilder<CarSelect>& type);

  protected:
    void onStart() override;

  private:
    bool owned(int car) const;
    void choose(int car);
};

}  // namespace hillrace
