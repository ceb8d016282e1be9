/*
 * Holds a line of UTF-8 text edited by whole code points. Typing and erasing both go through
 * setText, which applies the limit, ignores unchanged text and announces changes. Keyboard focus
 * is stored in the user interface, not here, so focused() asks it and a lift over the field, a
 * submit or a disable changes it there.
 */
#include "platform/ui/input_field.h"

#include "platform/engine/engine.h"
#include "platform/ui/user_interface.h"

namespace hr {

namespace {
bool continuation(unsigned char c) {
    // UTF-8 bytes of the form 10xxxxxx continue a character; any other byte starts one.
    return (c & 0xC0) == 0x80;
}
}  // namespace

size_t utf8Length(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) {
        if (!continuation(c)) ++count;
    }
    return count;
}

std::string utf8Prefix(std::string_view text, size_t characters) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!continuation(static_cast<unsigned char>(text[i]))) {
            // Stops at the start of the first character too many, so none is cut in half: "héllo"
            // limited to 2 stops at byte 3 and keeps "hé".
            if (seen == characters) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

void InputField::describe(TypeBuilder<InputField>& type) {
    type.HR_FIELD(interactable);
    type.HR_FIELD(textComponent);
    type.HR_FIELD(placeholder);
    type.HR_FIELD(characterLimit);
    type.HR_FIELD(onSubmit);
    type.HR_FIELD(onValueChanged);
    type.property(
        "text", [](const InputField& f) { return f.text(); },
        [](InputField& f, std::string text) { f.setText(std::move(text)); });
    type.readOnly("focused", [](const InputField& f) { return f.focused(); });
    type.operation("Submit", &InputField::submit);
}

void InputField::setText(std::string text) {
    if (characterLimit > 0) text = utf8Prefix(text, static_cast<size_t>(characterLimit));
    // Compared after the cut, so typing into a full field raises no change event.
    if (text == text_) return;
    text_ = std::move(text);
    // Text set while the scene is not live, or without a scene, makes no calls.
    if (gameObject().scene() && gameObject().scene()->live()) onValueChanged.invoke(engine());
}

void InputField::submit() {
    // Focus is dropped before the calls, so one of them can focus another field and keep it.
    if (auto* ui = engine().subsystem<UserInterface>(); ui && focused()) ui->focus(nullptr);
    onSubmit.invoke(engine());
}

bool InputField::focused() const {
    auto* ui = engine().subsystem<UserInterface>();
    return ui && ui->focusedField() == this;
}

void InputField::typeText(std::string_view utf8) {
    setText(text_ + std::string(utf8));
}

void InputField::erasePrevious() {
    if (text_.empty()) return;
    size_t end = text_.size() - 1;
    // Steps back to the byte that starts the last character: in "hé" from byte 2 to byte 1,
    // leaving "h".
    while (end > 0 && continuation(static_cast<unsigned char>(text_[end])))
        --end;
    setText(text_.substr(0, end));
}

void InputField::pointerUp(const PointerEvent&, bool over) {
    if (!over || !acceptsPointer()) return;
    if (auto* ui = engine().subsystem<UserInterface>()) ui->focus(this);
}

void InputField::refreshVisuals(const LocalRect&) {
    if (Text* label = textComponent.get()) {
        // A caret that blinks twice a second while the field has the keyboard.
        bool caret = focused() && static_cast<long long>(time().realTime() * 2.0) % 2 == 0;
        // The caret goes into the label alone; text_ stays free of it.
        label->text = text_ + (caret ? "|" : "");
    }
    // Switched only on a difference, so the placeholder is not enabled or disabled again at each
    // refresh.
    if (Graphic* hint = placeholder.get(); hint && hint->enabled() != text_.empty())
        hint->setEnabled(text_.empty());
}

void InputField::onEnable() {
    UserInterface::controlEnabled(*this);
}

void InputField::onDisable() {
    UserInterface::controlDisabled(*this);
    // A disabled field gives the keyboard up, but leaves focus alone when another field holds it.
    if (auto* ui = engine().subsystem<UserInterface>(); ui && ui->focusedField() == this) ui->focus(nullptr);
}

}  // namespace hr
