/*
 * Moves a row of panels by one number, position_, the distance the content has shifted left. While
 * a finger drags, the pointer methods write it; otherwise onFrame eases it towards current_ times
 * spacing_. The release chooses the new current panel, and refreshVisuals then places the content
 * and the active children from these values. spacing_ is the spacing in effect, which can differ
 * from the `spacing` field.
 */
#include "platform/ui/scroll_snap.h"

#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/ui/user_interface.h"

namespace hr {

void ScrollSnap::describe(TypeBuilder<ScrollSnap>& type) {
    type.HR_FIELD(content);
    type.HR_FIELD(startPanel);
    type.HR_FIELD(spacing);
    type.HR_FIELD(snapTime);
    type.HR_FIELD(swipeSpeed);
    type.HR_FIELD(interactable);
    type.HR_FIELD(onPanelChanged);
    type.readOnly("currentPanel", [](const ScrollSnap& s) { return s.currentPanel(); });
    type.readOnly("panelCount", [](const ScrollSnap& s) { return s.panelCount(); });
    type.readOnly("scrollPosition", [](const ScrollSnap& s) { return s.scrollPosition(); });
    type.operation("Next", &ScrollSnap::next);
    type.operation("Previous", &ScrollSnap::previous);
    type.operation("GoToPanel", &ScrollSnap::goToPanel);
    type.operation("JumpToPanel", &ScrollSnap::jumpToPanel);
}

int ScrollSnap::panelCount() const {
    RectTransform* c = content.get();
    if (!c) return 0;
    int count = 0;
    for (const auto& child : c->gameObject().children()) {
        if (child->activeSelf()) ++count;
    }
    return count;
}

// The index is stored before the calls are made, so a call that reads currentPanel gets the new
// one. Choosing the current panel again makes no calls.
void ScrollSnap::setCurrent(int panel) {
    if (panel == current_) return;
    current_ = panel;
    onPanelChanged.invoke(engine(), Value(panel));
}

void ScrollSnap::goToPanel(int panel) {
    int count = panelCount();
    if (count == 0) return;
    setCurrent(std::clamp(panel, 0, count - 1));
}

void ScrollSnap::jumpToPanel(int panel) {
    goToPanel(panel);
    // Placing the content on the target and clearing the speed leaves onFrame nothing to ease.
    position_ = static_cast<float>(current_) * spacing_;
    velocity_ = 0.0f;
}

// Sets current_ directly, not through setCurrent, so the opening panel makes no onPanelChanged
// calls.
void ScrollSnap::onStart() {
    int count = panelCount();
    current_ = count > 0 ? std::clamp(startPanel, 0, count - 1) : 0;
    position_ = static_cast<float>(current_) * spacing_;
}

void ScrollSnap::onFrame() {
    // The finger owns position_ during a drag; easing here would pull against it.
    if (dragging_) return;
    float target = static_cast<float>(current_) * spacing_;
    // Menus run while the game is paused: the ease counts real time.
    position_ = smoothDamp(position_, target, velocity_, snapTime * 0.5f,
                           std::numeric_limits<float>::infinity(), time().realDelta());
    // Ends the ease within half a canvas unit, with no leftover speed for the next one.
    if (std::fabs(position_ - target) < 0.5f) {
        position_ = target;
        velocity_ = 0.0f;
    }
}

void ScrollSnap::pointerDown(const PointerEvent& event) {
    dragging_ = true;
    dragFinger_ = event.finger;
    dragStartX_ = event.local.x;
    dragStartPosition_ = position_;
    lastX_ = event.local.x;
    lastTime_ = time().realTime();
    dragSpeed_ = 0.0f;
}

void ScrollSnap::pointerDrag(const PointerEvent& event) {
    if (!dragging_ || event.finger != dragFinger_) return;
    float count = static_cast<float>(std::max(panelCount() - 1, 0));
    // A little give past either end, as a finger expects.
    float overshoot = spacing_ * 0.25f;
    // A finger moving left lowers local x and raises the position: from 1920, a move of -300 gives
    // 2220. With three panels 1920 apart the limits are -480 and 4320.
    position_ = std::clamp(dragStartPosition_ - (event.local.x - dragStartX_), -overshoot,
                           count * spacing_ + overshoot);
    double now = time().realTime();
    // Two events at the same clock time would divide by zero. lastX_ stays as it was then, so the
    // skipped movement counts in the next speed.
    if (now > lastTime_) {
        float speed = (event.local.x - lastX_) / static_cast<float>(now - lastTime_);
        // Averages each reading with the earlier ones, so a single jerky event weighs half: after
        // 0, a reading of 1000 gives 500.
        dragSpeed_ = dragSpeed_ * 0.5f + speed * 0.5f;
        lastTime_ = now;
        lastX_ = event.local.x;
    }
}

void ScrollSnap::pointerUp(const PointerEvent& event, bool) {
    if (!dragging_ || event.finger != dragFinger_) return;
    // Takes in the lift point as a last drag step. It must run before dragging_ is cleared, or
    // pointerDrag would return at once.
    pointerDrag(event);
    dragging_ = false;
    int nearest = spacing_ > 0 ? static_cast<int>(std::lround(position_ / spacing_)) : current_;
    // A swipe adds a step only if the drag has not already reached another panel, so one gesture
    // does not count twice. From panel 0 with spacing 1920, position 300 rounds to 0, and a speed
    // of -1000 makes it 1. goToPanel clamps a step past either end.
    if (std::fabs(dragSpeed_) > swipeSpeed && nearest == current_) nearest += dragSpeed_ < 0 ? 1 : -1;
    goToPanel(nearest);
}

void ScrollSnap::onEnable() {
    UserInterface::controlEnabled(*this);
}

void ScrollSnap::onDisable() {
    UserInterface::controlDisabled(*this);
}

void ScrollSnap::refreshVisuals(const LocalRect& rect) {
    float width = spacing > 0.0f ? spacing : rect.size().x;
    if (width > 0.0f && width != spacing_) {
        // Keep the same panel in view when the spacing changes (the first layout, a new value).
        position_ = spacing_ > 0 ? position_ / spacing_ * width : 0.0f;
        spacing_ = width;
    }
    RectTransform* c = content.get();
    if (!c) return;
    c->anchoredPosition.x = -position_;
    int index = 0;
    for (const auto& child : c->gameObject().children()) {
        if (!child->activeSelf()) continue;
        if (auto* placed = child->getComponent<RectTransform>())
            placed->anchoredPosition.x = static_cast<float>(index) * spacing_;
        // An active child without a RectTransform still takes a slot, which keeps these indices in
        // step with panelCount.
        ++index;
    }
}

}  // namespace hr
