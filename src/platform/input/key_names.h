#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skirmish::engine {

// Keyboard keys by name, as game code spells them: "A".."Z", "0".."9", "Space", "Escape",
// "Return", "Tab", "Backspace", "Delete", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1".."F12".
// Names match without regard to case ("space" is "Space").
using KeyCode = int;

std::optional<KeyCode> FindKey(std::string_view name);
// The canonical spelling of a key, e.g. "Space".
const std::string& KeyName(KeyCode key);
int KeyCount();

}  // namespace skirmish::engine
