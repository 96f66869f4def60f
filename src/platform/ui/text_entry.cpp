/*
 * Feeds typed text to one input field at a time and mirrors a field's text onto a label. Typing,
 * erasing and the label's caret all ask editing() for the current field, which drops one that is
 * no longer active without calling EndEdit on it.
 */
#include "platform/ui/text_entry.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace skirmish::engine {

void TextEntry::Begin(InputField& field) {
    if (field_.get() == &field) {
        return;
    }
    End();
    field_ = &field;
}

void TextEntry::End() {
    if (InputField* field = field_.get()) {
        // Let go before EndEdit, so a listener it raises sees no field being edited and may Begin
        // another.
        field_ = nullptr;
        field->EndEdit();
    }
}

InputField* TextEntry::editing() {
    InputField* field = field_.get();
    if (field && !field->isActiveAndEnabled()) {
        field_ = nullptr;
        return nullptr;
    }
    return field;
}

void TextEntry::Type(std::string_view text) {
    if (InputField* field = editing()) {
        field->SetText(field->text() + std::string(text));
    }
}

void TextEntry::Backspace() {
    InputField* field = editing();
    if (!field || field->text().empty()) {
        return;
    }
    std::string text = field->text();
    std::size_t cut = text.size() - 1;
    // UTF-8 continuation bytes look like 10xxxxxx, so this steps back to the character's lead
    // byte. For the two bytes C3 A9, cut moves from A9 to C3 and both are removed.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.resize(cut);
    field->SetText(std::move(text));
}

void InputFieldLabel::LateUpdate() {
    if (!field || !label) {
        return;
    }
    const bool typing = engine().Facility<TextEntry>().editing() == field.get();
    const std::string& text = field->text();
    if (text.empty() && !typing) {
        label->text = placeholder;
        label->color = placeholderColor;
        return;
    }
    label->text = typing ? text + "_" : text;
    label->color = textColor;
}

}  // namespace skirmish::engine
