#pragma once
// Asks for an interstitial through the scene's ad facade when its object becomes active, and whenever
// a button calls it, but only while the network is reachable.

#include "platform/engine/component.h"

namespace hillrace {

class AdsCaller_Qx final : public hr::Component {
    HR_COMPONENT(AdsCaller_Qx)
  public:
    void CallingAdsThroughAssignIds();

    static void describe(hr::TypeBuilder<AdsCaller_Qx>& type);

  protected:
    void onEnable() override;
};

}  // namespace hillrace
