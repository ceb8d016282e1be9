#pragma once
// A one-line text entry: a click focuses it, typed text arrives through the window's text events while
// it is focused (keys then go to the field, not to the game), Backspace removes the last character and
// Return submits: the calls of onSubmit are made and the field lets go of the keyboard. The console can
// set its text and call Submit.

#include <string>

#include "platform/ui/event_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/text.h"

namespace hr {

class InputField final : public Component, public PointerHandler {
    HR_COMPONENT(InputField)
  public:
    bool interactable = true;
    // The label that shows the text, and the graphic shown while the text is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Characters (not bytes); 0 for no limit.
    int characterLimit = 0;
    EventList onSubmit;
    EventList onValueChanged;

    const std::string& text() const { return text_; }
    // Cut to the character limit.
    void setText(std::string text);
    void submit();
    bool focused() const;

    // Keyboard input while focused.
    void typeText(std::string_view utf8);
    void erasePrevious();

    bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void pointerUp(const PointerEvent& event, bool over) override;
    void refreshVisuals(const LocalRect& rect) override;

    static void describe(TypeBuilder<InputField>& type);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    std::string text_;
};

// Characters in a UTF-8 string, and the string cut to a number of characters.
size_t utf8Length(std::string_view text);
std::string utf8Prefix(std::string_view text, size_t characters);

}  // namespace hr
