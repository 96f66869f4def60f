#pragma once

#include <glm/glm.hpp>

namespace skirmish::engine {

class Button;
class Engine;

// The button a click at `point` (pixels from the bottom left of a screen of `screenSize`) lands
// on: among the interactable buttons on screen canvases whose rectangle holds the point and
// that are not faded out, the one drawn last (on top). Null when the click hits none.
Button* ButtonAt(Engine& engine, glm::ivec2 screenSize, glm::vec2 point);

// Clicks the button under the pointer, as a mouse click or a tap on a phone would; returns
// whether a button took the click.
bool ClickAt(Engine& engine, glm::ivec2 screenSize, glm::vec2 point);

}  // namespace skirmish::engine
