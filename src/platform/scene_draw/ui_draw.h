#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace skirmish::engine {

class Camera;
class Component;
class DrawList;
class Engine;
class FontAtlas;

// Turns the widget models into quads, with no GL: the renderer uploads the lists, and tests read
// them. Screen canvases go into a list in pixels from the bottom left of a screen of
// `screenSize`, canvas by canvas in sorting order, each widget before its children; world
// canvases and loose labels go into a list in world coordinates, keeping only the objects whose
// layer `camera` draws. An inactive object, a disabled widget or an enclosing canvas group at
// alpha 0 draws nothing; a scroll view clips its content to its own rectangle.
void BuildScreenUi(Engine& engine, const FontAtlas& font, glm::ivec2 screenSize, DrawList& list);
void BuildWorldUi(Engine& engine, const FontAtlas& font, const Camera& camera, DrawList& list);

// Where a widget on a screen canvas lands, in pixels from the bottom left (min x, min y, max x,
// max y); empty when it is not on a screen canvas.
std::optional<glm::vec4> ScreenRectOf(const Component& widget, glm::ivec2 screenSize);

}  // namespace skirmish::engine
