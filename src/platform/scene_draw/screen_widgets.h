#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace skirmish::engine {

class Engine;

// What a player can read and press on the screen canvases right now, from the same widget
// models and layout the renderer draws: a script clicks a button where it is drawn, and a test
// reads the texts of a picture without reading its pixels.
struct ScreenWidget {
    std::string text;      // a button's label (its first non-empty text), or a text's own
    glm::vec4 rect{0.0f};  // pixels from the bottom left: min x, min y, max x, max y
};

// Interactable buttons that are not faded out, in drawing order (the last on top).
std::vector<ScreenWidget> VisibleButtons(Engine& engine, glm::ivec2 screenSize);
// Non-empty texts of active objects, not faded out, with some part on the screen.
std::vector<ScreenWidget> VisibleTexts(Engine& engine, glm::ivec2 screenSize);

}  // namespace skirmish::engine
