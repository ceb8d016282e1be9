#pragma once
// The boot loader of the first scene: once privacy consent is settled it loads the first menu scene
// behind a progress bar, holds it until the bar is full and a second has passed, then switches.

#include <memory>
#include <string>

#include "platform/engine/async_operation.h"
#include "platform/engine/component.h"
#include "platform/ui/image.h"

namespace hillrace {

class Loading_Start final : public hr::Component {
    HR_COMPONENT(Loading_Start)
  public:
    std::string sceneName;
    hr::Ref<hr::Image> slider;
    std::shared_ptr<hr::AsyncOperation> sceneToLoad;

    void OnCheckStart();
    void LoadNextScene();
    void CallToNextScene();

    static void describe(hr::TypeBuilder<Loading_Start>& type);

  private:
    hr::Routine Starttemp();
    hr::Routine PreLoadScene();
    hr::Routine DeleteExtraAsset();

    bool started_ = false;
};

}  // namespace hillrace
