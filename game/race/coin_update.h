#pragma once
// Shows the stored coin balance on a menu screen; told to refresh after a rewarded grant.

#include "platform/engine/component.h"
#include "platform/ui/text.h"

namespace hillrace {

class Coin_Update final : public hr::Component {
    HR_COMPONENT(Coin_Update)
  public:
    static inline hr::Ref<Coin_Update> instance;
    hr::Ref<hr::Text> CoinText;

    void OnCheckCoiUpdate();

    static void describe(hr::TypeBuilder<Coin_Update>& type);

  protected:
    void onEnable() override { OnCheckCoiUpdate(); }
    void onStart() override { instance = this; }
};

}  // namespace hillrace
