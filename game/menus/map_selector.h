#pragma once
// The home screen's lists: the maps (LEVEL) or the vehicles (VEHICLE), each entry with its lock mask,
// its price and, for a map, the best distance. Choosing an unlocked entry stores it and moves the home
// screen on to its next panel; choosing a locked one buys it when the balance allows.

#include <string>
#include <vector>

#include "game/menus/item.h"
#include "platform/engine/component.h"
#include "platform/engine/enum_codec.h"
#include "platform/engine/object.h"

namespace hillrace {

enum class ITEM_TYPE { LEVEL = 0, VEHICLE = 1 };

}  // namespace hillrace

template <>
struct hr::EnumNames<hillrace::ITEM_TYPE> {
    static constexpr std::string_view what = "an item type";
    static constexpr EnumName<hillrace::ITEM_TYPE> names[] = {{hillrace::ITEM_TYPE::LEVEL, "LEVEL"},
                                                              {hillrace::ITEM_TYPE::VEHICLE, "VEHICLE"}};
};

namespace hillrace {

class MapSelector final : public hr::Component {
    HR_COMPONENT(MapSelector)
  public:
    std::vector<hr::Ref<Item>> _item;
    hr::Ref<hr::GameObject> purchasePanel;
    ITEM_TYPE _type = ITEM_TYPE::LEVEL;

    void ChooseItem(int _index);
    void LoadItemInfor();

    static void describe(hr::TypeBuilder<MapSelector>& type);

  protected:
    void onStart() override;

  private:
    std::string flag(int index) const;
    bool unlocked(int index) const;
    bool playable(int index) const;
};

}  // namespace hillrace
