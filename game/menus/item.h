#pragma once
// One entry of a home-screen list: its best-distance and price labels, the mask drawn over it while it
// is locked, its price in coins, and the badge of a map whose race is still to come.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hillrace {

class Item final : public hr::Component {
    HR_COMPONENT(Item)
  public:
    hr::Ref<hr::Text> bestScore;
    hr::Ref<hr::Text> mapPrice;
    hr::Ref<hr::Image> lockMask;
    int price = 0;
    hr::Ref<hr::GameObject> comingSoon;

    static void describe(hr::TypeBuilder<Item>& type) {
        type.HR_FIELD(bestScore).HR_FIELD(mapPrice).HR_FIELD(lockMask).HR_FIELD(price).HR_FIELD(comingSoon);
    }
};

}  // namespace hillrace
