#pragma once
// The privacy panel of the boot scene: on the first launch it holds the boot loader until the player
// accepts the privacy policy; once accepted ("pp" is 1) it lets the loader go on at once. Accepting is
// also the player's consent to the game's analytics file.

#include "game/menus/loading_start.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/event_list.h"

namespace hillrace {

class PrivacyPanel_Qx final : public hr::Component {
    HR_COMPONENT(PrivacyPanel_Qx)
  public:
    hr::Ref<hr::GameObject> PPPanel;
    hr::EventList OnAcceptPolicy;
    hr::Ref<Loading_Start> loadingHandeler;

    void AcceptOurPrivacyPolicy();
    void VisitWebsite();

    static void describe(hr::TypeBuilder<PrivacyPanel_Qx>& type);

  protected:
    void onStart() override;

  private:
    void beginWaitForNetwork();
    void consent();
};

}  // namespace hillrace
