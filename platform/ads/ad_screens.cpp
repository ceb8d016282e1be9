/*
 * Keeps a screen open for each visible advert that has a usable template, and holds space at the
 * top of the interface for a top banner. update compares a record with open_, which maps advert
 * ids to screen objects, and then opens, refreshes or removes its screen. topStripHolder_
 * remembers which banner set the inset, so that removing it gives the space back. The screens are
 * kept across loads, so it falls to remove and the destructor to destroy them.
 */
#include "platform/ads/ad_screens.h"

#include "platform/ads/ad_screen.h"
#include "platform/engine/engine.h"
#include "platform/ui/user_interface.h"

namespace hr {

namespace {

struct Placement {
    Vec2 anchor;  // also the pivot: the frame stands in that corner or at that middle
};

// Coordinates run from 0 at the left and bottom to 1 at the right and top, so TopRight is {1, 1}
// and Bottom is {0.5, 0}.
Placement placementOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {{0.5f, 1.0f}};
        case AdPosition::Bottom:
            return {{0.5f, 0.0f}};
        case AdPosition::Center:
            return {{0.5f, 0.5f}};
        case AdPosition::TopLeft:
            return {{0.0f, 1.0f}};
        case AdPosition::TopRight:
            return {{1.0f, 1.0f}};
        case AdPosition::BottomLeft:
            return {{0.0f, 0.0f}};
        case AdPosition::BottomRight:
            return {{1.0f, 0.0f}};
    }
    return {{0.5f, 0.5f}};
}

}  // namespace

AdScreens::~AdScreens() {
    for (auto& [id, object] : open_) {
        if (GameObject* screen = object.get()) engine_.destroy(*screen);
    }
}

AdScreen* AdScreens::screenOf(uint64_t id) const {
    auto found = open_.find(id);
    if (found == open_.end()) return nullptr;
    GameObject* object = found->second.get();
    // An entry whose object is gone counts as no screen, so update opens a new one, which replaces
    // the entry.
    return object ? object->getComponent<AdScreen>() : nullptr;
}

void AdScreens::holdTopStrip(const AdRecord& record, bool held) {
    if (record.slot != AdSlot::BannerTop) return;
    auto* ui = engine_.subsystem<UserInterface>();
    if (!ui) return;
    // The inset matches the banner's drawn height: 50 at 1.5 canvas units per dp gives 75.
    ui->setTopInset(held ? static_cast<float>(record.size.height) * settings_.canvasUnitsPerDp : 0.0f);
    topStripHolder_ = held ? record.id : 0;
}

void AdScreens::update(const AdRecord& record) {
    holdTopStrip(record, record.visible());
    if (!record.visible()) {
        remove(record.id);
        return;
    }
    if (AdScreen* screen = screenOf(record.id)) {
        // An open screen takes only the reward from the record. present is not run again, as that
        // would start its clock afresh.
        if (record.rewardEarned) screen->rewardEarned();
        return;
    }
    open(record);
}

void AdScreens::remove(uint64_t id) {
    // AdNetwork::removed passes only an id, with no record to tell the slot, so the remembered
    // holder decides whether the inset is cleared.
    if (id == topStripHolder_) {
        if (auto* ui = engine_.subsystem<UserInterface>()) ui->setTopInset(0);
        topStripHolder_ = 0;
    }
    auto found = open_.find(id);
    if (found == open_.end()) return;
    if (GameObject* screen = found->second.get()) engine_.destroy(*screen);
    open_.erase(found);
}

AdScreen* AdScreens::open(const AdRecord& record) {
    AdFormat format = record.format();
    auto name = settings_.screens.find(record.slot);
    std::shared_ptr<const Template> source;
    if (name != settings_.screens.end()) {
        try {
            source = engine_.resources().loadTemplate(name->second);
        } catch (const DataError& e) {
            engine_.log().error("ads: the screen template {} is broken: {}", name->second, e.what());
        }
    }
    // A template that failed to load arrives here too, after its error has been logged.
    if (!source) {
        // Said once a format: the advert still counts as shown, the player just sees nothing of it.
        if (missingTemplates_.insert(record.slot).second)
            engine_.log().warning("ads: no screen template for {} adverts; they are not drawn",
                                  enumName(record.slot));
        return nullptr;
    }
    GameObject& object = engine_.instantiate(TemplateRef{name->second, source});
    object.setName("AdScreen_" + std::string(enumName(record.slot)));
    engine_.keepAcrossLoads(object);
    AdScreen* screen = object.getComponent<AdScreen>();
    if (!screen) {
        engine_.log().error("ads: the screen template {} has no AdScreen at its root", name->second);
        engine_.destroy(object);
        return nullptr;
    }
    // Entered only once the AdScreen is known to be there; the failures above leave no entry, so a
    // later update tries again.
    open_[record.id] = Ref<GameObject>(object);

    float seconds = 0;
    if (record.isBanner()) {
        if (RectTransform* frame = screen->frame.get()) {
            Placement at = placementOf(record.position);
            // Anchors and pivot share one point and the offset is zero, so the frame sits flush in
            // its corner, edge or middle. With the anchors together, sizeDelta is the full size:
            // 320 by 50 at 1.5 gives 480 by 75.
            frame->anchorMin = frame->anchorMax = frame->pivot = at.anchor;
            frame->anchoredPosition = {0, 0};
            frame->sizeDelta = {static_cast<float>(record.size.width) * settings_.canvasUnitsPerDp,
                                static_cast<float>(record.size.height) * settings_.canvasUnitsPerDp};
        }
    } else {
        if (format == AdFormat::Interstitial) seconds = settings_.interstitialCloseAfter;
        if (format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial)
            seconds = settings_.rewardedSeconds;
    }
    // seconds is still 0 for a banner, which has no clock; present itself drops the time when the
    // screens are not timed.
    screen->present(record, timed_, seconds);
    return screen;
}

}  // namespace hr
