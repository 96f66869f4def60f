#pragma once

#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {

class Engine;

// The input field the keyboard types into, one at a time (an engine facility). A field starts
// taking keys when the player picks it (its button's click, by mouse or by the focus keys) and
// stops on Enter, Esc or Tab, which end the edit as leaving the field does. The window feeds it
// the text SDL composes from the keys, so any layout and any script types as the player would.
class TextEntry {
public:
    explicit TextEntry(Engine&) {}

    void Begin(InputField& field);
    // Ends the edit of the field being typed into (its onEndEdit is raised), if any.
    void End();
    // The field being typed into, while it is on screen; a field that was hidden or destroyed
    // mid-edit is let go.
    InputField* editing();

    // Typed text, appended to the field (which applies its own limits).
    void Type(std::string_view text);
    // Removes the last whole character.
    void Backspace();

private:
    Ref<InputField> field_;
};

// Shows an input field's text on a Text of the same field, with a caret while it is typed into
// and `placeholder` (dimmed) while it is empty and idle.
class InputFieldLabel : public Component {
public:
    Ref<InputField> field;
    Ref<Text> label;
    std::string placeholder;
    Color textColor = colors::white;
    Color placeholderColor{1.0f, 1.0f, 1.0f, 0.45f};

    void LateUpdate() override;
};

}  // namespace skirmish::engine
