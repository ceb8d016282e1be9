#pragma once
// The loading screen of menu and race scenes: switched on, it loads its target scene behind a progress
// bar, shows the centre banner while it is on and can ask for an interstitial. It loads once: switched on
// again while loading, it goes on with the load it has.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/engine/component.h"
#include "platform/ui/image.h"

namespace hillrace {

class Loading_GamePlay final : public hr::Component {
    HR_COMPONENT(Loading_GamePlay)
  public:
    std::vector<std::string> sceneName;
    hr::Ref<hr::Image> slider;
    bool Is_Ad = false;
    bool Is_GamePlay = false;
    std::shared_ptr<hr::AsyncOperation> sceneToLoad;

    void LoadNextScene();
    void CallToNextScene();

    // The scene this screen opens: element "currentTrack" - 1 of the list for a race, else element 0.
    std::string targetScene() const;

    static void describe(hr::TypeBuilder<Loading_GamePlay>& type);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    hr::Routine Starttemp();
    hr::Routine PreLoadScene();
    hr::Routine DeleteExtraAsset();

    bool loading_ = false;
};

}  // namespace hillrace
