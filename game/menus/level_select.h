#pragma once
// The older level list: a lock and a price per level, bought with coins (the first level is always
// open); Select (or Buy on an open level) stores the level and moves from this menu to the next. The
// level buttons set the level first (SetLevelID), and the list item nearest the centre sets it too.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace hillrace {

class LevelSelect final : public hr::Component {
    HR_COMPONENT(LevelSelect)
  public:
    int id = 0;
    hr::Ref<hr::Text> CoinsTXT;
    std::vector<int> priceList;
    std::vector<hr::Ref<hr::Text>> levelTexts;
    std::vector<hr::Ref<hr::GameObject>> locks;
    hr::Ref<hr::GameObject> shop;
    hr::Ref<hr::GameObject> nextMenu;
    hr::Ref<hr::GameObject> currentMenu;

    void SetLevelID(int num) { id = num; }
    void Buy(int num);
    void Select();

    static void describe(hr::TypeBuilder<LevelSelect>& type);

  protected:
    void onStart() override;

  private:
    bool open(int level) const;
};

}  // namespace hillrace
