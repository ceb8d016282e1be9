#pragma once
// An on/off switch: a click flips isOn; the graphic shown when on is enabled only while it is on. Every
// change (a click, the console, code) makes the calls of onValueChanged.

#include "platform/ui/event_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace hr {

class Toggle final : public Component, public PointerHandler {
    HR_COMPONENT(Toggle)
  public:
    bool interactable = true;
    Ref<Graphic> graphic;
    EventList onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void pointerUp(const PointerEvent& event, bool over) override;
    void refreshVisuals(const LocalRect& rect) override;

    static void describe(TypeBuilder<Toggle>& type);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    bool isOn_ = true;
};

}  // namespace hr
