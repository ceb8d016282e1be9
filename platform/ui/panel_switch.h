#pragma once
// Button actions that show and hide objects (panels, badges) by reference: Show, Hide, Toggle.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace hr {

class PanelSwitch final : public Component {
    HR_COMPONENT(PanelSwitch)
  public:
    void Show(Ref<GameObject> target);
    void Hide(Ref<GameObject> target);
    void Toggle(Ref<GameObject> target);

    static void describe(TypeBuilder<PanelSwitch>& type);
};

}  // namespace hr
