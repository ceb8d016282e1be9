#pragma once
// The screen an advert is shown in, at the root of a screen template: the house advert (its three
// pictures and its line), its label ("Ad", or "Test Ad" from a test unit), and for the full-screen formats
// the close button and a countdown. With the local ad network the clocks run in real time, so a paused game
// does not hold them: an interstitial offers its close button after a short delay; a rewarded advert counts
// down and earns its reward at the end, and its close button, pressed before then, asks whether to leave
// without the reward. With the scripted back end nothing runs by itself: the close button is there at once,
// and the reward comes when the script says.
//
// The template's buttons call Click (on the advert), Close, Leave and KeepWatching. A full-screen advert
// takes every key while it is up, so nothing beneath it (a pause menu, a screen's focus) hears them:
// Escape, or a gamepad's B, does what Back does.

#include <cstdint>
#include <string>

#include "platform/ads/ad_record.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hr {

class AdScreen final : public Component {
    HR_COMPONENT(AdScreen)
  public:
    // A banner's frame, placed and sized by the network.
    Ref<RectTransform> frame;
    // The house advert's pictures, back to front.
    Ref<Image> background;
    Ref<Image> midground;
    Ref<Image> foreground;
    Ref<Text> headline;
    Ref<Text> label;
    Ref<GameObject> closeButton;
    Ref<Text> countdown;
    // The question a rewarded advert asks when it is closed before its end.
    Ref<GameObject> leavePanel;

    // Takes the advert: its house advert, and the clock of its format. `seconds` is the close delay of
    // an interstitial or the length of a rewarded advert.
    void present(const AdRecord& record, bool timed, float seconds);
    // The reward has been earned: the countdown says so and closing ends the advert.
    void rewardEarned();

    void Click();
    void Close();
    void Leave();
    void KeepWatching();
    // What Escape does: answers the leave question by watching on, else closes as the close button
    // would, and does nothing while that button is held back.
    void Back();

    uint64_t adId() const { return adId_; }
    float secondsLeft() const { return secondsLeft_; }

    static void describe(TypeBuilder<AdScreen>& type);

  protected:
    void onFrame() override;
    void onDisable() override;

  private:
    bool rewarded() const;
    void showCountdown();
    void raise(AdEvent event);
    void showPicture(Image* image, const std::string& picture);
    void takeKeys();
    void releaseKeys();

    uint64_t adId_ = 0;
    AdFormat format_ = AdFormat::Banner;
    bool timed_ = false;
    float secondsLeft_ = 0;
    bool impressionRecorded_ = false;
    bool rewardEarned_ = false;
    int keyFilter_ = 0;
    bool backPressed_ = false;
};

}  // namespace hr
