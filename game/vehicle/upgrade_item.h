#pragma once
// One part tile of the home screen's upgrade panel: its level label, its border, the price of each
// level (their number is the part's top level) and its description.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hillrace {

class UpgradeItem final : public hr::Component {
    HR_COMPONENT(UpgradeItem)
  public:
    hr::Ref<hr::Text> levelInfo;
    hr::Ref<hr::Image> _border;
    std::vector<int> price;
    std::string _content;

    static void describe(hr::TypeBuilder<UpgradeItem>& type) {
        type.HR_FIELD(levelInfo).HR_FIELD(_border).HR_FIELD(price).HR_FIELD(_content);
    }
};

}  // namespace hillrace
