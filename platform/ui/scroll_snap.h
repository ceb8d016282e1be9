#pragma once
// A horizontal scroll view of panels that snaps: the panels are the active children of `content`, laid
// side by side `spacing` apart (the view's own width when 0). A finger drags them; on release they ease
// to the nearest panel, or to the next one in the swipe's direction when the swipe was quick. next(),
// previous() and goToPanel() move by code. Each change of the current panel makes the calls of
// onPanelChanged with the panel index as their argument. Buttons on the panels keep working: a finger
// that moves sideways past a small distance is handed from the button to the scroll view.

#include "platform/ui/event_list.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace hr {

class ScrollSnap final : public Component, public PointerHandler {
    HR_COMPONENT(ScrollSnap)
  public:
    // Canvas units a finger moves sideways before the scroll view takes it from a control.
    static constexpr float kDragThreshold = 24.0f;

    Ref<RectTransform> content;
    int startPanel = 0;
    float spacing = 0.0f;
    // Seconds the ease to a panel takes, roughly.
    float snapTime = 0.2f;
    // Canvas units per second above which a release counts as a swipe to the next panel.
    float swipeSpeed = 800.0f;
    bool interactable = true;
    EventList onPanelChanged;

    int currentPanel() const { return current_; }
    int panelCount() const;
    void next() { goToPanel(current_ + 1); }
    void previous() { goToPanel(current_ - 1); }
    // Eases to a panel (clamped to the panels there are).
    void goToPanel(int panel);
    // Shows a panel at once, without easing.
    void jumpToPanel(int panel);
    // Where the panels stand: 0 at the first panel, 1 at the second...
    float scrollPosition() const { return spacing_ > 0 ? position_ / spacing_ : 0.0f; }

    bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void pointerDown(const PointerEvent& event) override;
    void pointerDrag(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event, bool over) override;
    void refreshVisuals(const LocalRect& rect) override;

    static void describe(TypeBuilder<ScrollSnap>& type);

  protected:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;

  private:
    void setCurrent(int panel);

    int current_ = 0;
    float position_ = 0.0f;  // canvas units the content has moved left
    float velocity_ = 0.0f;
    float spacing_ = kDefaultSpacing;
    bool dragging_ = false;
    int dragFinger_ = 0;
    float dragStartX_ = 0.0f;
    float dragStartPosition_ = 0.0f;
    float lastX_ = 0.0f;
    double lastTime_ = 0.0;
    float dragSpeed_ = 0.0f;
    static constexpr float kDefaultSpacing = 1920.0f;
};

}  // namespace hr
