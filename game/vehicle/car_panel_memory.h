#pragma once
// The vehicle screen's snapping scroll view remembers its panel: while the active scene is
// "Vehicle_Setting", every move to a panel stores its index under "SetPanel", and the view opens at the
// stored panel. Bound to the view's onPanelChanged as StorePanel.

#include "platform/engine/component.h"
#include "platform/ui/scroll_snap.h"

namespace hillrace {

class CarPanelMemory final : public hr::Component {
    HR_COMPONENT(CarPanelMemory)
  public:
    hr::Ref<hr::ScrollSnap> scrollView;

    void StorePanel(int panel);

    static void describe(hr::TypeBuilder<CarPanelMemory>& type);

  protected:
    void onStart() override;

  private:
    bool onVehicleScreen();
};

}  // namespace hillrace
