/*
 * Runs one advert's screen: it fills in the template's pictures and texts, keeps the clock and
 * reports what happens to the ads service. present comes first, as it sets the id that raise sends
 * with each event, and onFrame leaves the clock alone while that id is 0. Buttons, the Escape key
 * and the clock all end in raise; the screen does not take itself down, and an earned reward is
 * marked here only when rewardEarned is called.
 */
#include "platform/ads/ad_screen.h"

#include <cmath>
#include <utility>

#include "platform/ads/ads_service.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace hr {

void AdScreen::describe(TypeBuilder<AdScreen>& type) {
    type.HR_FIELD(frame)
        .HR_FIELD(background)
        .HR_FIELD(midground)
        .HR_FIELD(foreground)
        .HR_FIELD(headline)
        .HR_FIELD(label)
        .HR_FIELD(closeButton)
        .HR_FIELD(countdown)
        .HR_FIELD(leavePanel)
        .readOnly("adId", [](const AdScreen& s) { return static_cast<long long>(s.adId_); })
        .readOnly("format", [](const AdScreen& s) { return std::string(enumName(s.format_)); })
        .readOnly("timed", [](const AdScreen& s) { return s.timed_; })
        .readOnly("secondsLeft", [](const AdScreen& s) { return s.secondsLeft_; })
        .readOnly("rewardEarned", [](const AdScreen& s) { return s.rewardEarned_; })
        .HR_OPERATION(Click)
        .HR_OPERATION(Close)
        .HR_OPERATION(Leave)
        .HR_OPERATION(KeepWatching)
        .HR_OPERATION(Back);
}

bool AdScreen::rewarded() const {
    return format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
}

void AdScreen::showPicture(Image* image, const std::string& picture) {
    if (!image || picture.empty()) return;
    auto* render = engine().subsystem<RenderSystem>();
    if (!render) return;
    // A picture that find rejects is logged and the template's own one stays, so a wrong name
    // costs one picture and not the advert.
    try {
        image->sprite = render->sprites().find(picture);
    } catch (const ValueError& e) {
        engine().log().warning("ads: house advert picture: {}", e.what());
    }
}

void AdScreen::present(const AdRecord& record, bool timed, float seconds) {
    adId_ = record.id;
    format_ = record.format();
    timed_ = timed;
    // Zero on an untimed screen, which makes the test for the close button below offer it at once.
    secondsLeft_ = timed ? seconds : 0;
    impressionRecorded_ = false;
    rewardEarned_ = record.rewardEarned;
    if (const HouseAdvert* advert = record.creative) {
        showPicture(background.get(), advert->background);
        showPicture(midground.get(), advert->midground);
        showPicture(foreground.get(), advert->foreground);
        if (Text* line = headline.get()) line->text = advert->headline;
    }
    if (Text* badge = label.get()) badge->text = record.test ? "Test Ad" : "Ad";
    if (GameObject* leave = leavePanel.get()) leave->setActive(false);
    // An interstitial holds its close button back while its clock runs; the others offer it at once.
    if (GameObject* close = closeButton.get())
        close->setActive(!(format_ == AdFormat::Interstitial && secondsLeft_ > 0));
    showCountdown();
    if (format_ == AdFormat::Banner)
        releaseKeys();
    else
        takeKeys();
}

void AdScreen::takeKeys() {
    // present can run again on a screen that already holds the keys. A second filter would
    // overwrite the first one's id, and the first could then not be removed.
    if (keyFilter_ != 0) return;
    keyFilter_ = engine().input().addKeyFilter([this](const std::string& key) {
        // The press is only noted here; the next onFrame acts on it.
        if (key == "Escape") backPressed_ = true;
        return true;
    });
}

void AdScreen::releaseKeys() {
    if (keyFilter_ == 0) return;
    engine().input().removeKeyFilter(keyFilter_);
    keyFilter_ = 0;
    backPressed_ = false;
}

// The filter captures this screen and takes every key, so it must not outlast the time the screen
// is enabled.
void AdScreen::onDisable() {
    releaseKeys();
}

void AdScreen::rewardEarned() {
    // AdScreens::update calls this at each update of a showing advert whose reward is earned, so
    // repeats must change nothing.
    if (rewardEarned_) return;
    rewardEarned_ = true;
    // Stops the clock as well: if the reward comes before the countdown ends, onFrame does not
    // raise it a second time.
    secondsLeft_ = 0;
    if (GameObject* leave = leavePanel.get()) leave->setActive(false);
    showCountdown();
}

void AdScreen::showCountdown() {
    Text* clock = countdown.get();
    if (!clock) return;
    std::string text;
    // Rounded up, so 2.1 seconds left reads 3 and a running clock does not show 0.
    int whole = static_cast<int>(std::ceil(secondsLeft_));
    if (format_ == AdFormat::Interstitial && secondsLeft_ > 0) {
        text = "Close in " + std::to_string(whole);
    } else if (rewarded()) {
        if (rewardEarned_)
            text = "Reward earned";
        else if (timed_)
            text = "Reward in " + std::to_string(whole) + " s";
        else
            text = "Watch to the end for the reward";
    }
    clock->text = text;
    // With nothing to say, for a banner or an interstitial whose delay is over, the text's object
    // is hidden.
    clock->gameObject().setActive(!text.empty());
}

void AdScreen::onFrame() {
    // Handled before the timed check, so Escape works on untimed screens too. The flag is cleared
    // before Back runs, so one press acts once.
    if (std::exchange(backPressed_, false)) Back();
    if (!timed_ || adId_ == 0) return;
    if (!impressionRecorded_) {
        impressionRecorded_ = true;
        raise(AdEvent::Impression);
    }
    // The clock stands while the player is asked whether to leave.
    if (secondsLeft_ <= 0 || (leavePanel && leavePanel->activeSelf())) return;
    secondsLeft_ -= time().realDelta();
    // The step may overshoot: 0.02 left less a frame of 0.03 gives -0.01, which is set to 0. The
    // check above then returns on later frames, so the end of the clock is handled once.
    if (secondsLeft_ <= 0) {
        secondsLeft_ = 0;
        if (format_ == AdFormat::Interstitial) {
            if (GameObject* close = closeButton.get()) close->setActive(true);
        }
        if (rewarded()) raise(AdEvent::EarnedReward);
    }
    showCountdown();
}

void AdScreen::Click() {
    raise(AdEvent::Clicked);
}

void AdScreen::Close() {
    // A template without a leave panel cannot ask, so the advert closes at once even if the reward
    // is not earned.
    if (rewarded() && !rewardEarned_ && leavePanel) {
        leavePanel->setActive(true);
        return;
    }
    raise(AdEvent::Closed);
}

// Raises Closed directly; going through Close would only open the question again.
void AdScreen::Leave() {
    raise(AdEvent::Closed);
}

void AdScreen::KeepWatching() {
    if (GameObject* leave = leavePanel.get()) leave->setActive(false);
}

void AdScreen::Back() {
    if (leavePanel && leavePanel->activeSelf()) {
        KeepWatching();
        return;
    }
    if (closeButton && closeButton->activeSelf()) Close();
}

void AdScreen::raise(AdEvent event) {
    if (auto* service = engine().subsystem<AdsService>()) service->raise(adId_, event);
}

}  // namespace hr
