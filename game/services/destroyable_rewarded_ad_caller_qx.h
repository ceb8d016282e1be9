#pragma once
// A rewarded-video lock over an item: a child of the item's object, whose button it keeps disabled
// until a video is watched. Its own button opens the popup that offers the video; the popup's button
// starts it. Once watched, the key named after the lock object holds 1 and the lock is gone for good.
// In a run without adverts the lock stays, greyed out and without its video mark, so no popup offers a
// video that could never be watched.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"

namespace hillrace {

class DestroyableRewardedAdCaller_Qx final : public hr::Component {
    HR_COMPONENT(DestroyableRewardedAdCaller_Qx)
  public:
    hr::Ref<hr::GameObject> Popup;
    hr::Ref<hr::Button> VideoCall;

    void CallRewardedVideo();
    void OnCheckCallButton();
    void VideoWatches();

    static void describe(hr::TypeBuilder<DestroyableRewardedAdCaller_Qx>& type);

  protected:
    void onEnable() override;

  private:
    hr::Button* parentButton() const;
};

}  // namespace hillrace
